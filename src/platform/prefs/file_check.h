// Looking at a preferences file without changing it: whether the store can use it, and its
// rows when it can only be read (a read-only file or folder, a full disk).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/store.h"

namespace mg::prefsdb {

enum class FileCheck { Ok, Unreadable, Failed };

// Ok for a usable file (or none, or an empty one: nothing to lose); Unreadable when its bytes
// are not a preferences store; Failed for a passing trouble (busy, I/O, permissions). The
// reason is set when it is not Ok. A hot journal left by a killed writer is rolled back first,
// as SQLite would.
FileCheck checkStoreFile(const std::string& file, std::string& reason);

// Every row of the file, read on a connection that writes nothing; when not even the journal
// index beside it can be made, the file is read as it stands (a journal it has is not seen).
// False with the reason when it cannot be read.
bool readRowsOnly(const std::string& file, std::vector<PrefRow>& rows, std::string& reason);

// Anything at all at `p`, a dangling link included.
bool pathTaken(const std::filesystem::path& p);

}  // namespace mg::prefsdb
