// What the preferences store is built of on SQLite: the table and its statements, handles that
// close themselves, and the readers of a stored row. Shared by the store and its file check.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/prefs/store.h"

namespace mg::prefsdb {

inline constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float')),"
    " value NOT NULL"
    ")";
inline constexpr const char* SET_INT_SQL =
    "INSERT INTO prefs (key, type, value) VALUES (?1, 'int', ?2)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
inline constexpr const char* ROWS_SQL = "SELECT key, type, value FROM prefs ORDER BY key";

// Another process (a second game, `minigolf prefs`) may hold the lock briefly.
inline constexpr int BUSY_TIMEOUT_MS = 2000;

// Only these mean the bytes themselves are bad; anything else (busy, I/O, permissions) is a
// passing trouble that must not get the user's file moved away.
bool isCorruption(int rc);

// One open database, closed when it goes.
class Connection {
public:
    Connection() = default;
    ~Connection() { close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens `file` with `flags` and the busy timeout; SQLITE_OK or the error.
    int open(const std::string& file, int flags);
    void close();
    sqlite3* get() const { return m_db; }
    // SQLite's words for the last failure, or for `rc` when nothing was opened.
    std::string error(int rc) const;

private:
    sqlite3* m_db = nullptr;
};

// One prepared statement, finalized when it goes.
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

std::string columnText(sqlite3_stmt* stmt, int column);
// The value of the current row when its declared type (in `typeColumn`, the value after it) is
// the one asked for and the value fits it; a hand-edited file may hold anything there.
bool readIntValue(sqlite3_stmt* stmt, int typeColumn, int& out);
bool readFloatValue(sqlite3_stmt* stmt, int typeColumn, float& out);
// Every row a ROWS_SQL statement gives, skipping rows of no known type; resets it.
std::vector<PrefRow> readRows(sqlite3_stmt* stmt);

}  // namespace mg::prefsdb
