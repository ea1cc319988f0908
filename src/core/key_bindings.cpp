/*
 * Keeps a table of actions and, per KeyBindings object, up to two keys for each, joined by
 * position: index i means the same action in ACTIONS, m_keys, keysOf and bind. Changes go through
 * withKeys, for a whole set at once, or bind, for one action; both refuse a key that would sit on
 * two actions, so actionOf has one answer. applyTo then writes the keys into a copy of an input
 * map, while keysText and fill turn them into text. keyCode and keyFromCode convert between keys
 * and numbers and must stay inverses of each other.
 */
#include "core/key_bindings.h"

#include <algorithm>

#include "core/translation.h"

namespace mg {

namespace {

using T = KeyAction::Target;

// Order matters beyond display: withKeys matches its chosen keys to these rows by index. A key may
// appear in the defaults of one row only, or withKeys would refuse even an empty choice.
constexpr std::array ACTIONS{
    KeyAction{"AimLeft", trMark("AIM LEFT"), T::AxisNegative, "Horizontal", {Key::Left, Key::A}},
    KeyAction{"AimRight", trMark("AIM RIGHT"), T::AxisPositive, "Horizontal", {Key::Right, Key::D}},
    KeyAction{"FineAim", trMark("FINE AIM (HOLD)"), T::Button, "FineAim", {Key::LeftShift, Key::RightShift}},
    KeyAction{"Fire", trMark("SHOOT (HOLD)"), T::Button, "Fire", {Key::Space, Key::None}},
    KeyAction{"Submit", trMark("START, CONTINUE"), T::Button, "Submit", {Key::Return, Key::None}},
    KeyAction{"Overview", trMark("VIEW FROM ABOVE"), T::Button, "Overview", {Key::Tab, Key::None}},
    KeyAction{"PauseGame", trMark("PAUSE"), T::Button, "PauseGame", {Key::P, Key::None}},
    KeyAction{"RetryHole", trMark("RETRY HOLE"), T::Button, "RetryHole", {Key::R, Key::None}},
    KeyAction{"SkipHole", trMark("SKIP HOLE"), T::Button, "SkipHole", {Key::N, Key::None}},
    KeyAction{"Replay", trMark("REPLAY"), T::Button, "Replay", {Key::V, Key::None}},
    KeyAction{"ReplayFast", trMark("REPLAY x2"), T::Button, "ReplayFast", {Key::B, Key::None}},
    KeyAction{"Hint", trMark("KEY HINT"), T::Button, "Hint", {Key::H, Key::None}},
    KeyAction{"Screenshot", trMark("SCREENSHOT"), T::Button, "Screenshot", {Key::F12, Key::None}},
    KeyAction{"Fullscreen", trMark("FULLSCREEN"), T::Button, "Fullscreen", {Key::F11, Key::None}},
    KeyAction{"FrameTime", trMark("FRAME TIME"), T::Button, "FrameTime", {Key::F9, Key::None}},
};

struct KeyCodeEntry {
    Key key;
    int code;
};

// USB HID usages, as SDL numbers its scancodes.
constexpr KeyCodeEntry HID_CODES[] = {
    {Key::Num0, 39},      {Key::Tab, 43},        {Key::Escape, 41},     {Key::Space, 44},
    {Key::Return, 40},    {Key::Backspace, 42},  {Key::LeftShift, 225}, {Key::RightShift, 229},
    {Key::LeftCtrl, 224}, {Key::RightCtrl, 228}, {Key::LeftAlt, 226},   {Key::RightAlt, 230},
    {Key::Up, 82},        {Key::Down, 81},       {Key::Left, 80},       {Key::Right, 79},
};

// Relies on the declaration order of Key, so the letters, Num1 to Num9 and F1 to F12 must each
// stay contiguous in the enum.
bool inRange(Key k, Key first, Key last) {
    return static_cast<int>(k) >= static_cast<int>(first) && static_cast<int>(k) <= static_cast<int>(last);
}

int offset(Key k, Key first) { return static_cast<int>(k) - static_cast<int>(first); }

Key plus(Key first, int by) { return static_cast<Key>(static_cast<int>(first) + by); }

// Indexing the map creates a missing button or axis, so an action gets its keys even when the
// content names no such input. applyTo dereferences the result, so every Target needs a case here.
std::vector<Key>* keyList(InputMap& map, const KeyAction& a) {
    const std::string input(a.input);
    switch (a.target) {
        case T::Button: return &map.buttons[input].keys;
        case T::AxisPositive: return &map.axes[input].positive;
        case T::AxisNegative: return &map.axes[input].negative;
    }
    return nullptr;
}

// None fills the unused second slot of many rows; without the guard, actionOf(Key::None) would
// report Fire under the defaults.
bool contains(const std::array<Key, 2>& keys, Key k) {
    return k != Key::None && std::ranges::find(keys, k) != keys.end();
}

}  // namespace

std::span<const KeyAction> keyActions() { return ACTIONS; }

std::optional<size_t> findKeyAction(std::string_view name) {
    for (size_t i = 0; i < ACTIONS.size(); ++i)
        if (ACTIONS[i].name == name) return i;
    return std::nullopt;
}

// The keyCode test keeps a newly added Key unbindable until it has a number there.
bool isBindableKey(Key k) { return k != Key::None && k != Key::Count && k != Key::Escape && keyCode(k) != 0; }

std::string keyLabel(Key k) {
    switch (k) {
        case Key::Left: return "\u2190";
        case Key::Right: return "\u2192";
        case Key::Up: return "\u2191";
        case Key::Down: return "\u2193";
        // TRANSLATORS: the keys named by words, as the keyboards of your language print them.
        case Key::LeftShift:
        case Key::RightShift: return tr("Shift");
        case Key::LeftCtrl:
        case Key::RightCtrl: return tr("Ctrl");
        case Key::LeftAlt:
        case Key::RightAlt: return tr("Alt");
        case Key::Escape: return tr("Esc");
        case Key::Space: return tr("Space");
        case Key::Return: return tr("Return");
        case Key::Tab: return tr("Tab");
        case Key::Backspace: return tr("Backspace");
        default: return keyName(k);
    }
}

int keyCode(Key k) {
    // Letters, digits 1 to 9 and the F keys run in one block each, as the usages do.
    if (inRange(k, Key::A, Key::Z)) return 4 + offset(k, Key::A);
    // Num0 is left to the table: its usage, 39, follows that of 9, while the enum puts it before
    // Num1.
    if (inRange(k, Key::Num1, Key::Num9)) return 30 + offset(k, Key::Num1);
    if (inRange(k, Key::F1, Key::F12)) return 58 + offset(k, Key::F1);
    for (const KeyCodeEntry& e : HID_CODES)
        if (e.key == k) return e.code;
    return 0;
}

// The bounds mirror keyCode's blocks: 26 letters from 4, nine digits from 30, twelve F keys from
// 58. So 7 gives D, and F12 gives 69 and comes back from it.
std::optional<Key> keyFromCode(int code) {
    if (code >= 4 && code <= 29) return plus(Key::A, code - 4);
    if (code >= 30 && code <= 38) return plus(Key::Num1, code - 30);
    if (code >= 58 && code <= 69) return plus(Key::F1, code - 58);
    for (const KeyCodeEntry& e : HID_CODES)
        if (e.code == code) return e.key;
    return std::nullopt;
}

KeyBindings::KeyBindings() { resetDefaults(); }

// Starts from the defaults and overwrites the chosen rows; a short span leaves the remaining rows
// alone and surplus entries are ignored.
std::optional<KeyBindings> KeyBindings::withKeys(std::span<const Key> chosen) {
    KeyBindings keys;
    for (size_t i = 0; i < chosen.size() && i < keys.m_keys.size(); ++i) {
        if (chosen[i] == Key::None) continue;
        if (!isBindableKey(chosen[i])) return std::nullopt;
        keys.m_keys[i] = {chosen[i], Key::None};
    }
    // Duplicates are checked only once all rows are filled, so a swap such as AimLeft on D and
    // AimRight on A passes. A on Fire alone fails, because AimLeft still holds it by default.
    std::vector<Key> seen;
    for (const auto& pair : keys.m_keys)
        for (Key k : pair) {
            if (k == Key::None) continue;
            if (std::ranges::find(seen, k) != seen.end()) return std::nullopt;
            seen.push_back(k);
        }
    return keys;
}

// Gives m_keys one row per action, the size the index checks elsewhere depend on.
void KeyBindings::resetDefaults() {
    m_keys.clear();
    for (const KeyAction& a : ACTIONS) m_keys.push_back(a.defaults);
}

std::vector<Key> KeyBindings::keysOf(size_t action) const {
    std::vector<Key> keys;
    if (action >= m_keys.size()) return keys;
    for (Key k : m_keys[action])
        if (k != Key::None) keys.push_back(k);
    return keys;
}

// Compares both slots: binding AimLeft to Left alone is not its default, since A is gone, but
// binding Fire to Space is.
bool KeyBindings::isDefault(size_t action) const {
    return action < m_keys.size() && m_keys[action] == ACTIONS[action].defaults;
}

std::optional<size_t> KeyBindings::actionOf(Key k) const {
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (contains(m_keys[i], k)) return i;
    return std::nullopt;
}

bool KeyBindings::bind(size_t action, Key k) {
    if (action >= m_keys.size() || !isBindableKey(k)) return false;
    // The action's own key is accepted, which drops its other key.
    if (const auto owner = actionOf(k); owner && *owner != action) return false;
    m_keys[action] = {k, Key::None};
    return true;
}

// For each action the bound keys come first, then the list's other keys, minus this action's
// defaults and anything bound to some action. With PauseGame moved to K, a list of P and Escape
// becomes K and Escape. Skipping bound keys also prevents duplicates.
InputMap KeyBindings::applyTo(InputMap map) const {
    auto boundAnywhere = [this](Key k) { return actionOf(k).has_value(); };
    for (size_t i = 0; i < ACTIONS.size(); ++i) {
        std::vector<Key>* list = keyList(map, ACTIONS[i]);
        std::vector<Key> keys = keysOf(i);
        for (Key k : *list)
            if (!contains(ACTIONS[i].defaults, k) && !boundAnywhere(k)) keys.push_back(k);
        *list = std::move(keys);
    }
    return map;
}

std::string KeyBindings::keysText(size_t action) const {
    std::string text;
    std::vector<std::string> seen;
    for (Key k : keysOf(action)) {
        std::string label = keyLabel(k);
        // Left and right Shift share a label, so FineAim's defaults read "Shift" once.
        if (std::ranges::find(seen, label) != seen.end()) continue;
        if (!text.empty()) text += "/";
        text += label;
        seen.push_back(std::move(label));
    }
    return text;
}

std::string KeyBindings::fill(std::string_view text) const {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        const size_t close = open == std::string_view::npos ? open : text.find('}', open);
        // Covers a missing "{" and an unclosed one alike; the rest of the text is copied after the
        // loop.
        if (close == std::string_view::npos) break;
        out.append(text.substr(at, open - at));
        // The name runs from the first "{" to the next "}", so in "{x {Fire}" it is "x {Fire",
        // which matches no action and stays as written.
        const std::string_view name = text.substr(open + 1, close - open - 1);
        if (const auto action = findKeyAction(name)) out += keysText(*action);
        else out.append(text.substr(open, close - open + 1));
        // Resumes after the brace in the source text, so inserted key names are not searched for
        // braces.
        at = close + 1;
    }
    out.append(text.substr(std::min(at, text.size())));
    return out;
}

}  // namespace mg
