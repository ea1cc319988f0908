// The memory floor of a windowed run: a bare SDL program that opens the game's window (1280×720,
// OpenGL 3.3 core, depth buffer, vsync), draws one triangle for a second and prints its peak
// resident memory. Nothing of the game is in it, so what it takes is the GL driver's and SDL's.
//
//   g++ -O2 tools/gl_floor.cpp -o /tmp/gl_floor $(pkg-config --cflags --libs sdl2 epoxy)
//   xvfb-run -a -s "-screen 0 1280x720x24" /tmp/gl_floor
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>

namespace {

long statusKiB(const char* key) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long value = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, std::strlen(key)) == 0) std::sscanf(line + std::strlen(key), ": %ld", &value);
    std::fclose(f);
    return value;
}

GLuint compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "gl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("gl_floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "gl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    const long opened = statusKiB("VmHWM");

    GLuint program = glCreateProgram();
    GLuint vs =
        compile(GL_VERTEX_SHADER,
                "#version 330 core\nlayout(location = 0) in vec2 p;\nvoid main() { gl_Position = vec4(p, 0, 1); }\n");
    GLuint fs =
        compile(GL_FRAGMENT_SHADER, "#version 330 core\nout vec4 c;\nuniform vec4 u;\nvoid main() { c = u; }\n");
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const float corners[] = {-1, -1, 1, -1, 0, 1};
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glUseProgram(program);
    glEnable(GL_DEPTH_TEST);
    for (int frame = 0; frame < 60; ++frame) {
        glClearColor(0.2f, 0.4f, 0.2f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        SDL_GL_SwapWindow(window);
    }
    std::printf("peak after the window and context: %.1f MiB\npeak after a second of one triangle: %.1f MiB\n",
                static_cast<double>(opened) / 1024, static_cast<double>(statusKiB("VmHWM")) / 1024);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
