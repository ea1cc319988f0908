// Every key the game keeps in the preferences store, with its type and the default its
// readers pass. The accessors below (and the classes that own the other keys) read with these
// same defaults; `minigolf prefs` uses the table to refuse a value of the wrong type.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class PrefValueType { Int, Float };

struct PrefKey {
    std::string_view name;               // the key, or the prefix of a numbered key
    PrefValueType type;
    std::optional<double> defaultValue;  // empty when nothing reads the key
    bool numbered = false;               // followed by a number: "GolfTotalHole7"
};

// The whole table, in the order of the game's documentation.
std::span<const PrefKey> knownPrefKeys();

// The entry for `key`; a numbered key matches its prefix followed by a plain decimal number
// (no sign, no leading zero). Null for keys the game does not name (caller-given ones).
const PrefKey* findPrefKey(std::string_view key);

// A key made of a fixed prefix and a number in plain decimal: ("GolfTotalHole", 7) gives
// "GolfTotalHole7".
std::string numberedKey(std::string_view prefix, int number);
