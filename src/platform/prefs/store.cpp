#include "platform/prefs/store.h"

#include <fcntl.h>
#include <sqlite3.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

namespace mg {

namespace fs = std::filesystem;

namespace {

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float')),"
    " value NOT NULL"
    ")";

constexpr const char* GET_SQL = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* SET_INT_SQL =
    "INSERT INTO prefs (key, type, value) VALUES (?1, 'int', ?2)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* SET_FLOAT_SQL =
    "INSERT INTO prefs (key, type, value) VALUES (?1, 'float', ?2)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* HAS_SQL = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* DELETE_ALL_SQL = "DELETE FROM prefs";
constexpr const char* ROWS_SQL = "SELECT key, type, value FROM prefs ORDER BY key";
// Changes when another connection commits, and only then.
constexpr const char* DATA_VERSION_SQL = "PRAGMA data_version";

const char* IN_MEMORY_NOTE = "using in-memory preferences, nothing will be kept";
const std::string IN_MEMORY = ":memory:";
// Another process (`minigolf prefs` beside a running game) may hold the lock briefly.
constexpr int BUSY_TIMEOUT_MS = 2000;

// Only these mean the bytes themselves are bad; anything else (busy, I/O, permissions) is a
// passing trouble that must not get the user's file moved away.
bool isCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool bindKey(sqlite3_stmt* stmt, const std::string& key) {
    return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = sqlite3_column_text(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

// The value of the current row when its declared type is the one asked for and the value fits
// it; a hand-edited file may hold anything in the value column.
bool readIntValue(sqlite3_stmt* stmt, int typeColumn, int& out) {
    if (columnText(stmt, typeColumn) != "int" || sqlite3_column_type(stmt, typeColumn + 1) != SQLITE_INTEGER)
        return false;
    sqlite3_int64 v = sqlite3_column_int64(stmt, typeColumn + 1);
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool readFloatValue(sqlite3_stmt* stmt, int typeColumn, float& out) {
    int t = sqlite3_column_type(stmt, typeColumn + 1);
    if (columnText(stmt, typeColumn) != "float" || (t != SQLITE_FLOAT && t != SQLITE_INTEGER)) return false;
    out = static_cast<float>(sqlite3_column_double(stmt, typeColumn + 1));
    return true;
}

std::vector<PrefRow> readRows(sqlite3_stmt* stmt) {
    std::vector<PrefRow> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        PrefRow row{columnText(stmt, 0), 0};
        int i = 0;
        float f = 0;
        if (readIntValue(stmt, 1, i)) row.value = i;
        else if (readFloatValue(stmt, 1, f)) row.value = f;
        else continue;
        rows.push_back(std::move(row));
    }
    sqlite3_reset(stmt);
    return rows;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

// Anything at all at `p`, a dangling link included.
bool pathTaken(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Renames without ever replacing what is at `to`; false with errno set otherwise.
bool renameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system cannot do it atomically; checking first is the best left.
    if (pathTaken(to)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Opens the file for writing and reads it, which rolls back a hot journal beside it.
bool rollBackHotJournal(const std::string& file, std::string& reason) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) reason = std::string("could not roll back its journal: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    return rc == SQLITE_OK;
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int prepareResult() const { return m_rc; }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc;
};

}  // namespace

std::string formatPrefFloat(float value) {
    char buf[64];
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
    if (m_path.has_parent_path()) fs::create_directories(m_path.parent_path(), ec);
    if (ec) {
        DebugLog::error("could not create the preferences folder " + m_path.parent_path().string() + " (" +
                        ec.message() + "); " + IN_MEMORY_NOTE);
        openInMemory();
        return;
    }

    std::string reason;
    OpenResult result = open(m_path.string(), reason);
    if (result == OpenResult::Unreadable && access == Access::Look) {
        close();
        DebugLog::error("preferences file " + m_path.string() + " is unreadable (" + reason + "); left as it is");
        openInMemory();
        return;
    }
    if (result == OpenResult::Unreadable) {
        close();
        std::string moveError;
        std::string keptAs = moveAside(m_path, moveError);
        if (keptAs.empty()) {
            DebugLog::error("preferences file " + m_path.string() + " was unreadable (" + reason +
                            ") and could not be kept aside (" + moveError + "); " + IN_MEMORY_NOTE);
            openInMemory();
            return;
        }
        DebugLog::warning("preferences file " + m_path.string() + " was unreadable (" + reason + "); kept it as " +
                          keptAs + " and started with defaults");
        result = open(m_path.string(), reason);
    }
    if (result == OpenResult::ReadOnly) {
        // Play with what the user has, even though changes cannot be kept.
        std::vector<PrefRow> kept;
        if (Statement read(m_db, ROWS_SQL); read.prepareResult() == SQLITE_OK) kept = readRows(read.get());
        DebugLog::error("preferences file " + m_path.string() + " is read-only; playing with its " +
                        std::to_string(kept.size()) + " values, changes will not be kept");
        openInMemory();
        for (const PrefRow& row : kept) write(row.key, row.value);
        m_hasFileValues = true;
        return;
    }
    if (result != OpenResult::Ok) {
        close();
        DebugLog::error("could not open preferences file " + m_path.string() + " (" + reason + "); " +
                        IN_MEMORY_NOTE);
        openInMemory();
        return;
    }
    m_persistent = true;
    m_hasFileValues = true;
}

SqlitePrefsStore::~SqlitePrefsStore() { close(); }

SqlitePrefsStore::OpenResult SqlitePrefsStore::checkFile(const std::string& file, std::string& reason, bool rolledBack) {
    // The header is looked at before SQLite opens the file: SQLite deletes the journal beside a
    // file shorter than one page, and that journal may be all the player has left.
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec || size == 0) return OpenResult::Ok;  // nothing there yet (or nothing to lose)
    unsigned char header[100] = {};
    if (std::FILE* in = std::fopen(file.c_str(), "rb")) {
        size_t got = std::fread(header, 1, sizeof header, in);
        std::fclose(in);
        if (got < sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0) {
            reason = "not a database file";
            return OpenResult::Unreadable;
        }
    } else {
        reason = std::strerror(errno);
        return OpenResult::Failed;
    }
    unsigned pageSize = (unsigned{header[16]} << 8) | header[17];
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) {
        reason = "not a database file";
        return OpenResult::Unreadable;
    }
    if (size < pageSize) {
        reason = "the file is cut short";
        return OpenResult::Unreadable;
    }

    // Checked on a read-only connection, so that a file about to be kept aside is kept exactly
    // as it was (a writing connection would switch its journal or fold the journal into it).
    sqlite3* db = nullptr;
    auto fail = [&](int rc) {
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return isCorruption(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    };
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    bool hotJournal = false;
    {
        // Cheap on a file this small, and it reads every page: a truncated or damaged file is
        // caught here rather than on some later write.
        Statement check(db, "PRAGMA quick_check(1)");
        rc = check.prepareResult() == SQLITE_OK ? sqlite3_step(check.get()) : check.prepareResult();
        // A writer killed inside a transaction leaves a hot journal, which only a writing
        // connection may roll back; a reader is refused with "readonly".
        hotJournal = rc != SQLITE_ROW && (rc & 0xff) == SQLITE_READONLY && !rolledBack && pathTaken(file + "-journal");
        if (!hotJournal) {
            if (rc != SQLITE_ROW) return fail(rc);
            if (std::string verdict = columnText(check.get(), 0); verdict != "ok") {
                reason = "integrity check failed: " + verdict;
                sqlite3_close_v2(db);
                return OpenResult::Unreadable;
            }
        }
    }
    if (hotJournal) {
        // Rolling it back is how SQLite recovers the last committed state; then the file is
        // looked at again as it now is.
        sqlite3_close_v2(db);
        if (!rollBackHotJournal(file, reason)) return OpenResult::Failed;
        return checkFile(file, reason, true);
    }
    bool hasTable = false, hasKeyColumn = false, hasTypeColumn = false, hasValueColumn = false;
    {
        Statement columns(db, "SELECT name FROM pragma_table_info('prefs')");
        if (columns.prepareResult() != SQLITE_OK) return fail(columns.prepareResult());
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
            std::string name = columnText(columns.get(), 0);
            hasTable = true;
            hasKeyColumn |= name == "key";
            hasTypeColumn |= name == "type";
            hasValueColumn |= name == "value";
        }
        if (rc != SQLITE_DONE) return fail(rc);
    }
    if (hasTable && (!hasKeyColumn || !hasTypeColumn || !hasValueColumn)) {
        reason = "its prefs table has other columns";
        sqlite3_close_v2(db);
        return OpenResult::Unreadable;
    }
    if (hasTable) {
        // The columns are there; the upsert also needs the key to be the table's key.
        Statement upsert(db, SET_INT_SQL);
        if (upsert.prepareResult() != SQLITE_OK) {
            reason = std::string("its prefs table has another layout: ") + sqlite3_errmsg(db);
            sqlite3_close_v2(db);
            return OpenResult::Unreadable;
        }
    }
    sqlite3_close_v2(db);
    return OpenResult::Ok;
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::open(const std::string& target, std::string& reason) {
    const bool inMemory = target == IN_MEMORY;
    if (!inMemory) {
        if (OpenResult checked = checkFile(target, reason); checked != OpenResult::Ok) return checked;
    }
    auto fail = [&](int rc) {
        reason = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        return isCorruption(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    };
    int rc = sqlite3_open_v2(target.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(m_db, BUSY_TIMEOUT_MS);

    // A first read opens the file, and tells whether it could be opened for writing.
    rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (sqlite3_db_readonly(m_db, "main") == 1) return OpenResult::ReadOnly;

    for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL", SCHEMA}) {
        rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    prepareStatements();
    if (!m_setIntStmt || !m_setFloatStmt || !m_getStmt || !m_hasStmt || !m_deleteAllStmt || !m_rowsStmt ||
        !m_dataVersionStmt) {
        reason = std::string("its prefs table has another layout: ") + sqlite3_errmsg(m_db);
        return OpenResult::Unreadable;
    }
    return OpenResult::Ok;
}

void SqlitePrefsStore::openInMemory() {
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

void SqlitePrefsStore::close() {
    for (sqlite3_stmt** stmt :
         {&m_getStmt, &m_setIntStmt, &m_setFloatStmt, &m_hasStmt, &m_deleteAllStmt, &m_rowsStmt, &m_dataVersionStmt}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_dataVersion = -1;
    m_known.clear();
}

void SqlitePrefsStore::prepareStatements() {
    auto prepare = [&](const char* sql, sqlite3_stmt*& stmt) {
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
    for (int n = 0; n < 1000; ++n) {
        const std::string target = n == 0 ? base : base + "-" + std::to_string(n);
        if (pathTaken(target) || pathTaken(target + "-wal") || pathTaken(target + "-shm") ||
            pathTaken(target + "-journal"))
            continue;
        if (!renameNoReplace(file, target)) {
            if (errno == EEXIST) continue;
            error = std::strerror(errno);
            return {};
        }
        // The journal files go with it: left behind, SQLite would replay the old journal
        // into the fresh file.
        for (const char* sibling : {"-wal", "-shm", "-journal"}) {
            const fs::path from = file.string() + sibling;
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
    bool stored = step(stmt, "store", key);
    sqlite3_reset(stmt);
    // After a failed write the file's row is uncertain; forget it so the next read asks.
    if (stored) m_known[key] = value;
    else m_known.erase(key);
    return stored;
}

void SqlitePrefsStore::reportWrite(const std::string& key, const std::variant<int, float>& value) const {
    if (Trace::enabled()) Trace::write("PREF " + key + " " + formatPrefValue(value));
}

void SqlitePrefsStore::forgetIfChangedElsewhere() {
    if (!m_dataVersionStmt) return;
    // In a running game the file is asked once a frame, which keeps the score card's many
    // reads a frame as cheap as memory; without a frame clock it is asked every time.
    const bool framed = services().clock != nullptr;
    if (framed && Clock::frameCount() == m_checkedFrame && m_dataVersion >= 0) return;
    m_checkedFrame = Clock::frameCount();
    int64_t version = -1;
    if (sqlite3_step(m_dataVersionStmt) == SQLITE_ROW) version = sqlite3_column_int64(m_dataVersionStmt, 0);
    sqlite3_reset(m_dataVersionStmt);
    // An unanswered check counts as a change: reading again costs less than a stale value.
    if (version != m_dataVersion || version < 0) m_known.clear();
    m_dataVersion = version;
}

const std::optional<std::variant<int, float>>& SqlitePrefsStore::known(const std::string& key) {
    // A read that failed is not remembered: the next one asks the file again.
    static const std::optional<std::variant<int, float>> none;
    forgetIfChangedElsewhere();
    if (auto it = m_known.find(key); it != m_known.end()) return it->second;
    if (!m_getStmt || !bindKey(m_getStmt, key)) return none;
    std::optional<std::variant<int, float>> row;
    bool ok = step(m_getStmt, "read", key);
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
    if (std::isnan(value)) {
        DebugLog::warning("preference " + key + " was not stored: the value is not a number");
        return;
    }
    if (write(key, value)) reportWrite(key, value);
}

bool SqlitePrefsStore::transaction(const char* sql, const std::string& key) {
    if (!m_db) return false;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    DebugLog::error("could not store preference " + key + " (" + sqlite3_errmsg(m_db) + ")");
    return false;
}

std::optional<int> SqlitePrefsStore::updateInt(const std::string& key, int defaultValue,
                                               const std::function<std::optional<int>(int)>& change) {
    // IMMEDIATE takes the write lock before the read, so no other writer comes in between.
    if (!transaction("BEGIN IMMEDIATE", key)) return std::nullopt;
    m_known.erase(key);
    std::optional<int> next = change(getInt(key, defaultValue));
    if (next && !write(key, *next)) next.reset();
    if (!next || !transaction("COMMIT", key)) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        // A failed commit leaves the row as it was before; ask the file next time.
        m_known.erase(key);
        return std::nullopt;
    }
    reportWrite(key, *next);
    return next;
}

bool SqlitePrefsStore::hasKey(const std::string& key) {
    if (!m_hasStmt || !bindKey(m_hasStmt, key)) return false;
    bool found = step(m_hasStmt, "read", key) && sqlite3_data_count(m_hasStmt) > 0;
    sqlite3_reset(m_hasStmt);
    return found;
}

void SqlitePrefsStore::deleteAll() {
    if (!m_deleteAllStmt) return;
    step(m_deleteAllStmt, "delete", {});
    sqlite3_reset(m_deleteAllStmt);
    m_known.clear();
}

std::vector<PrefRow> SqlitePrefsStore::rows() {
    if (!m_rowsStmt) return {};
    return readRows(m_rowsStmt);
}

}  // namespace mg
