#include "app/options.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>

#include "app/option_words.h"

namespace mg {

const char* const USAGE =
    "usage: minigolf [options]\n"
    "       minigolf [--data-dir DIR] prefs list | get KEY | set KEY int|float VALUE | delete-all\n"
    "options:\n"
    "  --headless            no window, no sound device; fixed frame time 1/60 s\n"
    "  --frames N            stop after N frames\n"
    "  --seconds S           stop after S seconds of unscaled time\n"
    "  --scene N             start at build index N (default 0)\n"
    "  --content DIR         another content folder (with its own build.json)\n"
    "  --data-dir DIR        where preferences and the log live\n"
    "  --platform P          desktop, android or iphone (default desktop)\n"
    "  --input FILE          scripted input\n"
    "  --autoplay            the bot plays (headless, it plays to the end of the course and stops;\n"
    "                        with --frames or --seconds, round after round from the menu)\n"
    "  --trace               print the trace to standard output\n"
    "  --seed N              seed of every random draw\n"
    "  --screen WxH          window (or headless screen) size in pixels (default 1280x720)\n"
    "  --screenshot PNG      write the last frame of the run to PNG and exit\n"
"  --stats FILE          at exit, write the run's times, frames, CPU and memory (JSON)\n"
    "  --ads FILE            how the stand-in ad networks behave (JSON; default: no ads)\n"
    "  --remote-config FILE  remote configuration values (JSON object of name: integer)\n"
    "  --fullscreen          fill the screen (remembered; F11 or Alt+Return switches)\n"
    "  --windowed            play in a window (remembered)\n"
    "  --version             the program's version\n"
    "  --help                this text\n"
    "Options that take a value take it as --option value or --option=value.\n";

namespace {

template <class T>
T parseNumber(const std::string& option, const std::string& text, const char* what) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw OptionsError(option + ": expected " + what + ", got \"" + text + "\"");
    return value;
}

Vec2 parseScreen(const std::string& option, const std::string& text) {
    size_t x = text.find('x');
    if (x == std::string::npos) throw OptionsError(option + ": expected WIDTHxHEIGHT, got \"" + text + "\"");
    int w = 0, h = 0;
    try {
        w = parseNumber<int>(option, text.substr(0, x), "WIDTHxHEIGHT");
        h = parseNumber<int>(option, text.substr(x + 1), "WIDTHxHEIGHT");
    } catch (const OptionsError&) {
        throw OptionsError(option + ": expected WIDTHxHEIGHT, got \"" + text + "\"");
    }
    if (w < 16 || h < 16 || w > 16384 || h > 16384)
        throw OptionsError(option + ": " + text + " is not a usable screen size (16 to 16384 pixels a side)");
    return Vec2(static_cast<float>(w), static_cast<float>(h));
}

// Every option, for the suggestion to a mistyped one.
const std::vector<std::string> KNOWN_OPTIONS = {
    "--headless", "--frames", "--seconds", "--scene", "--content", "--data-dir", "--platform",
    "--input", "--autoplay", "--trace", "--seed", "--screen", "--screenshot", "--stats",
    "--ads", "--remote-config", "--fullscreen", "--windowed", "--version", "--help", "prefs"};

// `name` is the word without its "=value".
std::string unknownOption(const std::string& word, const std::string& name) {
    std::string message = "unknown option \"" + word + "\"";
    if (auto near = nearestOption(name, KNOWN_OPTIONS)) message += "; did you mean " + *near + "?";
    return message;
}

}  // namespace

AppOptions parseOptions(const std::vector<std::string>& args) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        auto [a, given] = splitOptionWord(args[i]);
        bool taken = false;
        auto value = [&, &a = a, &given = given]() -> const std::string& {
            taken = true;
            if (given) return *given;
            if (i + 1 >= args.size()) throw OptionsError(a + ": missing value");
            return args[++i];
        };
        if (a == "prefs") {
            o.prefsCommand = true;
            o.prefsArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--windowed") {
            o.fullscreen = false;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--frames") {
            const std::string& v = value();
            o.frames = parseNumber<int64_t>(a, v, "a whole number of frames");
            if (*o.frames < 0) throw OptionsError(a + ": expected a number of frames, got " + v);
        } else if (a == "--seconds") {
            const std::string& v = value();
            o.seconds = parseNumber<double>(a, v, "a number of seconds");
            if (!(*o.seconds >= 0)) throw OptionsError(a + ": expected a number of seconds, got " + v);
        } else if (a == "--scene") {
            const std::string& v = value();
            o.scene = parseNumber<int>(a, v, "a build index");
            if (o.scene < 0) throw OptionsError(a + ": expected a build index, got " + v);
        } else if (a == "--content") {
            o.contentDir = value();
        } else if (a == "--data-dir") {
            o.dataDir = value();
            if (o.dataDir.empty()) throw OptionsError(a + ": expected a folder");
        } else if (a == "--platform") {
            const std::string& p = value();
            if (p == "desktop") o.platform = RunPlatform::Desktop;
            else if (p == "android") o.platform = RunPlatform::Android;
            else if (p == "iphone") o.platform = RunPlatform::IPhone;
            else throw OptionsError(a + ": expected desktop, android or iphone, got \"" + p + "\"");
        } else if (a == "--input") {
            o.inputScript = value();
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--seed") {
            o.seed = parseNumber<uint64_t>(a, value(), "a whole number");
        } else if (a == "--screen") {
            o.screenSize = parseScreen(a, value());
            o.screenGiven = true;
        } else if (a == "--screenshot") {
            o.screenshot = value();
            if (o.screenshot.empty()) throw OptionsError(a + ": expected a file name");
        } else if (a == "--stats") {
            o.statsFile = value();
            if (o.statsFile.empty()) throw OptionsError(a + ": expected a file name");
        } else if (a == "--ads") {
            o.adsFile = value();
            if (o.adsFile.empty()) throw OptionsError(a + ": expected a file name");
        } else if (a == "--remote-config") {
            o.remoteConfigFile = value();
            if (o.remoteConfigFile.empty()) throw OptionsError(a + ": expected a file name");
        } else {
            throw OptionsError(unknownOption(args[i], a));
        }
        if (given && !taken) throw OptionsError(a + " takes no value");
    }
    // Two sources of the same player's hands would fight over the ball.
    if (o.autoplay && !o.inputScript.empty())
        throw OptionsError("--autoplay and --input cannot be used together: both play the game");
    // A headless run draws nothing, so there would be no frame to write.
    if (o.headless && !o.screenshot.empty())
        throw OptionsError("--screenshot needs a window; it cannot be used with --headless");
    return o;
}

// Where an installed program's content lies, from its bin folder; the build sets it from the
// install folders it was configured with.
#ifndef MG_CONTENT_FROM_BIN
#define MG_CONTENT_FROM_BIN "../share/minigolf"
#endif

std::string contentDirNear(const std::filesystem::path& exe) {
    const std::filesystem::path bin = exe.parent_path();
    // /proc/self/exe has no links left in it, so ".." can be taken away by hand.
    for (const std::filesystem::path& dir : {bin / MG_CONTENT_FROM_BIN, bin.parent_path() / "content"}) {
        const std::filesystem::path normal = dir.lexically_normal();
        std::error_code ec;
        if (std::filesystem::is_regular_file(normal / "build.json", ec)) return normal.string();
    }
    return "";
}

std::string defaultContentDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        if (std::string near = contentDirNear(exe); !near.empty()) return near;
    }
    return "content";
}

}  // namespace mg
