// Where the game keeps its preferences, log and screenshots when no --data-dir is given.
#pragma once

#include <string>

namespace mg {

// $XDG_DATA_HOME/minigolf when that variable holds an absolute path (a relative one is
// ignored, as the XDG base directory rules say), else <home>/.local/share/minigolf, where home
// is $HOME when it is an absolute path, else the account's home folder from the password
// database. Empty, with the reason, when there is no home folder at all: the data never land
// in whatever folder the game was started from.
std::string defaultDataDir(std::string& why);
// The player's own game controller mappings (SDL's gamecontrollerdb.txt format):
// $XDG_CONFIG_HOME/minigolf/gamecontrollerdb.txt when that is absolute, else
// ~/.config/minigolf/gamecontrollerdb.txt; "" with no home folder.
std::string controllerMappingFile();

}  // namespace mg
