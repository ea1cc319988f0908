// minigolf: parses the command line, wires the game's components into the engine and runs.
#include <chrono>
#include <iostream>
#include <thread>

#include "app/game_components.h"
#include "app/options.h"
#include "app/prefs_command.h"
#include "platform/runtime.h"
#include "platform/scripted_input.h"

namespace {

int run(const mg::AppOptions& o) {
    mg::Registry registry;
    mg::registerGameComponents(registry);

    mg::RuntimeOptions ro;
    ro.contentDir = o.contentDir.empty() ? mg::defaultContentDir() : o.contentDir;
    ro.dataDir = o.dataDir.empty() ? mg::defaultDataDir() : o.dataDir;
    ro.platform = o.platform;
    ro.seed = o.seed;
    ro.traceOut = o.trace ? &std::cout : nullptr;
    ro.errorOut = &std::cerr;
    ro.inputScript = o.inputScript;
    ro.screenSize = o.screenSize;
    ro.openUrls = !o.headless;

    mg::Runtime runtime(registry, ro);
    runtime.start(o.scene);

    if (!o.headless)
        std::cerr << "minigolf: this build opens no window yet; running headless in real time\n";
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    int64_t frames = 0;
    while (!runtime.quitRequested()) {
        if (o.frames && frames >= *o.frames) break;
        if (o.seconds && runtime.clock().unscaledTime() >= *o.seconds - 1e-9) break;
        runtime.step();
        ++frames;
        if (!o.headless) {
            // Paced at the target frame rate, so an idle game does not spin a core.
            int fps = runtime.targetFrameRate() > 0 ? runtime.targetFrameRate() : 60;
            next += std::chrono::microseconds(1000000 / fps);
            std::this_thread::sleep_until(next);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    mg::AppOptions options;
    try {
        options = mg::parseOptions(args);
    } catch (const mg::OptionsError& e) {
        std::cerr << "minigolf: " << e.what() << " (see minigolf --help)\n";
        return 2;
    }
    if (options.help) {
        std::cout << mg::USAGE;
        return 0;
    }
    if (options.prefsCommand) {
        std::string dataDir = options.dataDir.empty() ? mg::defaultDataDir() : options.dataDir;
        return mg::runPrefsCommand(options.prefsArgs, dataDir, std::cout, std::cerr);
    }
    try {
        return run(options);
    } catch (const mg::ContentError& e) {
        std::cerr << "minigolf: " << e.what() << '\n';
        return 2;
    } catch (const mg::InputScriptError& e) {
        std::cerr << "minigolf: " << e.what() << '\n';
        return 2;
    }
}
