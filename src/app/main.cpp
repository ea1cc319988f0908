// minigolf: parses the command line, wires the game's components into the engine and runs.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <random>
#include <thread>

#include "app/autoplay_system.h"
#include "app/data_dir.h"
#include "app/game_components.h"
#include "app/ghost_system.h"
#include "app/option_words.h"
#include "app/options.h"
#include "app/prefs_command.h"
#include "app/run_recorder.h"
#include "app/run_replayer.h"
#include "app/settings_system.h"
#include "app/stop_signals.h"
#include "app/versus_system.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scripted_input.h"
#include "platform/ui/system.h"
#include "platform/window/run_stats.h"
#include "platform/window/window.h"

namespace {

// The window comes first: without a display the run is headless through and through
// (no sound device, fixed frame time), as if --headless had been given.
std::unique_ptr<mg::Window> openWindow(const mg::AppOptions& o) {
    if (o.headless) return nullptr;
    std::string why;
    auto opened =
        mg::Window::open("Mini Golf", static_cast<int>(o.screenSize.x), static_cast<int>(o.screenSize.y), why);
    if (!opened) {
        std::cerr << "minigolf: no display (" << why << "); running headless\n";
        return nullptr;
    }
    const std::string mappings = mg::controllerMappingFile();
    if (!mg::Window::addControllerMappings(mappings, why))
        std::cerr << "minigolf: game controller mappings in " << mappings << " not read: " << why << '\n';
    return opened;
}

mg::RuntimeOptions runtimeOptions(const mg::AppOptions& o, bool headless) {
    mg::RuntimeOptions ro;
    ro.contentDir = o.contentDir.empty() ? mg::defaultContentDir() : o.contentDir;
    ro.localeDirs = mg::defaultLocaleDirs();
    ro.dataDir = o.dataDir;
    ro.platform = o.platform;
    ro.seed = o.seed;
    ro.traceOut = o.trace ? &std::cout : nullptr;
    ro.errorOut = &std::cerr;
    ro.recordLog = false;
    ro.inputScript = o.inputScript;
    ro.screenSize = o.screenSize;
    ro.openUrls = !headless;
    ro.audio = headless ? mg::AudioOutput::Silent : mg::AudioOutput::Device;
    ro.adsFile = o.adsFile;
    ro.remoteConfigFile = o.remoteConfigFile;
    ro.adsWaitForClose = !headless;
    return ro;
}

// The window's drawing, or none when the window has no usable OpenGL.
std::unique_ptr<mg::WindowSystem> drawInto(mg::Runtime& runtime, std::unique_ptr<mg::Window> opened) {
    if (!opened) return nullptr;
    try {
        return std::make_unique<mg::WindowSystem>(runtime, std::move(opened));
    } catch (const std::runtime_error& e) {
        std::cerr << "minigolf: no usable OpenGL (" << e.what() << "); running headless\n";
        return nullptr;
    }
}

// How a run's frames are paced and when the run ends.
struct FramePlan {
    bool realTime = false;              // paced by the wall clock, in a window
    bool measuredFrames = false;        // each frame takes the time that really passed
    bool untilCourseEnd = false;        // the bot's finished course ends the run
    mg::RunReplayer* replay = nullptr;  // its end ends the run
};

using Clock = std::chrono::steady_clock;
constexpr double REPLAY_LINGER_SECONDS = 3.0;

// Who plays besides the devices: the autoplay bot, or the bots of a line-up.
struct Bots {
    std::unique_ptr<mg::AutoplaySystem> autoplay;
    std::unique_ptr<mg::VersusSystem> versus;
    bool finished() const { return autoplay ? autoplay->bot().courseFinished() : versus && versus->roundOver(); }

    // Seats the autoplay bot (asked for, or the demo with no display) or the line-up given.
    void seat(mg::Runtime& runtime, const mg::AppOptions& o, bool headless, bool demo) {
        const uint64_t seed = o.seed ? *o.seed : std::random_device{}();
        const bool playsMenus = headless || o.frames || o.seconds;
        if (o.autoplay || demo) {
            autoplay = std::make_unique<mg::AutoplaySystem>(seed, o.botLevel.value_or(bot::Level::Hard));
            autoplay->bot().setPlaysMenus(playsMenus);
            runtime.addSystem(autoplay.get());
        } else if (!o.players.empty()) {
            Versus::setLineup(o.players);
        }
        // The players panel starts from a line-up given here and leaves the stored one alone.
        Versus::setGiven(autoplay || !o.players.empty());
        // A person alone headless is the game alone; any other line-up has turns or a bot's
        // hands to play, and in a window the players panel may seat bots at any time.
        if (!autoplay && (!headless || Versus::isMatch() || Versus::current().bot())) {
            versus = std::make_unique<mg::VersusSystem>(seed, playsMenus);
            runtime.addSystem(versus.get());
        }
    }

