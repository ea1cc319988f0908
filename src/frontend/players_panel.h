// The players panel, between PLAY and the level select: four seats, each off (not the first),
// a person with a name typed on the keyboard, or the bot at Easy, Medium or Hard. START makes
// the seats in use the line-up (remembered in the store) and opens the level select; BACK
// goes back to the main menu. The pointer, the keys and a pad work it as every menu panel:
// a seat's name button starts typing its name (letters, digits and spaces; Backspace rubs
// out, Return or Escape ends), its kind button steps through who sits there.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/component.h"
#include "core/ref.h"
#include "core/translation.h"
#include "core/ui.h"
#include "events/versus.h"

namespace Tarn {

class PlayersPanel : public mg::Component, public mg::ComposesTexts {
public:
    static constexpr int SEATS = Versus::MAX_SEATS;
    static constexpr size_t MAX_NAME = 16;  // characters

    mg::Ref<mg::SceneObject> panel;
    mg::Ref<mg::SceneObject> mainMenu;
    mg::Ref<mg::SceneObject> levelSelect;
    std::vector<mg::Ref<mg::UiText>> nameTexts;  // one a seat, on its name button
    std::vector<mg::Ref<mg::UiText>> kindTexts;  // one a seat, on its kind button
    // The kind button's words: a seat not in use, a person, the bot's three levels.
    std::vector<std::string> kindWords{mg::trMark("OFF"), mg::trMark("PERSON"), mg::trMark("BOT: EASY"),
                                       mg::trMark("BOT: MEDIUM"), mg::trMark("BOT: HARD")};
    std::string offName = "–";
    std::string caret = "_";

    void OnFrame() override;
    // "Open", "Back", "Start", "Name1".."Name4", "Kind1".."Kind4".
    void onCommand(const std::string& str);

    // The line-up the seats in use make now.
    std::vector<Versus::Seat> lineup() const;
    // The seat whose name is being typed, or -1.
    int editing() const { return m_editing; }

    // The seats' names in the language now in use.
    void composeTexts() override { refresh(); }

private:
    struct Row {
        bool on = false;
        Versus::Hands hands = Versus::Hands::Person;
        std::string name;  // a person's, kept while the seat holds a bot
    };

    void open();
    void start();
    void stepKind(int seat);
    void beginEditing(int seat);
    void endEditing();
    void type();
    void refresh();
    void keysToPanel(bool on);

    std::array<Row, SEATS> m_rows;
    int m_editing = -1;
    bool m_editStarted = false;  // the press that began typing is not typed
};

}  // namespace Tarn
