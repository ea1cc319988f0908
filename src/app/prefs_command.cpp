#include "app/prefs_command.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>
#include <variant>

#include "core/services.h"
#include "persistence/ghost_files.h"
#include "persistence/pref_keys.h"
#include "platform/prefs/store.h"
#include "platform/runtime/content.h"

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

// A key is one field of one line in `list` and quoted as it is in messages, so it holds no
// control bytes, no C1 controls and nothing that is not UTF-8: exactly the keys that
// escaping leaves as they are.
bool isPlainKey(const std::string& key) { return mg::content::escapeControls(key) == key; }

// A key as `list` prints it: a backslash doubled, then control bytes, C1 controls and broken
// UTF-8 written as \n, \t or \xNN, so that a key a hand-edited file holds still takes one
// field of one line and cannot drive the terminal.
std::string escapedKey(const std::string& key) {
    std::string doubled;
    for (char c : key) {
        if (c == '\\') doubled += '\\';
        doubled += c;
    }
    return mg::content::escapeControls(doubled);
}

const char* typeName(PrefValueType type) { return type == PrefValueType::Int ? "int" : "float"; }

// The key must have a default value; it is read here without a check.
std::string defaultText(const PrefKey& key) {
    if (key.type == PrefValueType::Int) return std::to_string(static_cast<int>(*key.defaultValue));
    return mg::formatPrefFloat(static_cast<float>(*key.defaultValue));
}

// One run of the command: its words, where the store is, and where its output goes.
struct Command {
    const std::vector<std::string>& args;
    std::filesystem::path file;
    std::ostream& out;
    std::ostream& err;
    std::variant<int, float> value;  // what `set` stores
};

int checkKey(Command& c) {
    const std::string& key = c.args[1];
    if (key.empty()) return usageError(c.err, "the key is empty");
    if (!isPlainKey(key))
        return usageError(c.err, "the key \"" + escapedKey(key) + "\" holds a control character or is not UTF-8");
    return 0;
}

int checkSet(Command& c) {
    if (int status = checkKey(c)) return status;
    const std::string& key = c.args[1];
    const std::string& type = c.args[2];
    if (type != "int" && type != "float")
        return usageError(c.err, "the type must be int or float, not \"" + mg::content::escapeControls(type) + "\"");
    std::optional<std::variant<int, float>> value = parseValue(type, c.args[3]);
    if (!value)
        return usageError(c.err, "\"" + mg::content::escapeControls(c.args[3]) + "\" is not " +
                                     (type == "int" ? "a whole number in the int range" : "a finite number"));
    const PrefKey* known = findPrefKey(key);
    if (known && typeName(known->type) != type)
        return usageError(c.err, key + " holds " + (known->type == PrefValueType::Int ? "an int" : "a float") +
                                     " in the game; the game would not read a " + type);
    c.value = *value;
    return 0;
}

int list(Command& c, mg::SqlitePrefsStore* store) {
    if (!store) return 0;  // nothing stored yet
    for (const mg::PrefRow& row : store->rows())
        c.out << escapedKey(row.key) << '\t' << mg::prefTypeName(row.value) << '\t' << mg::formatPrefValue(row.value)
              << '\n';
    return 0;
}

int get(Command& c, mg::SqlitePrefsStore* store) {
    const std::string& key = c.args[1];
    if (store)
        for (const mg::PrefRow& row : store->rows())
            if (row.key == key) {
                c.out << mg::formatPrefValue(row.value) << '\n';
                return 0;
            }
    c.err << "minigolf prefs: " << key << " is not set";
    if (const PrefKey* known = findPrefKey(key); known && known->defaultValue)
        c.err << " (the game reads " << defaultText(*known) << ")";
    c.err << '\n';
    return 1;
}

int set(Command& c, mg::SqlitePrefsStore* store) {
    if (const int* i = std::get_if<int>(&c.value)) store->setInt(c.args[1], *i);
    else store->setFloat(c.args[1], std::get<float>(c.value));
    return 0;
}

// The ghosts of the holes are the player's data too, and go with the rest.
int deleteAll(Command& c, mg::SqlitePrefsStore* store) {
    store->deleteAll();
    std::string why;
    if (ghostfiles::removeAll(c.file.parent_path().string(), why)) return 0;
    c.err << "minigolf prefs: the ghosts were not deleted: " << why << '\n';
    return 1;
}

struct Verb {
    const char* name;
    size_t words;  // with the verb
    bool looks;    // only reads the store
    int (*check)(Command&);
    int (*run)(Command&, mg::SqlitePrefsStore*);
};

const Verb VERBS[] = {
    {"list", 1, true, nullptr, list},
    {"get", 2, true, checkKey, get},
    {"set", 4, false, checkSet, set},
    {"delete-all", 1, false, nullptr, deleteAll},
};

const Verb* findVerb(const std::string& name) {
    for (const Verb& verb : VERBS)
        if (name == verb.name) return &verb;
    return nullptr;
}

// A look at a store that is not there yet creates neither the folder nor the file.
int look(const Verb& verb, Command& c) {
    std::error_code ec;
    if (!std::filesystem::exists(c.file, ec)) return verb.run(c, nullptr);
    CommandLogger logger(c.err);
    mg::SqlitePrefsStore store(c.file, mg::SqlitePrefsStore::Access::Look);
    if (!store.hasFileValues()) {
        // An empty list here would claim the file holds nothing.
        c.err << "minigolf prefs: could not read " << c.file.string() << '\n';
        return 1;
    }
    return verb.run(c, &store);
}

// A change is reported as done only when the store is the file and nothing failed on the way.
int change(const Verb& verb, Command& c) {
    CommandLogger logger(c.err);
    mg::SqlitePrefsStore store(c.file, mg::SqlitePrefsStore::Access::Change);
    if (store.persistent()) verb.run(c, &store);
    if (!store.persistent() || logger.errors() > 0) {
        c.err << "minigolf prefs: nothing was changed in " << c.file.string() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

namespace mg {

int runPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                    std::ostream& err) {
    if (args.empty()) return usageError(err, "missing command");
    const Verb* verb = findVerb(args[0]);
    if (!verb) return usageError(err, "unknown command \"" + mg::content::escapeControls(args[0]) + "\"");
    if (args.size() != verb->words) return usageError(err, "wrong number of arguments for " + args[0]);
    if (dataDir.empty()) return usageError(err, "no data folder");
    Command c{args, SqlitePrefsStore::fileIn(dataDir), out, err, 0};
    if (verb->check)
        if (int status = verb->check(c)) return status;
    return verb->looks ? look(*verb, c) : change(*verb, c);
}

}  // namespace mg