    // Takes them off the runtime and prints their cards (a match's only headless).
    void finish(mg::Runtime& runtime, bool headless) {
        if (autoplay) {
            runtime.removeSystem(autoplay.get());
            autoplay->printCard(std::cout);
        }
        if (versus) {
            runtime.removeSystem(versus.get());
            if (headless) versus->printCard(std::cout);
        }
    }
};

// Without a display a person's turns would wait for ever, as with --headless: the person
// nobody can play, if any.
const Versus::Seat* unplayableSeat(const mg::AppOptions& o, bool headless) {
    if (!headless || !o.inputScript.empty()) return nullptr;
    for (const Versus::Seat& seat : o.players)
        if (!seat.bot()) return &seat;
    return nullptr;
}

bool runOver(mg::Runtime& runtime, const mg::AppOptions& o, const FramePlan& plan, const Bots& bots, int64_t frames) {
    if (runtime.quitRequested() || mg::stopSignal()) return true;
    if (o.frames && frames >= *o.frames) return true;
    if (o.seconds && runtime.clock().unscaledTime() >= *o.seconds - 1e-9) return true;
    // Watched in a window, the replay's last card stays up a moment before the run ends.
    if (plan.replay && plan.replay->doneFor(plan.realTime ? REPLAY_LINGER_SECONDS : 0)) return true;
    return plan.untilCourseEnd && bots.finished();
}

// Never faster than the target frame rate, so an idle game does not spin a core.
void waitForNextFrame(Clock::time_point& next, int fps) {
    next += std::chrono::microseconds(1000000 / fps);
    auto now = Clock::now();
    if (next < now - std::chrono::milliseconds(100)) next = now;  // far behind: do not race to catch up
    std::this_thread::sleep_until(next);
}

void playFrames(mg::Runtime& runtime, const mg::AppOptions& o, const FramePlan& plan, const Bots& bots) {
    auto next = Clock::now();
    auto last = next;
    for (int64_t frames = 0; !runOver(runtime, o, plan, bots, frames); ++frames) {
        int fps = runtime.targetFrameRate() > 0 ? runtime.targetFrameRate() : 60;
        if (plan.measuredFrames && frames > 0) {
            // The frame takes the time that really passed, with a stall counted as one slow frame.
            auto now = Clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            runtime.step(std::min(dt, 0.25f));
        } else {
            last = Clock::now();
            runtime.step(plan.measuredFrames ? 1.0f / static_cast<float>(fps) : mg::Runtime::HEADLESS_FRAME);
        }
        if (plan.realTime) waitForNextFrame(next, fps);
    }
}

void writeStats(const std::string& file, mg::WindowSystem* window) {
    mg::RunStats stats;
    if (window) {
        stats.windowShownMs = window->window().shownAtMs();
        stats.frames = window->framesDrawn();
        if (stats.frames > 0) stats.firstFrameMs = window->firstFrameAtMs();
    }
    stats.sampleProcess();
    std::string why;
    if (!stats.write(file, why)) std::cerr << "minigolf: no stats written to " << file << ": " << why << '\n';
}

bool writeScreenshot(const std::string& file, mg::WindowSystem* window) {
    std::string why = "no window was opened";
    if (window && window->saveLastFrame(file, why)) return true;
    std::cerr << "minigolf: no screenshot written to " << file << ": " << why << '\n';
    return false;
}

bool writeRecord(const std::string& file, const mg::RunRecorder& recorder) {
    std::string why;
    if (recorder.round().holes.empty()) why = "no hole was played";
    else if (replay::writeFile(file, recorder.round(), replay::Kind::Round, why)) return true;
    std::cerr << "minigolf: no round written to " << file << ": " << why << '\n';
    return false;
}

int run(const mg::AppOptions& o) {
    // A recording that cannot be played back is refused before anything opens.
    std::optional<replay::Round> recorded;
    if (!o.replayFile.empty()) recorded = replay::readFile(o.replayFile, replay::Kind::Round);

    mg::Registry registry;
    mg::registerGameComponents(registry);

    std::unique_ptr<mg::Window> opened = openWindow(o);
    const bool headless = !opened;
    // Nobody sees a game without a display, so unless a script plays it, the bot plays the
    // course from its first hole and prints each hole's result and the card.
    const bool demo = !o.headless && headless && !o.autoplay && o.inputScript.empty() && o.players.empty() && !recorded;
    if (const Versus::Seat* seat = unplayableSeat(o, headless)) {
        std::cerr << "minigolf: no display, and \"" << seat->name
                  << "\" is a person nobody can play; give --input or only bots\n";
        return 2;
    }
    if (demo) std::cout << "minigolf: the bot plays the course\n";

    mg::RuntimeOptions ro = runtimeOptions(o, headless);
    // The game's icon comes with its content; a content folder without one keeps the desktop's.
    if (opened) opened->setIcon(ro.contentDir + "/assets/icon.png");
    mg::Runtime runtime(registry, ro);
    std::unique_ptr<mg::WindowSystem> window = drawInto(runtime, std::move(opened));
    mg::SettingsSystem settings(runtime, o.fullscreen, window ? &window->window() : nullptr, o.screenGiven);
    Bots bots;
    bots.seat(runtime, o, headless, demo);
    // Every hole played is recorded: for --record, for the card of a replay, and for the ghosts.
    mg::RunRecorder recorder(runtime);
    recorder.setKeepsRound(!o.recordFile.empty() || recorded.has_value());
    runtime.addSystem(&recorder);
    mg::GhostSystem ghosts(runtime);
    runtime.addSystem(&ghosts);
    std::unique_ptr<mg::RunReplayer> replayer;
    if (recorded) {
        replayer = std::make_unique<mg::RunReplayer>(runtime, std::move(*recorded));
        runtime.addSystem(replayer.get());
        recorder.setStoresGhosts(false);
    }
    FramePlan plan;
    plan.realTime = !headless;
    plan.replay = replayer.get();
    // A scripted run takes the headless frame time in a window too, so a script replays the
    // same game whether it is watched or not (and a screenshot shows what the tests play).
    plan.measuredFrames = plan.realTime && o.inputScript.empty() && !replayer;
    // A headless bot with no limit given plays the course to its end and stops; given a limit,
    // it goes round again from the menu until the time is up. In a window with no limit the
    // menu is the player's.
    plan.untilCourseEnd = (bots.autoplay || bots.versus) && headless && !o.frames && !o.seconds;
    // The last frame is read after the window has swapped it, so it is kept apart.
    if (window && !o.screenshot.empty()) window->renderer().setRetainFrames(true);
    // With no window nothing draws the screen UI, so its draw list is not recorded.
    if (!window) runtime.ui().setDrawScreen(false);
    runtime.start(replayer ? replayer->firstScene() : demo && o.scene == 0 ? 1 : o.scene);
    // Only frames on the real clock say what the machine can draw; a script's fixed frames keep
    // the renderer's first guess, so they draw the same pictures everywhere.
    if (window && plan.measuredFrames) window->setAdaptiveQuality(true);

    playFrames(runtime, o, plan, bots);

    bots.finish(runtime, headless);
    recorder.closeRound();
    if (replayer) {
        runtime.removeSystem(replayer.get());
        mg::printCardHoles(std::cout, "replay", recorder.card());
    }
    runtime.removeSystem(&ghosts);
    runtime.removeSystem(&recorder);
    if (!o.recordFile.empty() && !writeRecord(o.recordFile, recorder)) return 1;
    if (!o.statsFile.empty()) writeStats(o.statsFile, window.get());
    if (!o.screenshot.empty() && !writeScreenshot(o.screenshot, window.get())) return 1;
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
    if (options.version) {
        std::cout << mg::VERSION_TEXT;
        return 0;
    }
    if (options.dataDir.empty()) {
        std::string why;
        options.dataDir = mg::defaultDataDir(why);
        if (options.dataDir.empty()) {
            std::cerr << "minigolf: no data folder (" << why << "); give one with --data-dir DIR\n";
            return 2;
        }
    }
    if (options.prefsCommand) return mg::runPrefsCommand(options.prefsArgs, options.dataDir, std::cout, std::cerr);
    mg::installStopSignals();
    try {
        const int status = run(options);
        return mg::stopSignal() ? 128 + mg::stopSignal() : status;
    } catch (const mg::ContentError& e) {
        std::cerr << "minigolf: " << e.what() << '\n';
        return 2;
    } catch (const mg::InputScriptError& e) {
        std::cerr << "minigolf: " << e.what() << '\n';
        return 2;
    } catch (const replay::RunFileError& e) {
        std::cerr << "minigolf: " << e.what() << '\n';
        return 2;
    }
}
