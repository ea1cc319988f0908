// The player's keys in the preferences store: "Key<action>" ("KeyFire") holds the number of the
// action's one key (keyCode in core/key_bindings.h), 0 or nothing for its default keys.
#pragma once

#include <cstddef>
#include <string>

#include "core/key_bindings.h"

class KeyPrefs {
public:
    // The stored keys. A number of no key, Escape, or one key on two actions reads every action's
    // defaults, with one warning naming the first such key; the store is left as it is.
    static mg::KeyBindings load();
    // Writes every action's number, so a store that was read as the defaults is whole again.
    static void store(const mg::KeyBindings& keys);
    // The store's key of action `action`: "KeyFire".
    static std::string keyOf(size_t action);
};
