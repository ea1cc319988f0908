// Input scripts: parsed, then fed over frames into an input state, UI verbs included.
#include <cstdint>

#include "core/input.h"
#include "fuzz_support.h"
#include "platform/runtime/scripted_input.h"

// Feeds one parsed script into a fresh input state at a fixed 60 frames a second. A parse or feed
// failure must surface as InputScriptError, since any other exception escapes and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        mg::ScriptedInput script = mg::ScriptedInput::parse(mgfuzz::asText(data, size), "fuzz.txt");
        script.setLocator([](const std::string& path) -> std::optional<mg::Vec2> {
            // Odd-length paths count as not found, so both locator outcomes occur: "abc" gives
            // nothing, "Play" gives (4, 10).
            if (path.size() % 2) return std::nullopt;
            return mg::Vec2(static_cast<float>(path.size()), 10);
        });
        script.setPointerIsTouch(size % 2 == 0);
        mg::InputState state;
        double t = 0;
        // The cap bounds a script that never finishes: 600 frames is 10 seconds of script time.
        for (int frame = 0; frame < 600 && !script.finished(); ++frame) {
            t += 1.0 / 60;
            state.beginFrame(t);
            script.feed(t, state);
        }
    } catch (const mg::InputScriptError& e) {
        mgfuzz::checkMessage(e.what());
    }
    return 0;
}
