/*
 * Turns the words after the program name into an AppOptions, and finds the content and locale
 * folders from the running executable's path. parseOptions goes through the words from left to
 * right, looks each up in three tables (switches, screen modes, options with a value) and lets the
 * matching row say which field to write, so a later word overrides an earlier one. A single value
 * is checked as it is read, while clashes between options wait until the last word is in. Bad
 * input ends in an OptionsError; a failed folder lookup falls back instead.
 */
#include "app/options.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <string_view>

#include "app/option_words.h"
#include "bot/bot_level.h"

namespace mg {

// Written by hand, not built from the tables below: an option added there needs its line here too,
// and the defaults quoted here have to match those in AppOptions.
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
    "  --bot-level L         how well the autoplay bot plays: easy, medium or hard (default hard)\n"
    "  --players LIST        the line-up, one to four seats: names and bot:easy, bot:medium or\n"
    "                        bot:hard, comma-separated (\"Ann,bot:hard\"); headless, bots only\n"
    "                        or with --input\n"
    "  --trace               print the trace to standard output\n"
    "  --seed N              seed of every random draw\n"
    "  --screen WxH          window (or headless screen) size in pixels (default 1280x720)\n"
    "  --screenshot PNG      write the last frame of the run to PNG and exit\n"
    "  --record FILE         write the round played (every stroke of every hole) to FILE\n"
    "  --replay FILE         play a recorded round back and print its card\n"
    "  --stats FILE          at exit, write the run's times, frames, CPU and memory (JSON)\n"
    "  --ads FILE            how the stand-in ad networks behave (JSON; default: no ads)\n"
    "  --remote-config FILE  remote configuration values (JSON object of name: integer)\n"
    "  --fullscreen          fill the screen (remembered; F11 or Alt+Return switches)\n"
    "  --windowed            play in a window (remembered)\n"
    "  --version             the program's version\n"
    "  --help                this text\n"
    "Options that take a value take it as --option value or --option=value.\n";

namespace {

// std::from_chars ignores the locale and takes neither leading spaces nor a plus sign, and for an
// unsigned T it refuses a minus sign as well.
template <class T>
T parseNumber(const std::string& option, const std::string& text, const char* what) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Comparing ptr with end refuses trailing text: "12abc" reads as 12 but stops at the "a". A
    // number too large for T arrives here as an error code.
    if (text.empty() || ec != std::errc() || ptr != end)
        throw OptionsError(option + ": expected " + what + ", got \"" + text + "\"");
    return value;
}

// Splits at the first lowercase "x", so "1280x720x2" leaves "720x2" as the height, which
// parseNumber refuses.
Vec2 parseScreen(const std::string& option, const std::string& text) {
    size_t x = text.find('x');
    if (x == std::string::npos) throw OptionsError(option + ": expected WIDTHxHEIGHT, got \"" + text + "\"");
    int w = 0, h = 0;
    // parseNumber would quote only the half it was given; catching its error lets the message show
    // the whole text the user typed.
    try {
        w = parseNumber<int>(option, text.substr(0, x), "WIDTHxHEIGHT");
        h = parseNumber<int>(option, text.substr(x + 1), "WIDTHxHEIGHT");
    } catch (const OptionsError&) {
        throw OptionsError(option + ": expected WIDTHxHEIGHT, got \"" + text + "\"");
    }
    // The renderer keeps several full-size buffers (the frame, its depth, multisampling and the
    // scaled 3D scene): past 8K's 33 million pixels they would take gigabytes.
    constexpr int MIN_SIDE = 16, MAX_SIDE = 8192;
    constexpr long long MAX_PIXELS = 7680LL * 4320;
    // The side limits alone would let 8192x8192 through, about 67 million pixels. With the area
    // limit 8192x4050 just passes, being exactly as many pixels as 7680x4320, and 8192x4051 does
    // not.
    if (w < MIN_SIDE || h < MIN_SIDE || w > MAX_SIDE || h > MAX_SIDE || static_cast<long long>(w) * h > MAX_PIXELS)
        throw OptionsError(option + ": " + text + " is not a usable screen size (16 to 8192 pixels a side, at most " +
                           "7680x4320 pixels in all)");
    return Vec2(static_cast<float>(w), static_cast<float>(h));
}

// Needed because "--stats=" hands over an empty value, and in AppOptions an empty string means the
// option was not given. The result refers to the caller's string, so it must be copied while that
// string lives, as the table rows do.
const std::string& nonEmpty(const std::string& option, const std::string& value, const char* what) {
    if (value.empty()) throw OptionsError(option + ": expected " + what);
    return value;
}

bot::Level parseBotLevel(const std::string& option, const std::string& text) {
    if (auto level = bot::levelNamed(text)) return *level;
    throw OptionsError(option + ": expected easy, medium or hard, got \"" + text + "\"");
}

RunPlatform parsePlatform(const std::string& option, const std::string& text) {
    if (text == "desktop") return RunPlatform::Desktop;
    if (text == "android") return RunPlatform::Android;
    if (text == "iphone") return RunPlatform::IPhone;
    throw OptionsError(option + ": expected desktop, android or iphone, got \"" + text + "\"");
}

// Counted by nameLength in UTF-8 characters, not bytes, so accented letters cost no more than
// plain ones.
constexpr size_t MAX_NAME = 16;  // characters of a player's name

// Strips spaces only. A tab stays in the word, and nameLength then refuses it as a control
// character.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Characters of UTF-8 text, or none when it holds a control character.
std::optional<size_t> nameLength(const std::string& name) {
    size_t characters = 0;
    for (const char c : name) {
        // Where char is signed, a byte above 0x7f would be negative and pass for a control
        // character below 0x20, so accented names would be refused.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return std::nullopt;
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "Zoë" takes four bytes
        // and counts as three characters.
        if ((byte & 0xc0) != 0x80) ++characters;
    }
    return characters;
}

Versus::Seat botSeat(const std::string& option, const std::string& level) {
    if (const auto named = bot::levelNamed(level)) {
        // The cast relies on Versus::Hands listing the bot levels in the same order as bot::Level,
        // one value higher. Reordering either enum would still compile and seat a bot of another
        // level.
        const Versus::Hands hands = static_cast<Versus::Hands>(static_cast<int>(*named) + 1);
        return Versus::Seat{Versus::botName(hands), hands};
    }
    std::string message = option + ": unknown bot level \"" + level + "\"";
    // "bot:hrad" is two edits from "hard" and gets the suggestion; a bare "bot:" leaves an empty
    // level, for which nearestOption returns none, so the full list is shown.
    if (auto near = nearestOption(level, {"easy", "medium", "hard"})) message += "; did you mean bot:" + *near + "?";
    else message += " (expected bot:easy, bot:medium or bot:hard)";
    throw OptionsError(message);
}

// The options that stand alone, and the switch each turns on.
struct Flag {
    std::string_view name;
    // A pointer to member lets a row name the field it sets, and two rows may share one, as
    // "--help" and "-h" do.
    bool AppOptions::*field;
};
const Flag FLAGS[] = {
    {"--help", &AppOptions::help},         {"-h", &AppOptions::help},       {"--version", &AppOptions::version},
    {"--headless", &AppOptions::headless}, {"--trace", &AppOptions::trace}, {"--autoplay", &AppOptions::autoplay},
};

// The two that choose between a full screen and a window; neither given keeps the stored one.
struct ScreenMode {
    std::string_view name;
    // Goes into an optional, where false means a window was asked for and differs from no value at
    // all.
    bool fullscreen;
};
const ScreenMode SCREEN_MODES[] = {{"--fullscreen", true}, {"--windowed", false}};

// The options that take the next word as their value, and what the value sets.
struct ValueOption {
    std::string_view name;
    // A plain function pointer, so the lambdas in the table can capture nothing and work only on
    // their arguments. The option's name is passed along for error messages.
    void (*apply)(AppOptions& o, const std::string& option, const std::string& value);
};
const ValueOption VALUE_OPTIONS[] = {
    {"--frames",
     [](AppOptions& o, const std::string& a, const std::string& v) {
         o.frames = parseNumber<int64_t>(a, v, "a whole number of frames");
         // "-5" is a valid int64_t, so the sign needs its own check; zero is allowed. The field is
         // already written by then, but the exception abandons the whole AppOptions.
         if (*o.frames < 0) throw OptionsError(a + ": expected a number of frames, got " + v);
     }},
    {"--seconds",
     [](AppOptions& o, const std::string& a, const std::string& v) {
         o.seconds = parseNumber<double>(a, v, "a number of seconds");
         // Written as a negated >= so that NaN is refused too: from_chars accepts "nan", and a
         // plain "< 0" test would let it pass.
         if (!(*o.seconds >= 0)) throw OptionsError(a + ": expected a number of seconds, got " + v);
     }},
    {"--scene",
     [](AppOptions& o, const std::string& a, const std::string& v) {
         o.scene = parseNumber<int>(a, v, "a build index");
         if (o.scene < 0) throw OptionsError(a + ": expected a build index, got " + v);
     }},
    {"--content", [](AppOptions& o, const std::string&, const std::string& v) { o.contentDir = v; }},
    {"--data-dir",
     [](AppOptions& o, const std::string& a, const std::string& v) { o.dataDir = nonEmpty(a, v, "a folder"); }},
    {"--platform", [](AppOptions& o, const std::string& a, const std::string& v) { o.platform = parsePlatform(a, v); }},
    {"--input", [](AppOptions& o, const std::string&, const std::string& v) { o.inputScript = v; }},
    {"--bot-level",
     [](AppOptions& o, const std::string& a, const std::string& v) { o.botLevel = parseBotLevel(a, v); }},
    {"--seed", [](AppOptions& o, const std::string& a,
                  const std::string& v) { o.seed = parseNumber<uint64_t>(a, v, "a whole number"); }},
    {"--screen",
     [](AppOptions& o, const std::string& a, const std::string& v) {
         o.screenSize = parseScreen(a, v);
         // Set apart from the size itself, since a typed 1280x720 could not be told from the
         // default.
         o.screenGiven = true;
     }},
    {"--screenshot",
     [](AppOptions& o, const std::string& a, const std::string& v) { o.screenshot = nonEmpty(a, v, "a file name"); }},
    {"--record",
     [](AppOptions& o, const std::string& a, const std::string& v) { o.recordFile = nonEmpty(a, v, "a file name"); }},
    {"--replay",
     [](AppOptions& o, const std::string& a, const std::string& v) { o.replayFile = nonEmpty(a, v, "a file name"); }},
    {"--stats",
     [](AppOptions& o, const std::string& a, const std::string& v) { o.statsFile = nonEmpty(a, v, "a file name"); }},
    {"--ads",
     [](AppOptions& o, const std::string& a, const std::string& v) { o.adsFile = nonEmpty(a, v, "a file name"); }},
    {"--remote-config", [](AppOptions& o, const std::string& a,
                           const std::string& v) { o.remoteConfigFile = nonEmpty(a, v, "a file name"); }},
    {"--players", [](AppOptions& o, const std::string& a, const std::string& v) { o.players = parsePlayers(a, v); }},
};

// Works for any table whose rows have a name, with the array's length deduced. Names must match
// exactly, with no abbreviations; the result points into the static table, or is null.
template <class Option, size_t N>
const Option* findOption(const Option (&options)[N], const std::string& name) {
    for (const Option& option : options)
        if (option.name == name) return &option;
    return nullptr;
}

// Every option's name, for the suggestion to a mistyped one.
std::vector<std::string> knownOptions() {
    // "prefs" stands in none of the tables, as parseOptions handles it separately, so it is added
    // by hand. The rest comes from the tables, and a new row is suggested without further work.
    std::vector<std::string> names{"prefs"};
    for (const Flag& flag : FLAGS) names.emplace_back(flag.name);
    for (const ScreenMode& mode : SCREEN_MODES) names.emplace_back(mode.name);
    for (const ValueOption& option : VALUE_OPTIONS) names.emplace_back(option.name);
    return names;
}

// `name` is the word without its "=value".
std::string unknownOption(const std::string& word, const std::string& name) {
    // The message quotes the word as typed, but the distance is measured on the name alone:
    // "--sede=5" is four edits from "--seed" with its value, too many for a suggestion, and two
    // without it.
    std::string message = "unknown option \"" + word + "\"";
    if (auto near = nearestOption(name, knownOptions())) message += "; did you mean " + *near + "?";
    return message;
}

// Throws at the first clash it meets, so the order of the tests decides which message the user
// sees when several apply.
void checkCombination(const AppOptions& o) {
    // Two sources of the same player's hands would fight over the ball.
    if (o.autoplay && !o.inputScript.empty())
        throw OptionsError("--autoplay and --input cannot be used together: both play the game");
    // botLevel is an optional with no default filled in, so this sees whether the option was
    // typed, even as "hard".
    if (o.botLevel && !o.autoplay) throw OptionsError("--bot-level needs --autoplay: it is the autoplay bot's level");
    if (o.autoplay && !o.players.empty())
        throw OptionsError(
            "--autoplay and --players cannot be used together: give the bots their seats with bot:LEVEL");
    // Headless nobody sits at the screen: a person's turns would wait for ever.
    if (o.headless && o.inputScript.empty())
        for (const Versus::Seat& seat : o.players)
            if (!seat.bot())
                throw OptionsError("--players: \"" + seat.name +
                                   "\" is a person, and a headless run has nobody to play; give --input or only bots");
    // A replay plays the recorded hands; no other may join in.
    if (!o.replayFile.empty() && (o.autoplay || !o.inputScript.empty() || !o.players.empty()))
        throw OptionsError(std::string("--replay and ") +
                           (o.autoplay           ? "--autoplay"
                            : !o.players.empty() ? "--players"
                                                 : "--input") +
                           " cannot be used together: both play the game");
    // A headless run draws nothing, so there would be no frame to write.
    if (o.headless && !o.screenshot.empty())
        throw OptionsError("--screenshot needs a window; it cannot be used with --headless");
}

}  // namespace

