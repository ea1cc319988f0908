/*
 * Keeps int and float preferences under string keys in one SQLite table, with rows already read or
 * written cached in m_known. The constructor settles where the values live: in the file, in a new
 * file once an unusable one is moved aside, or in a memory database that may be filled from a file
 * that can be read but not written. getInt and getFloat go through known(), which drops the cache
 * when another connection has committed. Setters go through write(); if the disk fills or the file
 * turns read-only, playOnFromMemory() carries the stored rows into memory and the operation runs
 * again there.
 */
#include "platform/prefs/store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/prefs/file_check.h"
#include "platform/prefs/sqlite.h"

namespace mg {

namespace fs = std::filesystem;

namespace {

using namespace prefsdb;

constexpr const char* GET_SQL = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* SET_FLOAT_SQL =
    "INSERT INTO prefs (key, type, value) VALUES (?1, 'float', ?2)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* HAS_SQL = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* DELETE_ALL_SQL = "DELETE FROM prefs";
// Changes when another connection commits, and only then.
constexpr const char* DATA_VERSION_SQL = "PRAGMA data_version";

const char* IN_MEMORY_NOTE = "using in-memory preferences, nothing will be kept";
const char* NOT_SAVED_NOTE = "progress will not be saved";
const std::string IN_MEMORY = ":memory:";

// SQLITE_STATIC means SQLite keeps a pointer to the key instead of a copy, so the key must outlive
// the step. The binding survives a reset, which is why each run binds its key afresh. Binding to a
// statement that was stepped but not reset fails.
bool bindKey(sqlite3_stmt* stmt, const std::string& key) {
    return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    // No colons or spaces, and names sort by time: one second past midnight ends in T000001Z.
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

// Renames without ever replacing what is at `to`; false with errno set otherwise.
bool renameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL is a file system without RENAME_NOREPLACE, ENOSYS a kernel without renameat2; other
    // errors are real refusals, EEXIST among them.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system cannot do it atomically; checking first is the best left.
    if (pathTaken(to)) {
        // The same errno as the atomic rename gives, so moveAside goes on to its next name either
        // way.
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::string formatPrefFloat(float value) {
    char buf[64];
    // Gives the shortest text that reads back as the same float: 0.1f is "0.1", not the longer
    // digits it would have as a double. to_chars writes no terminator, so the length comes from
    // res.ptr.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string formatPrefValue(const std::variant<int, float>& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    return formatPrefFloat(std::get<float>(value));
}

const char* prefTypeName(const std::variant<int, float>& value) {
    return std::holds_alternative<int>(value) ? "int" : "float";
}

fs::path SqlitePrefsStore::fileIn(const fs::path& dataDir) { return dataDir / FILE_NAME; }

SqlitePrefsStore::SqlitePrefsStore() { openInMemory(); }

SqlitePrefsStore::SqlitePrefsStore(const fs::path& file, Access access) {
    std::error_code ec;
    // Absolute, so that no file name can be taken for an SQLite URI or ":memory:".
    m_path = fs::absolute(file, ec);
    if (ec) m_path = file;
    // A folder that already exists is no error here, and ec is set anew by this call.
    if (m_path.has_parent_path()) fs::create_directories(m_path.parent_path(), ec);
    std::string reason;
    OpenResult result = OpenResult::Failed;
    if (ec) reason = "could not create its folder: " + ec.message();
    else result = open(m_path.string(), reason);
    if (result == OpenResult::Unreadable) {
        // The connection must let go of the file before it is renamed or the store turns to
        // memory.
        close();
        if (access == Access::Look) {
            DebugLog::error("preferences file " + m_path.string() + " is unreadable (" + reason + "); left as it is");
            openInMemory();
            return;
        }
        if (!keepAside(reason)) return;
        // The old file is gone from this path now, so this open creates an empty one.
        result = open(m_path.string(), reason);
    }
    if (result == OpenResult::Ok) {
        m_persistent = true;
        m_hasFileValues = true;
        return;
    }
    close();
    // An empty reason is how playFromCopy learns that the file opened but only for reading.
    playFromCopy(result == OpenResult::ReadOnly ? std::string() : reason, access);
}

bool SqlitePrefsStore::keepAside(const std::string& reason) {
    std::string moveError;
    std::string keptAs = moveAside(m_path, moveError);
    // An empty name means the move failed, possibly after the main file had already moved. The
    // store then uses memory and makes no new file at the old path.
    if (keptAs.empty()) {
        DebugLog::error("preferences file " + m_path.string() + " was unreadable (" + reason +
                        ") and could not be kept aside (" + moveError + "); " + IN_MEMORY_NOTE);
        openInMemory();
        return false;
    }
    DebugLog::warning("preferences file " + m_path.string() + " was unreadable (" + reason + "); kept it as " + keptAs +
                      " and started with defaults");
    return true;
}

void SqlitePrefsStore::playFromCopy(const std::string& writeReason, Access access) {
    // A read-only file or folder, or a full disk: play with what the player has, in memory.
    const std::string file = m_path.string();
    // Values changed in a memory copy would be lost on exit, so with Access::Change the store gets
    // an empty memory database and the file's rows are not loaded.
    if (access == Access::Change) {
        DebugLog::error("preferences file " + file + " cannot be written (" + whyNotWritable(writeReason) + ")");
        openInMemory();
        return;
    }
    std::vector<PrefRow> kept;
    std::string readReason;
    // The rows and messages are gathered before openInMemory, which clears the m_path that
    // whyNotWritable looks at.
    if (!readRowsOnly(file, kept, readReason)) {
        const std::string why = writeReason.empty() ? readReason : writeReason;
        DebugLog::error("could not open preferences file " + file + " (" + why + "); " + IN_MEMORY_NOTE);
        openInMemory();
        return;
    }
    // Only looking, the store has nothing to save.
    if (access == Access::Play) {
        const std::string what =
            writeReason.empty() ? " is read-only" : " cannot be written (" + whyNotWritable(writeReason) + ")";
        DebugLog::error("preferences file " + file + what + "; playing with its " + std::to_string(kept.size()) +
                        " values, " + NOT_SAVED_NOTE);
    }
    openInMemory();
    // write() rather than the setters, so filling the copy leaves no PREF lines in the trace.
    for (const PrefRow& row : kept) write(row.key, row.value);
    // openInMemory cleared this flag; m_persistent stays false, so the store has the file's values
    // without saving to it.
    m_hasFileValues = true;
}

std::string SqlitePrefsStore::whyNotWritable(const std::string& writeReason) const {
    // SQLite says "readonly database" for a folder it cannot make its journal in, too.
    const bool folderReadOnly =
        ::access(m_path.parent_path().c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
    if (folderReadOnly) return "its folder is read-only";
    return writeReason.empty() ? "the file is read-only" : writeReason;
}

SqlitePrefsStore::~SqlitePrefsStore() { close(); }

// Checks the file, connects, sets up the table and prepares the statements. On any result but Ok
// the handle and some statements may still be open, and the caller must close().
SqlitePrefsStore::OpenResult SqlitePrefsStore::open(const std::string& target, std::string& reason) {
    const bool inMemory = target == IN_MEMORY;
    if (!inMemory) {
        // The check has to come before the writing connection below, which would create, recover
        // or convert the file. A memory database has no file to check.
        switch (checkStoreFile(target, reason)) {
            case FileCheck::Ok: break;
            case FileCheck::Unreadable: return OpenResult::Unreadable;
            case FileCheck::Failed: return OpenResult::Failed;
        }
    }
    auto fail = [&](int rc) {
        // The message is read from the connection while it is still open; without a handle only
        // the code's general text is left.
        reason = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        return isCorruption(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    };
    // NOMUTEX leaves out SQLite's own locking, so two threads must not use this connection at the
    // same time.
    int rc = sqlite3_open_v2(target.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(m_db, BUSY_TIMEOUT_MS);

    // A first read opens the file, and tells whether it could be opened for writing.
    rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    // SQLite falls back to a read-only connection when the system refuses writing, and still
    // reports SQLITE_OK; this has to be asked before the statements below try to write.
    if (sqlite3_db_readonly(m_db, "main") == 1) return OpenResult::ReadOnly;

    // A memory database keeps its own journal mode and reports no error, so the same list serves
    // both targets. With WAL, NORMAL skips the sync at each commit: a power cut may lose the
    // latest commits but does not damage the file.
    for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL", SCHEMA}) {
        rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    prepareStatements();
    // CREATE TABLE IF NOT EXISTS accepts any table named prefs. Preparing is what shows missing
    // columns, or a key without the uniqueness that ON CONFLICT needs.
    if (!m_setIntStmt || !m_setFloatStmt || !m_getStmt || !m_hasStmt || !m_deleteAllStmt || !m_rowsStmt ||
        !m_dataVersionStmt) {
        reason = std::string("its prefs table has another layout: ") + sqlite3_errmsg(m_db);
        return OpenResult::Unreadable;
    }
    return OpenResult::Ok;
}

void SqlitePrefsStore::openInMemory() {
    // Drops the old connection with its statements and cache, so anything to be carried over must
    // be read before this call.
    close();
    m_persistent = false;
    m_hasFileValues = false;
    m_path.clear();
    std::string reason;
    if (open(IN_MEMORY, reason) != OpenResult::Ok) {
        // Only an allocation failure gets here; every operation then gives defaults.
        DebugLog::error("could not create in-memory preferences (" + reason + ")");
        close();
    }
}

// Finalizing null does nothing, so this also works after a half-finished open and when called
// twice.
void SqlitePrefsStore::close() {
    for (sqlite3_stmt** stmt :
         {&m_getStmt, &m_setIntStmt, &m_setFloatStmt, &m_hasStmt, &m_deleteAllStmt, &m_rowsStmt, &m_dataVersionStmt}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
    // A negative version makes the next read ask the database again, even within the same frame.
    m_dataVersion = -1;
    m_known.clear();
}

void SqlitePrefsStore::prepareStatements() {
    auto prepare = [&](const char* sql, sqlite3_stmt*& stmt) {
        // A null statement is the mark of failure: open() checks for it, and the operations return
        // early on it.
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) stmt = nullptr;
    };
    prepare(GET_SQL, m_getStmt);
    prepare(SET_INT_SQL, m_setIntStmt);
    prepare(SET_FLOAT_SQL, m_setFloatStmt);
    prepare(HAS_SQL, m_hasStmt);
    prepare(DELETE_ALL_SQL, m_deleteAllStmt);
    prepare(ROWS_SQL, m_rowsStmt);
    prepare(DATA_VERSION_SQL, m_dataVersionStmt);
}

std::string SqlitePrefsStore::moveAside(const fs::path& file, std::string& error) const {
    const std::string base = file.string() + ".corrupt-" + utcStamp();
    // Tries the plain stamped name, then "-1" up to "-999", for files set aside within the same
    // second.
    for (int n = 0; n < 1000; ++n) {
        std::string target = n == 0 ? base : base + "-" + std::to_string(n);
        // The whole family of names must be free, since the journal files are to follow under the
        // same base.
        if (pathTaken(target) || pathTaken(target + "-wal") || pathTaken(target + "-shm") ||
            pathTaken(target + "-journal"))
            continue;
        if (!renameNoReplace(file, target)) {
            // Someone took the name between the check and the rename; the next number may be free.
            if (errno == EEXIST) continue;
            error = std::strerror(errno);
            return {};
        }
        // The journal files go with it: left behind, SQLite would replay the old journal
        // into the fresh file.
        for (const char* sibling : {"-wal", "-shm", "-journal"}) {
            const fs::path from = file.string() + sibling;
            // The suffix stays the same, so SQLite still finds the journal beside the kept file
            // and its last commits are not lost.
            if (pathTaken(from) && !renameNoReplace(from, target + sibling)) {
                error = "kept the file as " + target + " but not its " + sibling + " file: " + std::strerror(errno);
                return {};
            }
        }
        return target;
    }
    error = "no free name beside it";
    return {};
}

// After success the statement is left on its row for the caller to read and then reset; after a
// failure it is already reset here.
bool SqlitePrefsStore::step(sqlite3_stmt* stmt, const char* action, const std::string& key) {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    DebugLog::error(std::string("could not ") + action + (key.empty() ? " every preference" : " preference " + key) +
                    " (" + sqlite3_errmsg(m_db) + ")");
    sqlite3_reset(stmt);
    return false;
}

bool SqlitePrefsStore::write(const std::string& key, const std::variant<int, float>& value) {
    sqlite3_stmt* stmt = std::holds_alternative<int>(value) ? m_setIntStmt : m_setFloatStmt;
    if (!stmt || !bindKey(stmt, key)) return false;
    if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(stmt, 2, *i);
    else sqlite3_bind_double(stmt, 2, static_cast<double>(std::get<float>(value)));
    const int rc = sqlite3_step(stmt);
    // The message is copied first, because later calls on the connection can replace it.
    const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(m_db);
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) {
        // SQLite's data version does not move for this connection's own commits, so the cache must
        // be brought up to date here.
        m_known[key] = value;
        return true;
    }
    // After a failed write the file's row is uncertain; forget it so the next read asks.
    m_known.erase(key);
    if (!failedForGood(rc, error, key)) return false;
    // Inside a transaction the caller rolls back first, then plays on.
    if (!sqlite3_get_autocommit(m_db)) return false;
    playOnFromMemory();
    // Goes round once at most: the store is no longer persistent, so failedForGood now returns
    // false.
    return write(key, value);
}

// True means the file can take no more writes and the caller should move to memory; the reason
// then waits in m_lostFile and is logged by playOnFromMemory. Other failures, such as a busy
// database, are logged here and the file stays in use.
bool SqlitePrefsStore::failedForGood(int rc, const std::string& error, const std::string& key) {
    // Extended codes count too: 1032 (SQLITE_READONLY_DBMOVED) & 0xff is 8, SQLITE_READONLY.
    const int primary = rc & 0xff;
    if (m_persistent && (primary == SQLITE_FULL || primary == SQLITE_READONLY)) {
        m_lostFile = error;
        return true;
    }
    const std::string what = key.empty() ? std::string("delete every preference") : "store preference " + key;
    DebugLog::error("could not " + what + " (" + error + ")");
    return false;
}

void SqlitePrefsStore::playOnFromMemory() {
    // The disk filled up (or the file was made read-only) while playing: what is stored is
    // still the player's, and the game goes on with it from memory.
    std::vector<PrefRow> kept = m_rowsStmt ? readRows(m_rowsStmt) : std::vector<PrefRow>{};
    DebugLog::error("preferences file " + m_path.string() + " can no longer be written (" + m_lostFile +
                    "); playing on with its " + std::to_string(kept.size()) + " values, " + NOT_SAVED_NOTE);
    openInMemory();
    for (const PrefRow& row : kept) write(row.key, row.value);
    m_hasFileValues = true;
    // updateInt takes a non-empty m_lostFile as the order to move to memory, so it must not
    // outlast the move.
    m_lostFile.clear();
}

void SqlitePrefsStore::reportWrite(const std::string& key, const std::variant<int, float>& value) const {
    if (Trace::enabled()) Trace::write("PREF " + key + " " + formatPrefValue(value));
}

void SqlitePrefsStore::forgetIfChangedElsewhere() {
    if (!m_dataVersionStmt) return;
    // In a running game the file is asked once a frame, which keeps the score card's many
    // reads a frame as cheap as memory; without a frame clock it is asked every time.
    const bool framed = services().clock != nullptr;
    // The version test matters after close() or a failed check, both of which leave -1: the
    // database is then asked again in the same frame.
    if (framed && Clock::frameCount() == m_checkedFrame && m_dataVersion >= 0) return;
    m_checkedFrame = Clock::frameCount();
    int64_t version = -1;
    if (sqlite3_step(m_dataVersionStmt) == SQLITE_ROW) version = sqlite3_column_int64(m_dataVersionStmt, 0);
    sqlite3_reset(m_dataVersionStmt);
    // An unanswered check counts as a change: reading again costs less than a stale value.
    if (version != m_dataVersion || version < 0) m_known.clear();
    m_dataVersion = version;
}

// The cached row for a key, read from the database on a miss. An empty optional means no row, or
// one whose type and value do not fit, and is cached as well, so a missing key is not looked up
// again and again. The reference points into m_known and must be used before the cache changes.
const std::optional<std::variant<int, float>>& SqlitePrefsStore::known(const std::string& key) {
    // A read that failed is not remembered: the next one asks the file again.
    static const std::optional<std::variant<int, float>> none;
    forgetIfChangedElsewhere();
    if (auto it = m_known.find(key); it != m_known.end()) return it->second;
    if (!m_getStmt || !bindKey(m_getStmt, key)) return none;
    std::optional<std::variant<int, float>> row;
    bool ok = step(m_getStmt, "read", key);
    // The step succeeds for a missing key too; a column count of 0 tells that there is no row.
    if (ok && sqlite3_data_count(m_getStmt) > 0) {
        int i = 0;
        float f = 0;
        if (readIntValue(m_getStmt, 0, i)) row = i;
        else if (readFloatValue(m_getStmt, 0, f)) row = f;
    }
    sqlite3_reset(m_getStmt);
    if (!ok) return none;
    return m_known[key] = row;
}

int SqlitePrefsStore::getInt(const std::string& key, int defaultValue) {
    const auto& row = known(key);
    // No conversion between types: a key stored as a float gives the int default, and the other
    // way round in getFloat.
    const int* value = row ? std::get_if<int>(&*row) : nullptr;
    return value ? *value : defaultValue;
}

float SqlitePrefsStore::getFloat(const std::string& key, float defaultValue) {
    const auto& row = known(key);
    const float* value = row ? std::get_if<float>(&*row) : nullptr;
    return value ? *value : defaultValue;
}

void SqlitePrefsStore::setInt(const std::string& key, int value) {
    if (write(key, value)) reportWrite(key, value);
}

void SqlitePrefsStore::setFloat(const std::string& key, float value) {
    // SQLite turns NaN into NULL, which the NOT NULL value column would refuse.
    if (std::isnan(value)) {
        DebugLog::warning("preference " + key + " was not stored: the value is not a number");
        return;
    }
    if (write(key, value)) reportWrite(key, value);
}

// Runs BEGIN or COMMIT. After false, a filled m_lostFile tells the caller to move to memory; if it
// is empty, the failure has been logged, or there is no connection.
bool SqlitePrefsStore::transaction(const char* sql, const std::string& key) {
    if (!m_db) return false;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    failedForGood(rc, sqlite3_errmsg(m_db), key);
    return false;
}

// Reads, changes and writes one value under a single lock. Gives nullopt when change declines or
// the write fails. The change function may be called a second time if the file is lost midway, so
// it should depend on its argument alone.
std::optional<int> SqlitePrefsStore::updateInt(const std::string& key, int defaultValue,
                                               const std::function<std::optional<int>(int)>& change) {
    // IMMEDIATE takes the write lock before the read, so no other writer comes in between.
    if (!transaction("BEGIN IMMEDIATE", key)) {
        if (m_lostFile.empty()) return std::nullopt;
        playOnFromMemory();
        return updateInt(key, defaultValue, change);
    }
    // The cached value may date from earlier in the frame; dropping it makes getInt read under the
    // lock.
    m_known.erase(key);
    std::optional<int> next = change(getInt(key, defaultValue));
    if (next && !write(key, *next)) next.reset();
    if (!next || !transaction("COMMIT", key)) {
        // Also ends the transaction when change declined. It must precede playOnFromMemory, so
        // that the copy holds the last committed rows.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        // A failed commit leaves the row as it was before; ask the file next time.
        m_known.erase(key);
        if (m_lostFile.empty()) return std::nullopt;
        playOnFromMemory();
        // Starts over on the memory copy. With 3 stored and a change that adds 1, a COMMIT on a
        // full disk is rolled back to 3, and the second run gives 4, not 5.
        return updateInt(key, defaultValue, change);
    }
    // Traced after the commit, so a value that was rolled back does not show up.
    reportWrite(key, *next);
    return next;
}

// Asks the database and not the cache, and is true for any row with this key, even one that getInt
// and getFloat answer with their defaults.
bool SqlitePrefsStore::hasKey(const std::string& key) {
    if (!m_hasStmt || !bindKey(m_hasStmt, key)) return false;
    bool found = step(m_hasStmt, "read", key) && sqlite3_data_count(m_hasStmt) > 0;
    sqlite3_reset(m_hasStmt);
    return found;
}

void SqlitePrefsStore::deleteAll() {
    if (!m_deleteAllStmt) return;
    const int rc = sqlite3_step(m_deleteAllStmt);
    const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(m_db);
    sqlite3_reset(m_deleteAllStmt);
    // Cleared after a failure as well, so the next reads show what the database really holds.
    m_known.clear();
    if (rc == SQLITE_DONE || !failedForGood(rc, error, {})) return;
    playOnFromMemory();
    // Empties the memory copy just made. The store is no longer persistent, so a failure here is
    // logged and does not repeat the move.
    deleteAll();
}

std::vector<PrefRow> SqlitePrefsStore::rows() {
    // Without an open database there are no rows, the same answer as for an empty table.
    if (!m_rowsStmt) return {};
    return readRows(m_rowsStmt);
}

}  // namespace mg
