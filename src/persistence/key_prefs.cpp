/*
 * Loads and stores the player's key for each action as a number, under a name built from the
 * action's. load() is all or nothing: it gathers the numbers, lets KeyBindings::withKeys() accept
 * or refuse them as a set, and on a bad number or a refused set warns once and returns the default
 * bindings.
 */
#include "persistence/key_prefs.h"

#include <algorithm>
#include <vector>

#include "core/services.h"
#include "persistence/pref_keys.h"

namespace {

void warnDefaults(const std::string& why) {
    mg::DebugLog::warning("stored keys: " + why + "; every action has its default keys");
}

// Which stored key lands on a key another action has, for the warning.
std::string sharedKey(const std::vector<mg::Key>& chosen) {
    const mg::KeyBindings defaults;
    // An action with no stored key still has its default keys, so a chosen key can clash with
    // those as well.
    auto keysOf = [&](size_t i) { return chosen[i] == mg::Key::None ? defaults.keysOf(i) : std::vector{chosen[i]}; };
    for (size_t i = 0; i < chosen.size(); ++i) {
        if (chosen[i] == mg::Key::None) continue;
        for (size_t j = 0; j < chosen.size(); ++j) {
            const std::vector<mg::Key> other = keysOf(j);
            if (j != i && std::ranges::find(other, chosen[i]) != other.end())
                return KeyPrefs::keyOf(i) + " and " + KeyPrefs::keyOf(j) + " both have " + mg::keyName(chosen[i]);
        }
    }
    return "two actions have one key";
}

}  // namespace

// The action's name is part of the stored key, so renaming an action leaves the player's choice
// for it unread.
std::string KeyPrefs::keyOf(size_t action) { return prefkeys::KEY_PREFIX + std::string(mg::keyActions()[action].name); }

mg::KeyBindings KeyPrefs::load() {
    const size_t count = mg::keyActions().size();
    std::vector<mg::Key> chosen(count, mg::Key::None);
    for (size_t i = 0; i < count; ++i) {
        const int code = mg::Prefs::getInt(keyOf(i), 0);
        if (code == 0) continue;
        const auto key = mg::keyFromCode(code);
        if (!key || !mg::isBindableKey(*key)) {
            warnDefaults(keyOf(i) + " holds " + std::to_string(code) + ", which is no key an action can have");
            return {};
        }
        chosen[i] = *key;
    }
    if (auto keys = mg::KeyBindings::withKeys(chosen)) return *keys;
    warnDefaults(sharedKey(chosen));
    return {};
}

void KeyPrefs::store(const mg::KeyBindings& keys) {
    for (size_t i = 0; i < mg::keyActions().size(); ++i) {
        // Default keys are written as 0, since an action can have several of them and the store
        // holds one number.
        const int code = keys.isDefault(i) ? 0 : mg::keyCode(keys.keysOf(i).front());
        // Unchanged values (a default one absent) are left alone: each write is a transaction of its own.
        if (mg::Prefs::getInt(keyOf(i), 0) != code) mg::Prefs::setInt(keyOf(i), code);
    }
}
