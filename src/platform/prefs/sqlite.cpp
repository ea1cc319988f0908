/*
 * Turns raw SQLite results into checked values: error codes are sorted into damage or passing
 * trouble, and stored columns become text, int or float only when type and range allow. readRows
 * builds on the column readers and leaves its statement ready to run again.
 */
#include "platform/prefs/sqlite.h"

#include <climits>

namespace mg::prefsdb {

bool isCorruption(int rc) {
    // The low byte of an extended code is its primary code: 779 (SQLITE_CORRUPT_INDEX) & 0xff is
    // 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

int Connection::open(const std::string& file, int flags) {
    close();
    int rc = sqlite3_open_v2(file.c_str(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) sqlite3_busy_timeout(m_db, BUSY_TIMEOUT_MS);
    return rc;
}

void Connection::close() {
    // A failed open still leaves a handle to close.
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

std::string Connection::error(int rc) const { return m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc); }

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = sqlite3_column_text(stmt, column);
    // The byte count keeps text with an embedded NUL whole; SQL NULL becomes an empty string.
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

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
    // A whole number such as 2 may be stored as an integer, so both numeric kinds are taken.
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
    // Without the reset the statement would keep its read lock on an unfinished read.
    sqlite3_reset(stmt);
    return rows;
}

}  // namespace mg::prefsdb
