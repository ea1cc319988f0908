/*
 * Builds one row for each key action and rebinds an action by polling the input each frame. A
 * click on a row reaches choose, which sets m_waiting; OnFrame then looks for a key and passes it
 * to offer, which either stays in the wait or ends it through keep and finish. m_waiting is the
 * state the steps share: below 0 nothing is awaited, otherwise it is an index into the action
 * table and into m_rows.
 */
#include "frontend/keys_menu.h"

#include <optional>

#include "core/scene_object.h"
#include "core/services.h"
#include "core/translation.h"
#include "frontend/button_toggle.h"
#include "persistence/key_prefs.h"

namespace {

// The menus' own back button: it gives up the wait as Escape does (a pad's B, Backspace).
const char* const CANCEL_BUTTON = "CancelButton";

void setText(const mg::Ref<mg::UiText>& ref, const std::string& text) {
    if (mg::UiText* t = ref.get()) t->text = text;
}

// The search goes on behind the inserted text, so a replacement that contains the placeholder
// itself is not expanded again. The placeholder must not be empty, or the loop would not end.
void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// The key that went down this frame and may be bound, if any.
std::optional<mg::Key> pressedKey() {
    // Value 0 is skipped. Of two keys that go down in the same frame, the one with the lower enum
    // value wins.
    for (int i = 1; i < static_cast<int>(mg::Key::Count); ++i) {
        const auto k = static_cast<mg::Key>(i);
        if (mg::isBindableKey(k) && mg::Input::keyDown(k)) return k;
    }
    return std::nullopt;
}

}  // namespace

namespace Tarn {

// ---- hooks ----

void KeysMenu::OnCreate() {
    const auto actions = mg::keyActions();
    // At least 1, because the column and line below are found by dividing by it.
    const int perColumn = rowsPerColumn < 1 ? 1 : rowsPerColumn;
    mg::SceneObject* parent = rowParent.get() ? rowParent.get() : &object();
    m_rows.clear();
    for (size_t i = 0; i < actions.size(); ++i) {
        mg::SceneObject* copy = scene().instantiate(rowButton, parent);
        // Added even when the copy failed, so that a row's place in m_rows stays equal to its
        // action's index, as row() expects.
        m_rows.emplace_back(copy);
        if (!copy) continue;
        copy->setName("Key" + std::string(actions[i].name));
        const int column = static_cast<int>(i) / perColumn, line = static_cast<int>(i) % perColumn;
        const mg::Vec2 at{startPos.x + offset.x * static_cast<float>(column),
                          startPos.y + offset.y * static_cast<float>(line)};
        copy->setLocalPosition({at.x, at.y, startPos.z});
        copy->setLocalScale(mg::Vec3::one());
        // The screen lays buttons out by their rectangle, not their transform.
        if (mg::UiRect* rect = copy->get<mg::UiRect>()) rect->anchoredPosition = at;
        if (KeyRow* r = copy->get<KeyRow>()) {
            r->action = static_cast<int>(i);
            setText(r->labelText, std::string(actions[i].label));
        }
    }
    if (mg::SceneObject* p = prompt.get()) p->setActive(false);
    if (ButtonToggle* toggle = object().get<ButtonToggle>()) {
        std::vector<mg::Ref<mg::UiButton>> buttons;
        for (const auto& r : m_rows)
            if (mg::SceneObject* o = r.get())
                if (mg::UiButton* b = o->get<mg::UiButton>()) buttons.emplace_back(b);
        for (const auto& b : toggle->buttons) buttons.push_back(b);
        toggle->buttons = std::move(buttons);
    }
    refresh();
}

void KeysMenu::OnFrame() {
    const int64_t frame = mg::Clock::frameCount();
    if (m_waiting < 0) {
        // Put away a frame after the wait ended, so the key it took was no menu key in its frame.
        if (mg::SceneObject* p = prompt.get(); p && p->activeSelf()) p->setActive(false);
        return;
    }
    if (frame == m_askedAt) return;
    // A bindable key is tried before the cancel inputs, so those count only in a frame without
    // one. After a refusal m_waiting still stands and the next frame listens again.
    if (const auto key = pressedKey()) offer(*key);
    else if (mg::Input::keyDown(mg::Key::Escape) || mg::Input::buttonDown(CANCEL_BUTTON)) finish("");
}

// ---- operations ----

void KeysMenu::onCommand(const std::string& str) {
    if (str == "KeysDefaults") {
        // The defaults can't be restored in the middle of a wait; the wait has to end first.
        if (m_waiting >= 0) return;
        keep(mg::KeyBindings{});
        setText(messageText, defaultsLine);
        mg::DebugLog::info("keys: the defaults");
    } else if (str == "KeysCancel") {
        if (m_waiting >= 0) finish("");
    }
}

void KeysMenu::choose(int action) {
    if (action < 0 || action >= static_cast<int>(mg::keyActions().size()) || m_waiting >= 0) return;
    // Set before the prompt is written, since line() takes the {action} label from m_waiting.
    m_waiting = action;
    m_askedAt = mg::Clock::frameCount();
    if (mg::SceneObject* p = prompt.get()) p->setActive(true);
    setText(promptText, line(askLine, "", ""));
}

mg::SceneObject* KeysMenu::row(int action) const {
    return action >= 0 && action < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(action)].get()
                                                                   : nullptr;
}

