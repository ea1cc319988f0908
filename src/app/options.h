// The program's command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bot/bot_level.h"
#include "core/math.h"
#include "core/services.h"
#include "events/versus.h"

namespace mg {

// A bad command line; what() is the one line the user sees.
struct OptionsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct AppOptions {
    bool help = false;
    bool version = false;
    std::optional<bool> fullscreen;  // --fullscreen / --windowed; none: as stored
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    int scene = 0;
    std::string contentDir;  // empty: the content folder beside the program
    std::string dataDir;     // empty: the default one (see data_dir.h)
    RunPlatform platform = RunPlatform::Desktop;
    std::string inputScript;
    bool autoplay = false;               // the bot plays
    std::optional<bot::Level> botLevel;  // --bot-level; none: Hard
    bool trace = false;
    std::optional<uint64_t> seed;
    Vec2 screenSize{1280, 720};         // the window's size, or the virtual screen's when headless
    bool screenGiven = false;           // --screen was given: it wins over the size last left
    std::string screenshot;             // a PNG for the last frame, or ""
    std::string recordFile;             // where the round played goes at exit, or ""
    std::string replayFile;             // a recorded round to play back, or ""
    std::string statsFile;              // where the run's costs go as JSON at exit, or ""
    std::string adsFile;                // how the stand-in ad SDKs behave, or ""
    std::string remoteConfigFile;       // remote configuration values, or ""
    std::vector<Versus::Seat> players;  // --players: the line-up; empty: the game alone
    // `minigolf prefs ...`: the words after "prefs".
    bool prefsCommand = false;
    std::vector<std::string> prefsArgs;
};

// "Ann,bot:hard": a person by name, or the bot at a level, one to four seats. Throws OptionsError.
std::vector<Versus::Seat> parsePlayers(const std::string& option, const std::string& text);

// Parses the arguments after the program name. Throws OptionsError.
AppOptions parseOptions(const std::vector<std::string>& args);

// The content folder when none is given: the one found from the running program (see
// contentDirNear), else ./content.
std::string defaultContentDir();
// Where the compiled catalogues may be: the installed share/locale, then the build tree's.
std::vector<std::string> defaultLocaleDirs();
// The content folder of the program at `exe`: an installed program's (../share/minigolf from
// its bin folder, so a moved install still finds it), else a checkout build's (content/ beside
// the build folder); "" when neither holds a build.json.
std::string contentDirNear(const std::filesystem::path& exe);

extern const char* const USAGE;

}  // namespace mg
