// `minigolf [--data-dir DIR] prefs list|get KEY|set KEY int|float VALUE|delete-all`: reads and
// edits the preferences store of a data folder.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// `args` are the words after "prefs". Returns the exit status: 0 done, 1 the key is not set or
// the store could not be written, 2 bad usage (with one line on `err`). The store's own log
// lines (a file kept aside, a failed write) go to `err` while the command runs.
namespace mg {

int runPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                    std::ostream& err);

}  // namespace mg