std::vector<Versus::Seat> parsePlayers(const std::string& option, const std::string& text) {
    std::vector<Versus::Seat> seats;
    size_t start = 0;
    // The body runs at least once, so an empty text is reported as seat 1 without a name. A
    // trailing comma, as in "Ann,", likewise leaves an empty seat 2.
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string word =
            trimmed(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        const int seat = static_cast<int>(seats.size()) + 1;
        if (word.empty()) throw OptionsError(option + ": seat " + std::to_string(seat) + " has no name");
        // The prefix is matched in lower case only: "Bot:hard" becomes a person with that name.
        if (word.starts_with("bot:")) {
            seats.push_back(botSeat(option, word.substr(4)));
        } else {
            const std::optional<size_t> length = nameLength(word);
            if (!length)
                throw OptionsError(option + ": the name of seat " + std::to_string(seat) +
                                   " holds a control character");
            if (*length > MAX_NAME)
                throw OptionsError(option + ": \"" + word + "\" is longer than " + std::to_string(MAX_NAME) +
                                   " characters");
            seats.push_back(Versus::Seat{word, Versus::Hands::Person});
        }
        // Checked after the seat is added, so a malformed word in the seat beyond the limit is
        // reported for its own error first.
        if (seats.size() > static_cast<size_t>(Versus::MAX_SEATS))
            throw OptionsError(option + ": at most " + std::to_string(Versus::MAX_SEATS) + " players");
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Takes the whole line-up at once, so it has to wait until the last seat is in.
    Versus::tellBotsApart(seats);
    return seats;
}

AppOptions parseOptions(const std::vector<std::string>& args) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const auto [a, given] = splitOptionWord(args[i]);
        if (a == "prefs") {
            o.prefsCommand = true;
            // All words after "prefs" are kept unparsed, so "--data-dir DIR" takes effect only in
            // front of it. With nothing behind "prefs" the range is empty, and so is prefsArgs.
            o.prefsArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (const Flag* flag = findOption(FLAGS, a)) {
            // Tests whether there was an "=", not whether text followed it, so "--headless=" is
            // refused as well.
            if (given) throw OptionsError(a + " takes no value");
            o.*(flag->field) = true;
            continue;
        }
        if (const ScreenMode* mode = findOption(SCREEN_MODES, a)) {
            if (given) throw OptionsError(a + " takes no value");
            o.fullscreen = mode->fullscreen;
            continue;
        }
        const ValueOption* option = findOption(VALUE_OPTIONS, a);
        if (!option) throw OptionsError(unknownOption(args[i], a));
        if (given) {
            option->apply(o, a, *given);
            continue;
        }
        if (i + 1 >= args.size()) throw OptionsError(a + ": missing value");
        // The next word is taken whatever it looks like: "--input --trace" makes "--trace" the
        // file name. Advancing i keeps the loop from reading that word again as an option.
        option->apply(o, a, args[++i]);
    }
    // Runs after "prefs" has ended the loop too, so the options in front of it are checked in the
    // same way.
    checkCombination(o);
    return o;
}

