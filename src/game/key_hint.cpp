/*
 * Turns an action and an input device into the words for its control, and keeps a hint panel
 * showing those words for the device used last. Wording falls through two layers: the device's own
 * table comes first, and the player's key bindings fill in where that table has nothing. OnStart
 * decides whether the panel begins shown; from then on OnFrame flips that choice on a button
 * press, matches the panel to it and rewrites the label when the device changes.
 */
#include "game/key_hint.h"

#include <utility>
#include <vector>

#include "core/key_bindings.h"
#include "core/services.h"
#include "core/translation.h"

using Action = KeyHint::Action;

namespace {

// The words of one device for one action; nullptr: the device has no control of its own for it.
const char* ownWords(mg::Device device, Action action) {
    switch (device) {
        // Null for every action sends words() on to keyWords(), so the keyboard's text follows the
        // player's bindings.
        case mg::Device::Keyboard: return nullptr;
        case mg::Device::Mouse:
            switch (action) {
                case Action::Aim: return mg::trMark("move the mouse");
                case Action::Shoot: return mg::trMark("hold a button, let go");
                case Action::Zoom: return mg::trMark("the wheel");
                case Action::Start: return mg::trMark("click");
                default: return nullptr;
            }
        case mg::Device::Pad:
            switch (action) {
                case Action::Aim: return mg::trMark("left stick");
                case Action::FineAim: return mg::trMark("hold LB or RB");
                case Action::Shoot: return mg::trMark("hold A, let go");
                case Action::Overview: return "Y";
                case Action::Pause: return "Start";
                case Action::Start: return "A";
                case Action::Hint: return "Back";
                default: return nullptr;
            }
        case mg::Device::Touch:
            switch (action) {
                case Action::Aim: return mg::trMark("drag the stick");
                case Action::Shoot: return mg::trMark("hold FIRE, let go");
                case Action::Pause: return mg::trMark("the II button");
                case Action::Start: return mg::trMark("tap");
                default: return nullptr;
            }
    }
    return nullptr;
}

// "Label: words" for each action that has words, parted by a centred dot.
std::string line(mg::Device device, const std::vector<std::pair<const char*, Action>>& parts) {
    std::string out;
    for (const auto& [what, action] : parts) {
        const std::string w = KeyHint::words(device, action);
        // An action without words loses its label too, so no label stands with nothing after it.
        if (w.empty()) continue;
        // Testing the output rather than the loop position keeps a dot from leading the line when
        // the first parts were skipped.
        if (!out.empty()) out += "  \u00b7  ";
        // TRANSLATORS: a key hint's part: what the player does ("Aim") and the controls for it.
        out += mg::trf("{action}: {controls}", {{"action", mg::tr(what)}, {"controls", w}});
    }
    return out;
}

}  // namespace

std::string KeyHint::keyWords(Action action) {
    // The keys as the player bound them (OPTIONS, KEYS); Escape always pauses. The phrase is
    // translated with its placeholders, then the keys go in.
    const char* text = "";
    switch (action) {
        case Action::Aim: text = "{AimLeft} {AimRight}"; break;
        case Action::FineAim: text = mg::trMark("hold {FineAim}"); break;
        case Action::Shoot: text = mg::trMark("hold {Fire}, let go"); break;
        case Action::Zoom: text = ""; break;
        case Action::Overview: text = "{Overview}"; break;
        case Action::Pause: text = "Esc"; break;
        case Action::Start: text = "{Submit}"; break;
        case Action::Hint: text = "{Hint}"; break;
    }
    return mg::Input::bindings().fill(mg::tr(text));
}

std::string KeyHint::words(mg::Device device, Action action) {
    const char* own = ownWords(device, action);
    // For example, Touch has no entry for FineAim, so it gets the key phrase; Pad has one and gets
    // "hold LB or RB".
    return own ? mg::tr(own) : keyWords(action);
}

std::string KeyHint::text(mg::Device device) {
    return line(device, {{mg::trMark("Aim"), Action::Aim},
                         {mg::trMark("Finer"), Action::FineAim},
                         {mg::trMark("Shoot"), Action::Shoot}}) +
           "\n" +
           line(device, {{mg::trMark("Zoom"), Action::Zoom},
                         {mg::trMark("Overview"), Action::Overview},
                         {mg::trMark("Pause"), Action::Pause},
                         {mg::trMark("Start, continue"), Action::Start},
                         {mg::trMark("Hide"), Action::Hint}});
}

void KeyHint::OnStart() {
    const int hole = mg::Scenes::currentIndex();
    // Index 0 never starts with the hint shown; with firstHoles at 3, indexes 1 to 3 do and 4 does
    // not.
    m_asked = hole >= 1 && hole <= firstHoles;
}

void KeyHint::OnFrame() {
    if (mg::Input::buttonDown(buttonName)) m_asked = !m_asked;
    mg::SceneObject* panel = hint.get();
    // Compared each frame, so a panel switched elsewhere is brought back to m_asked, while
    // setActive runs only on a difference.
    if (panel && panel->activeSelf() != m_asked) panel->setActive(m_asked);
    const mg::Device device = mg::Input::lastDevice();
    // m_device starts as Keyboard, so without m_written a keyboard player's label would not be
    // filled until another device was used.
    if (mg::UiText* text = label.get(); text && (!m_written || device != m_device)) {
        text->text = KeyHint::text(device);
        m_device = device;
        m_written = true;
    }
}
