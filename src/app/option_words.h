// Command-line conventions beside the options themselves: "--name=value" as well as
// "--name value", the nearest known option for a mistyped one, and the program's version.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mg {

extern const char* const VERSION_TEXT;

// "--name=value" parted into "--name" and "value"; any other word as it is, with no value.
std::pair<std::string, std::optional<std::string>> splitOptionWord(const std::string& word);

// The known option closest to `unknown` by edits (a letter added, dropped or changed), when
// it is close enough to be a slip; none for a word longer than any option could be, so the
// cost stays bounded by the word's length.
std::optional<std::string> nearestOption(const std::string& unknown, const std::vector<std::string>& known);

}  // namespace mg
