#include "platform/prefs/file_check.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>

#include "platform/prefs/sqlite.h"

namespace mg::prefsdb {

namespace fs = std::filesystem;

namespace {

constexpr size_t HEADER_SIZE = 100;
constexpr const char* NOT_A_DATABASE = "not a database file";

FileCheck failure(const Connection& db, int rc, std::string& reason) {
    reason = db.error(rc);
    return isCorruption(rc) ? FileCheck::Unreadable : FileCheck::Failed;
}

// The header is looked at before SQLite opens the file: SQLite deletes the journal beside a
// file shorter than one page, and that journal may be all the player has left. `present` is
// false for a missing or empty file.
FileCheck checkHeader(const std::string& file, bool& present, std::string& reason) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    present = !ec && size > 0;
    if (!present) return FileCheck::Ok;
    unsigned char header[HEADER_SIZE] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        reason = std::strerror(errno);
        return FileCheck::Failed;
    }
    in.read(reinterpret_cast<char*>(header), HEADER_SIZE);
    if (static_cast<size_t>(in.gcount()) < HEADER_SIZE || std::memcmp(header, "SQLite format 3", 16) != 0) {
        reason = NOT_A_DATABASE;
        return FileCheck::Unreadable;
    }
    unsigned pageSize = (unsigned{header[16]} << 8) | header[17];
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) {
        reason = NOT_A_DATABASE;
        return FileCheck::Unreadable;
    }
    if (size < pageSize) {
        reason = "the file is cut short";
        return FileCheck::Unreadable;
    }
    return FileCheck::Ok;
}

// Cheap on a file this small, and it reads every page: a truncated or damaged file is caught
// here rather than on some later write. A writer killed inside a transaction leaves a hot
// journal, which only a writing connection may roll back: a reader is refused with "readonly",
// which sets `hotJournal` when the journal is there and may be rolled back.
FileCheck quickCheck(const Connection& db, const std::string& file, bool mayRollBack, bool& hotJournal,
                     std::string& reason) {
    Statement check(db.get(), "PRAGMA quick_check(1)");
    int rc = check.prepareResult() == SQLITE_OK ? sqlite3_step(check.get()) : check.prepareResult();
    hotJournal = rc != SQLITE_ROW && (rc & 0xff) == SQLITE_READONLY && mayRollBack && pathTaken(file + "-journal");
    if (hotJournal) return FileCheck::Ok;
    if (rc != SQLITE_ROW) return failure(db, rc, reason);
    if (std::string verdict = columnText(check.get(), 0); verdict != "ok") {
        reason = "integrity check failed: " + verdict;
        return FileCheck::Unreadable;
    }
    return FileCheck::Ok;
}

// The prefs table, when there is one, has our columns and the key as its key.
FileCheck checkLayout(const Connection& db, std::string& reason) {
    bool hasTable = false, hasKeyColumn = false, hasTypeColumn = false, hasValueColumn = false;
    Statement columns(db.get(), "SELECT name FROM pragma_table_info('prefs')");
    if (columns.prepareResult() != SQLITE_OK) return failure(db, columns.prepareResult(), reason);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        std::string name = columnText(columns.get(), 0);
        hasTable = true;
        hasKeyColumn |= name == "key";
        hasTypeColumn |= name == "type";
        hasValueColumn |= name == "value";
    }
    if (rc != SQLITE_DONE) return failure(db, rc, reason);
    if (!hasTable) return FileCheck::Ok;
    if (!hasKeyColumn || !hasTypeColumn || !hasValueColumn) {
        reason = "its prefs table has other columns";
        return FileCheck::Unreadable;
    }
    // The columns are there; the upsert also needs the key to be the table's key.
    if (Statement upsert(db.get(), SET_INT_SQL); upsert.prepareResult() != SQLITE_OK) {
        reason = std::string("its prefs table has another layout: ") + sqlite3_errmsg(db.get());
        return FileCheck::Unreadable;
    }
    return FileCheck::Ok;
}

// Checked on a read-only connection, so that a file about to be kept aside is kept exactly as
// it was (a writing connection would switch its journal or fold the journal into it).
FileCheck checkContents(const std::string& file, bool mayRollBack, bool& hotJournal, std::string& reason) {
    hotJournal = false;
    Connection db;
    if (int rc = db.open(file, SQLITE_OPEN_READONLY); rc != SQLITE_OK) return failure(db, rc, reason);
    if (FileCheck checked = quickCheck(db, file, mayRollBack, hotJournal, reason);
        checked != FileCheck::Ok || hotJournal)
        return checked;
    return checkLayout(db, reason);
}

// Opens the file for writing and reads it, which rolls back a hot journal beside it.
bool rollBackHotJournal(const std::string& file, std::string& reason) {
    Connection db;
    int rc = db.open(file, SQLITE_OPEN_READWRITE);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db.get(), "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) reason = "could not roll back its journal: " + db.error(rc);
    return rc == SQLITE_OK;
}

// The file as an SQLite URI that reads it as it stands: no lock, no journal, nothing made
// beside it. Every byte of the path but the plainest is percent-encoded, so no name can add
// parameters of its own.
std::string immutableUri(const std::string& file) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos;
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 15];
        }
    }
    return uri + "?immutable=1";
}

bool readRowsWith(const std::string& name, int flags, std::vector<PrefRow>& rows, std::string& reason) {
    Connection db;
    int rc = db.open(name, SQLITE_OPEN_READONLY | flags);
    if (rc != SQLITE_OK) {
        reason = db.error(rc);
        return false;
    }
    Statement read(db.get(), ROWS_SQL);
    if (read.prepareResult() != SQLITE_OK) {
        reason = db.error(read.prepareResult());
        return false;
    }
    rows = readRows(read.get());
    return true;
}

}  // namespace

bool pathTaken(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

FileCheck checkStoreFile(const std::string& file, std::string& reason) {
    bool present = false;
    if (FileCheck header = checkHeader(file, present, reason); header != FileCheck::Ok || !present) return header;
    bool hotJournal = false;
    FileCheck checked = checkContents(file, true, hotJournal, reason);
    if (!hotJournal) return checked;
    // Rolling it back is how SQLite recovers the last committed state; then the file is looked
    // at again as it now is.
    if (!rollBackHotJournal(file, reason)) return FileCheck::Failed;
    return checkContents(file, false, hotJournal, reason);
}

bool readRowsOnly(const std::string& file, std::vector<PrefRow>& rows, std::string& reason) {
    if (!pathTaken(file)) {
        reason = "there is no such file";
        return false;
    }
    if (readRowsWith(file, 0, rows, reason)) return true;
    std::string immutableReason;
    if (readRowsWith(immutableUri(file), SQLITE_OPEN_URI, rows, immutableReason)) return true;
    return false;
}

}  // namespace mg::prefsdb