// Where an installed program's content lies, from its bin folder; the build sets it from the
// install folders it was configured with.
#ifndef MG_CONTENT_FROM_BIN
#define MG_CONTENT_FROM_BIN "../share/minigolf"
#endif
#ifndef MG_LOCALE_FROM_BIN
// Joined to the bin folder with the path operator /, so a relative path moves with the install,
// while an absolute one would replace the bin folder altogether.
#define MG_LOCALE_FROM_BIN "../share/locale"
#endif

std::string contentDirNear(const std::filesystem::path& exe) {
    const std::filesystem::path bin = exe.parent_path();
    // /proc/self/exe has no links left in it, so ".." can be taken away by hand.
    for (const std::filesystem::path& dir : {bin / MG_CONTENT_FROM_BIN, bin.parent_path() / "content"}) {
        // For /opt/g/bin/minigolf the default candidates come out as /opt/g/share/minigolf and
        // then /opt/g/content; the first that holds a build.json wins.
        const std::filesystem::path normal = dir.lexically_normal();
        std::error_code ec;
        // With an error code passed in, a missing or unreadable folder counts as false instead of
        // throwing, and the loop goes on to the next candidate.
        if (std::filesystem::is_regular_file(normal / "build.json", ec)) return normal.string();
    }
    return "";
}

std::vector<std::string> defaultLocaleDirs() {
    std::error_code ec;
    // Linux keeps a link to the running executable here. Where it cannot be read, the list comes
    // back empty.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // Installed: the prefix's share/locale; built: build/locale beside the program.
    const std::filesystem::path bin = exe.parent_path();
    // Both folders are returned without a look at whether they exist; that is left to the caller.
    return {(bin / MG_LOCALE_FROM_BIN).lexically_normal().string(), (bin / "locale").string()};
}

std::string defaultContentDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // An unreadable link and a search that found nothing both end at the fallback below, which
        // is relative to the current directory.
        if (std::string near = contentDirNear(exe); !near.empty()) return near;
    }
    return "content";
}

}  // namespace mg
