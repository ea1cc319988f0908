/*
 * Runs the prefs subcommand, which lists, reads, sets or deletes stored preferences. The arguments
 * are checked in full before the store is opened, so a usage error leaves the file untouched.
 * Listing and reading open the store just to look, while the other two open it for changes and
 * then judge success by the store's state and the errors logged meanwhile. The exit code is 0 when
 * done, 1 when a key is not set or the store could not be read or changed, and 2 for wrong usage.
 */
#include "app/prefs_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>
#include <variant>

#include "core/services.h"
#include "persistence/pref_keys.h"
#include "platform/prefs/store.h"

namespace {

constexpr const char* USAGE = "usage: prefs list|get KEY|set KEY int|float VALUE|delete-all";

// Sends the store's log lines to the command's error stream (and on to any logger already
// installed), counting errors so that a write that did not happen is not reported as done.
class CommandLogger final : public mg::Logger {
public:
    // Takes over the global logger for this object's lifetime; the destructor puts the former one
    // back, so such objects must end in the reverse order of their creation.
    explicit CommandLogger(std::ostream& err) : m_err(err), m_previous(mg::services().log) {
        mg::services().log = this;
    }
    ~CommandLogger() override { mg::services().log = m_previous; }
    // A copy would put the former logger back when it is destroyed, while the original is still in
    // use.
    CommandLogger(const CommandLogger&) = delete;
    CommandLogger& operator=(const CommandLogger&) = delete;