void KeysMenu::composeTexts() {
    refresh();
    setText(messageText, "");
}

// ---- steps ----

void KeysMenu::refresh() {
    const mg::KeyBindings& keys = mg::Input::bindings();
    for (const auto& r : m_rows)
        if (mg::SceneObject* o = r.get())
            if (KeyRow* kr = o->get<KeyRow>()) setText(kr->keysText, keys.keysText(static_cast<size_t>(kr->action)));
}

void KeysMenu::offer(mg::Key key) {
    // A copy is changed, so a refused key leaves the bindings in use as they were.
    mg::KeyBindings keys = mg::Input::bindings();
    const auto action = static_cast<size_t>(m_waiting);
    if (!keys.bind(action, key)) {
        // Refused, not swapped: the other action would lose its key without the player seeing it.
        const auto other = keys.actionOf(key);
        const std::string otherLabel = other ? std::string(mg::keyActions()[*other].label) : std::string();
        setText(promptText, line(takenLine, mg::keyLabel(key), otherLabel));
        return;
    }
    keep(keys);
    mg::DebugLog::info("keys: " + std::string(mg::keyActions()[action].name) + " on " + mg::keyName(key));
    // The text is composed before finish clears m_waiting, so {action} can still be filled in.
    finish(line(boundLine, mg::keyLabel(key), ""));
}

// Leaves the prompt on screen for OnFrame to hide. An empty text, as given on cancelling, clears
// the message.
void KeysMenu::finish(const std::string& text) {
    m_waiting = -1;
    setText(messageText, text);
}

// The new bindings go into use before refresh, which reads them back from the input to write the
// rows.
void KeysMenu::keep(const mg::KeyBindings& keys) {
    mg::Input::setBindings(keys);
    KeyPrefs::store(keys);
    refresh();
}

std::string KeysMenu::line(const std::string& phrase, const std::string& key, const std::string& other) const {
    // The phrase and the actions' labels in the player's language, then the names filled in.
    std::string text = mg::tr(phrase);
    const std::string action = m_waiting >= 0 ? mg::tr(mg::keyActions()[static_cast<size_t>(m_waiting)].label) : "";
    replaceAll(text, "{action}", action);
    replaceAll(text, "{key}", key);
    replaceAll(text, "{other}", other.empty() ? other : mg::tr(other));
    return text;
}

void KeyRow::OnPointerClick(const mg::PointerEvent&) {
    // The menu is looked for upwards from the row, so a rowParent set in the scene has to lie
    // beneath the menu's object.
    if (KeysMenu* menu = object().getInParent<KeysMenu>()) menu->choose(action);
}

}  // namespace Tarn
