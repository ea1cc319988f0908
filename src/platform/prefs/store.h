// The preferences store on SQLite: one table, one row per key with its type and value, and
// every write committed at once (WAL journal, one upsert per write).
//
// Reads are answered from memory after the first read or write of a key (the score card reads
// every hole's keys every frame); what is known is forgotten as soon as another connection (a
// second game, `minigolf prefs set`) has committed to the file. Writes that depend on the stored
// value (raise a level, count one more) are decided inside one write transaction.
//
// Durability: synchronous=NORMAL under WAL. A write that has returned is in the WAL file (in
// the OS page cache), so it survives the game being killed; only a power loss can take the
// last few writes back, and even then the file stays consistent.
//
// A file that is not a database, fails its check or has another table layout is never
// deleted: it is renamed to "prefs.sqlite3.corrupt-<UTC time>" beside itself and a fresh
// store starts. A file that can be read but not written (a read-only file or folder, a full
// disk) is played from a copy in memory; if no file can be used at all, the store runs in
// memory. Either way the game runs and the log says once that progress will not be saved.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "core/services.h"

struct sqlite3;
struct sqlite3_stmt;

namespace mg {

// One stored row; the alternative held is the stored type.
struct PrefRow {
    std::string key;
    std::variant<int, float> value;
};

// Shortest text that reads back as the same float ("0.5", "1", "1e-07").
std::string formatPrefFloat(float value);
// The value as the trace and `minigolf prefs` show it.
std::string formatPrefValue(const std::variant<int, float>& value);
const char* prefTypeName(const std::variant<int, float>& value);  // "int" or "float"

class SqlitePrefsStore final : public PrefsStore {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite3";

    // The store file inside a data folder.
    static std::filesystem::path fileIn(const std::filesystem::path& dataDir);

    // A store in memory only (tests, and the fallback when no file can be written).
    SqlitePrefsStore();
    // How a file is opened: to play, only to look at it (which leaves an unreadable file where
    // and as it is instead of keeping it aside and starting afresh), or only to change it (a
    // file that cannot be written is then not worth a copy in memory).
    enum class Access { Play, Look, Change };
    // The store kept in `file`; its folder is created when missing.
    explicit SqlitePrefsStore(const std::filesystem::path& file, Access access = Access::Play);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    // A get of a key stored as the other type returns the default: a key has one type in
    // the game, and reading a float as an int (or the reverse) would be a silent misreading.
    // A set replaces the row, type included.
    int getInt(const std::string& key, int defaultValue) override;
    void setInt(const std::string& key, int value) override;
    float getFloat(const std::string& key, float defaultValue) override;
    // NaN is refused with a warning (SQLite would store it as NULL).
    void setFloat(const std::string& key, float value) override;
    bool hasKey(const std::string& key) override;
    void deleteAll() override;
    std::optional<int> updateInt(const std::string& key, int defaultValue,
                                 const std::function<std::optional<int>(int)>& change) override;

    // Every row, sorted by key (byte order).
    std::vector<PrefRow> rows();

    // False when running in memory, by request or because the file could not be used.
    bool persistent() const { return m_persistent; }
    // The values are the file's: it is in use, or it was read-only and copied into memory.
    bool hasFileValues() const { return m_hasFileValues; }
    // The file in use, or empty in memory.
    const std::filesystem::path& path() const { return m_path; }

private:
    enum class OpenResult { Ok, Unreadable, ReadOnly, Failed };

    OpenResult open(const std::string& target, std::string& reason);
    // Keeps an unreadable file aside; false (and in memory) when it could not be.
    bool keepAside(const std::string& reason);
    // Plays from a copy in memory of a file that cannot be written (`writeReason` empty: the
    // file itself is read-only), or in memory alone when it cannot be read either.
    void playFromCopy(const std::string& writeReason, Access access);
    // The reason to give for a file that cannot be written.
    std::string whyNotWritable(const std::string& writeReason) const;
    void openInMemory();
    void close();
    void prepareStatements();
    std::string moveAside(const std::filesystem::path& file, std::string& error) const;
    // Steps once; a failure is logged (`action` is "read", "store" or "delete").
    bool step(sqlite3_stmt* stmt, const char* action, const std::string& key);
    // The upsert, without the trace line. A file that can no longer be written is left for a
    // copy in memory (once, with one log line), and the write made there.
    bool write(const std::string& key, const std::variant<int, float>& value);
    // True for a failure that no later write to the file will get past (a full disk, a file
    // made read-only), noted in m_lostFile; any other failure is logged (an empty key: the
    // deletion of every key).
    bool failedForGood(int rc, const std::string& error, const std::string& key);
    void playOnFromMemory();
    void reportWrite(const std::string& key, const std::variant<int, float>& value) const;
    // The stored row of a key as last read or written: its value, or none when absent.
    const std::optional<std::variant<int, float>>& known(const std::string& key);
    // Forgets every known row once another connection has committed to the file.
    void forgetIfChangedElsewhere();
    // Runs one statement of transaction control; a failure is logged against `key`.
    bool transaction(const char* sql, const std::string& key);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_getStmt = nullptr;
    sqlite3_stmt* m_setIntStmt = nullptr;
    sqlite3_stmt* m_setFloatStmt = nullptr;
    sqlite3_stmt* m_hasStmt = nullptr;
    sqlite3_stmt* m_deleteAllStmt = nullptr;
    sqlite3_stmt* m_rowsStmt = nullptr;
    sqlite3_stmt* m_dataVersionStmt = nullptr;
    int64_t m_dataVersion = -1;
    int64_t m_checkedFrame = -1;
    std::filesystem::path m_path;
    std::string m_lostFile;  // why the file can no longer be written, until the store leaves it
    bool m_persistent = false;
    bool m_hasFileValues = false;
    std::unordered_map<std::string, std::optional<std::variant<int, float>>> m_known;
};

}  // namespace mg
