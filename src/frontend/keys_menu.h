// The options' KEYS panel: a row for each action of the key table (core/key_bindings.h) with
// its keys. Choosing a row (pointer, keys or pad) waits for a key: pressed, it becomes the
// action's one key, kept in the store at once; a key another action has is refused, and Escape
// (or the pad's B, or a click) gives up. "KeysDefaults" puts every action back on its defaults.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/component.h"
#include "core/key_bindings.h"
#include "core/math.h"
#include "core/ref.h"
#include "core/scene.h"
#include "core/translation.h"
#include "core/ui.h"

namespace Tarn {

class ButtonToggle;

class KeysMenu : public mg::Component, public mg::ComposesTexts {
public:
    mg::TemplateRef rowButton;           // a button with a KeyRow
    mg::Ref<mg::SceneObject> rowParent;  // where the rows go (unset: this object), under the prompt
    mg::Vec3 startPos{-265, -200, 0};    // the first row's place (x, y)
    mg::Vec3 offset{530, 54, 0};         // between columns (x) and rows (y)
    int rowsPerColumn = 7;
    mg::Ref<mg::SceneObject> prompt;  // shown while a key is awaited, over the rows
    mg::Ref<mg::UiText> promptText;
    mg::Ref<mg::UiText> messageText;  // what the last choice did
    // "{action}" is the action's label, "{key}" the key pressed, "{other}" the action that has it.
    std::string askLine = mg::trMark("Press the new key for {action}\nEsc: keep it as it is");
    std::string takenLine = mg::trMark("{key} is the key of {other}: press another\nEsc: keep it as it is");
    std::string boundLine = mg::trMark("{action}: {key}");
    std::string defaultsLine = mg::trMark("Every action has its default keys");

    // Builds the rows and puts them before the panel's own buttons in its key selection.
    void OnCreate() override;
    void OnFrame() override;
    // "KeysDefaults", "KeysCancel" (the prompt's click).
    void onCommand(const std::string& str);
    // Waits for the new key of action `action` (a row's click).
    void choose(int action);

    // The keys of every row in the language now in use; the line about the last choice,
    // written in the one before, goes.
    void composeTexts() override;

    int waitingFor() const { return m_waiting; }
    mg::SceneObject* row(int action) const;

private:
    void refresh();
    void offer(mg::Key key);
    void finish(const std::string& line);
    void keep(const mg::KeyBindings& keys);
    std::string line(const std::string& phrase, const std::string& key, const std::string& other) const;

    std::vector<mg::Ref<mg::SceneObject>> m_rows;
    int m_waiting = -1;      // the action whose key is awaited
    int64_t m_askedAt = -1;  // the frame the row was chosen in: its own press is no new key
};

// On the row template: its action, and the texts that name it and its keys.
class KeyRow : public mg::Component {
public:
    int action = 0;
    mg::Ref<mg::UiText> labelText;
    mg::Ref<mg::UiText> keysText;

    void OnPointerClick(const mg::PointerEvent&) override;
};

}  // namespace Tarn
