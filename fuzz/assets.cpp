// The asset checks: the input as a texture (checked, then decoded only when the check passes,
// as the game does) and as a sound clip's WAV header.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/audio/clips.h"
#include "platform/runtime/content.h"
#include "platform/ui/image_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = (IMG_Init(IMG_INIT_PNG), true);
    (void)started;
    auto& dir = mgfuzz::scratch();
    const std::string png = dir.write("assets/textures/t.png", mgfuzz::asText(data, size));
    const std::string wav = dir.write("assets/clips/c.wav", mgfuzz::asText(data, size));
    try {
        std::string bytes;
        mg::readImageFile(png, bytes);
        const mg::ImageHeader header = mg::checkPng(png, bytes);
        SDL_Surface* image =
            IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, "PNG");
        // What was decoded is what the header said.
        if (image && (image->w != header.width || image->h != header.height)) __builtin_trap();
        if (image) SDL_FreeSurface(image);
    } catch (const mg::ContentError& e) {
        mgfuzz::checkMessage(e.what());
    }
    try {
        mg::WavInfo info = mg::readWavInfo(wav);
        if (info.dataOffset + info.dataBytes > size ||
            info.frames() * static_cast<uint64_t>(info.channels) * static_cast<uint64_t>(info.bitsPerSample / 8) >
                info.dataBytes)
            __builtin_trap();
    } catch (const mg::ContentError& e) {
        mgfuzz::checkMessage(e.what());
    }
    return 0;
}
