// Runs the built program (or one of the project's tools) as a user would, capturing its
// output and exit status.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace mgtest {

struct ProgramResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

inline std::string readAll(int fd) {
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    return text;
}

// A change to the program's environment: `value` null unsets `name`.
struct EnvChange {
    const char* name;
    const char* value;
};

// A signal sent to the program `afterMs` milliseconds after it starts (0: none), or, with
// `onOutput`, once its standard output holds that text.
struct SignalLater {
    int signal = 0;
    int afterMs = 0;
    const char* onOutput = nullptr;
};

inline ProgramResult runExecutable(const std::string& binary, const std::vector<std::string>& args,
                                   const std::vector<EnvChange>& env = {}, SignalLater later = {}) {
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        close(outPipe[0]);
        close(errPipe[0]);
        for (const EnvChange& change : env) {
            if (change.value) setenv(change.name, change.value, 1);
            else unsetenv(change.name);
        }
        std::vector<char*> argv;
        std::string program = binary;
        argv.push_back(program.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    ProgramResult r;
    if (later.signal) {
        usleep(static_cast<useconds_t>(later.afterMs) * 1000);
        char buf[4096];
        ssize_t n = 1;
        while (later.onOutput && r.out.find(later.onOutput) == std::string::npos &&
               (n = read(outPipe[0], buf, sizeof buf)) > 0)
            r.out.append(buf, static_cast<size_t>(n));
        kill(pid, later.signal);
    }
    // Small outputs only: read stdout to the end, then stderr.
    r.out += readAll(outPipe[0]);
    r.err = readAll(errPipe[0]);
    close(outPipe[0]);
    close(errPipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline ProgramResult runProgram(const std::vector<std::string>& args, const std::vector<EnvChange>& env = {},
                                SignalLater later = {}) {
    return runExecutable(MG_BINARY, args, env, later);
}

}  // namespace mgtest