    void log(mg::LogLevel level, std::string_view line) override {
        m_err << "minigolf prefs: " << mg::logLevelName(level) << ": " << line << '\n';
        if (level == mg::LogLevel::Error) ++m_errors;
        if (m_previous) m_previous->log(level, line);
    }
    int errors() const { return m_errors; }

private:
    std::ostream& m_err;
    mg::Logger* m_previous;
    int m_errors = 0;
};

int usageError(std::ostream& err, const std::string& what) {
    err << "minigolf prefs: " << what << " (" << USAGE << ")\n";
    return 2;
}

// Gives nothing for empty text, trailing characters or a number outside N's range, so "5x" is
// refused rather than read as 5.
template <class N>
std::optional<N> parseWhole(const std::string& text) {
    N value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// Any type other than "int" is read as a float, so the caller checks the type first. As an int
// "1.5" fails, because reading stops at the dot. The finite test is needed because from_chars
// accepts "inf" and "nan".
std::optional<std::variant<int, float>> parseValue(const std::string& type, const std::string& text) {
    if (type == "int") {
        if (auto v = parseWhole<int>(text)) return *v;
        return std::nullopt;
    }
    auto v = parseWhole<float>(text);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return *v;
}

bool isControl(char c) {
    // Where char is signed, bytes above 0x7f are negative and would pass the < 0x20 test, so UTF-8
    // keys would be refused without this cast.
    auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7f;
}

// A key as `list` prints it: a backslash and control bytes written C-style, so that a key a
// hand-edited file gave a tab or a line break still takes one field of one line.
std::string escaped(const std::string& key) {
    static const char HEX[] = "0123456789abcdef";
    std::string out;
    for (char c : key) {
        // Unsigned, so that the shift and mask below give digits from 0 to 15: byte 0x1b becomes 1
        // and 11, written \x1b.
        auto b = static_cast<unsigned char>(c);
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (isControl(c)) out += std::string("\\x") + HEX[b >> 4] + HEX[b & 15];
        else out += c;
    }
    return out;
}

const char* typeName(PrefValueType type) { return type == PrefValueType::Int ? "int" : "float"; }

// The key must have a default value; it is read here without a check.
std::string defaultText(const PrefKey& key) {
    if (key.type == PrefValueType::Int) return std::to_string(static_cast<int>(*key.defaultValue));
    return mg::formatPrefFloat(static_cast<float>(*key.defaultValue));
}

}  // namespace

namespace mg {

int runPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                    std::ostream& err) {
    if (args.empty()) return usageError(err, "missing command");
    const std::string& command = args[0];
    // The count includes the command itself: "get KEY" is 2 and "set KEY int 5" is 4. 0 marks an
    // unknown command.
    const size_t expected = command == "list" || command == "delete-all" ? 1
                            : command == "get"                           ? 2
                            : command == "set"                           ? 4
                                                                         : 0;
    if (expected == 0) return usageError(err, "unknown command \"" + command + "\"");
    if (args.size() != expected) return usageError(err, "wrong number of arguments for " + command);
    if (dataDir.empty()) return usageError(err, "no data folder");

    std::optional<std::variant<int, float>> value;
    if (command == "get" || command == "set") {
        if (args[1].empty()) return usageError(err, "the key is empty");
        // One line per key in `list`, so a key holds no line breaks, tabs or other controls.
        if (std::any_of(args[1].begin(), args[1].end(), isControl))
            return usageError(err, "the key \"" + escaped(args[1]) + "\" holds a control character");
    }
    if (command == "set") {
        const std::string& type = args[2];
        if (type != "int" && type != "float")
            return usageError(err, "the type must be int or float, not \"" + type + "\"");
        value = parseValue(type, args[3]);
        if (!value)
            return usageError(err, "\"" + args[3] + "\" is not " +
                                       (type == "int" ? "a whole number in the int range" : "a finite number"));
        // A key the game knows must keep its type; a key it does not know may be set with either.
        const PrefKey* known = findPrefKey(args[1]);
        if (known && typeName(known->type) != type)
            return usageError(err, args[1] + " holds " + (known->type == PrefValueType::Int ? "an int" : "a float") +
                                       " in the game; the game would not read a " + type);
    }

    const std::filesystem::path file = mg::SqlitePrefsStore::fileIn(dataDir);
    const bool readOnly = command == "list" || command == "get";
    std::error_code ec;
    if (readOnly && !std::filesystem::exists(file, ec)) {
        // Nothing stored yet; a look must not create the folder or the file.
        if (command == "list") return 0;
        err << "minigolf prefs: " << args[1] << " is not set\n";
        return 1;
    }

    // Created before the store, so it hears what the store logs while opening, and destroyed after
    // it, so it is still installed when the store closes.
    CommandLogger logger(err);
    mg::SqlitePrefsStore store(file, readOnly ? mg::SqlitePrefsStore::Access::Look : mg::SqlitePrefsStore::Access::Play);
    if (readOnly && !store.hasFileValues()) {
        // An empty list here would claim the file holds nothing.
        err << "minigolf prefs: could not read " << file.string() << '\n';
        return 1;
    }

    if (command == "list") {
        for (const mg::PrefRow& row : store.rows())
            out << escaped(row.key) << '\t' << mg::prefTypeName(row.value) << '\t' << mg::formatPrefValue(row.value) << '\n';
        return 0;
    }
    if (command == "get") {
        // Compares the raw key, not the escaped form that list prints.
        for (const mg::PrefRow& row : store.rows())
            if (row.key == args[1]) {
                out << mg::formatPrefValue(row.value) << '\n';
                return 0;
            }
        err << "minigolf prefs: " << args[1] << " is not set";
        if (const PrefKey* known = findPrefKey(args[1]); known && known->defaultValue)
            err << " (the game reads " << defaultText(*known) << ")";
        err << '\n';
        return 1;
    }

    // A store that is not persistent is left alone, and the check below reports the failure.
    if (store.persistent()) {
        if (command == "set") {
            if (const int* i = std::get_if<int>(&*value)) store.setInt(args[1], *i);
            else store.setFloat(args[1], std::get<float>(*value));
        } else {
            store.deleteAll();
        }
    }
    // The calls above return no result that is used here, so a failure is read from the store's
    // state and the error count. The count also includes errors logged while the store was
    // opening.
    if (!store.persistent() || logger.errors() > 0) {
        err << "minigolf prefs: nothing was changed in " << file.string() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace mg
