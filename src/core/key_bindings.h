// The player's keys: one table of every action a key does in play (aim, shoot, pause, ...),
// each with its default keys and the place in the input map its keys go, and the keys the
// player has bound to them. The input map of content/project.json keeps the pad buttons, the
// mouse and the fixed keys (Escape pauses and goes back); the bindings put their keys in it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/input.h"

namespace mg {

struct KeyAction {
    enum class Target { Button, AxisPositive, AxisNegative };

    std::string_view name;   // "Fire": stored as "Key" + name, named "{Fire}" in a key text
    std::string_view label;  // as the options list it: "SHOOT"
    Target target;
    std::string_view input;         // the named button or axis of the input map
    std::array<Key, 2> defaults{};  // the second may be Key::None
};

// The whole table, in the order the options list it.
std::span<const KeyAction> keyActions();
// The index of the action called `name`, or nothing.
std::optional<size_t> findKeyAction(std::string_view name);

// Whether a player may put `k` on an action: Escape stays the pause and back key.
bool isBindableKey(Key k);
// A key as the player reads it: arrows as arrows, either Shift as "Shift", "Esc", "F12", "A";
// the keys named by words in the player's language.
std::string keyLabel(Key k);
// The number a key is stored as: its USB HID usage (SDL's scancode), which does not move when
// keys are added here; 0 for Key::None, and keyFromCode gives nothing for a number of no key.
int keyCode(Key k);
std::optional<Key> keyFromCode(int code);

class KeyBindings {
public:
    KeyBindings();  // every action on its default keys
    // Bindings with chosen[i] the one key of action i, Key::None keeping its defaults; nothing
    // when a chosen key is one no action may take or the result has one key on two actions.
    static std::optional<KeyBindings> withKeys(std::span<const Key> chosen);

    // One or two keys.
    std::vector<Key> keysOf(size_t action) const;
    bool isDefault(size_t action) const;
    // The action that has `k`, or nothing.
    std::optional<size_t> actionOf(Key k) const;

    // The action's keys become `k` alone. Refused (false, nothing changed) for a key no action
    // may take or one another action has: the player frees it there first.
    bool bind(size_t action, Key k);
    void resetDefaults();

    // `map` with these keys in: each action's keys replace its defaults on its button or axis
    // side (made when the map has none), and a key bound to one action leaves the others.
    // Other keys of the map stay (Escape on "PauseGame", the menus' keys).
    InputMap applyTo(InputMap map) const;

    // The action's keys as the player reads them: "←/A", "Space", "Shift".
    std::string keysText(size_t action) const;
    // `text` with every "{Name}" of an action replaced by its keysText; other braces stay.
    std::string fill(std::string_view text) const;

    bool operator==(const KeyBindings&) const = default;

private:
    std::vector<std::array<Key, 2>> m_keys;
};

}  // namespace mg
