#include "frontend/players_panel.h"

#include "core/input.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "frontend/button_toggle.h"
#include "frontend/lineup_store.h"
#include "frontend/tarn_constants.h"

namespace Tarn {

namespace {

constexpr const char* SUBMIT = "Submit";
constexpr const char* CANCEL = "CancelButton";

void setText(const mg::Ref<mg::UiText>& text, const std::string& value) {
    if (mg::UiText* t = text.get(); t && t->text != value) t->text = value;
}

// Characters of UTF-8 text.
size_t characters(const std::string& text) {
    size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++n;
    return n;
}

// The character a key types, or 0.
char typed(mg::Key key, bool shift) {
    const int k = static_cast<int>(key);
    if (k >= static_cast<int>(mg::Key::A) && k <= static_cast<int>(mg::Key::Z))
        return static_cast<char>((shift ? 'A' : 'a') + (k - static_cast<int>(mg::Key::A)));
    if (k >= static_cast<int>(mg::Key::Num0) && k <= static_cast<int>(mg::Key::Num9))
        return static_cast<char>('0' + (k - static_cast<int>(mg::Key::Num0)));
    if (key == mg::Key::Space) return ' ';
    return 0;
}

// "Name3" gives 2; anything else -1.
int seatOf(const std::string& command, const std::string& prefix) {
    if (command.size() != prefix.size() + 1 || command.compare(0, prefix.size(), prefix) != 0) return -1;
    const int seat = command.back() - '1';
    return seat >= 0 && seat < PlayersPanel::SEATS ? seat : -1;
}

}  // namespace

void PlayersPanel::onCommand(const std::string& str) {
    // A click anywhere else ends the name being typed, as Return does.
    if (m_editing >= 0 && str != "Name" + std::to_string(m_editing + 1)) endEditing();
    if (str == "Open") open();
    else if (str == "Back") Constants::fadeInFadeOut(mainMenu.get(), panel.get());
    else if (str == "Start") start();
    else if (const int seat = seatOf(str, "Name"); seat >= 0) beginEditing(seat);
    else if (const int kind = seatOf(str, "Kind"); kind >= 0) stepKind(kind);
    refresh();
}

void PlayersPanel::open() {
    // A line-up given for this run is the one to start from; otherwise the one last chosen.
    const std::vector<Versus::Seat> seats = Versus::given() ? Versus::seats() : loadLineup();
    for (int s = 0; s < SEATS; ++s) {
        Row& row = m_rows[static_cast<size_t>(s)];
        row = Row{false, Versus::Hands::Person, Versus::defaultName(s)};
        if (s >= static_cast<int>(seats.size())) continue;
        const Versus::Seat& seat = seats[static_cast<size_t>(s)];
        row.on = true;
        row.hands = seat.hands;
        if (!seat.bot()) row.name = seat.name;
    }
    Constants::fadeInFadeOut(panel.get(), mainMenu.get());
}

std::vector<Versus::Seat> PlayersPanel::lineup() const {
    std::vector<Versus::Seat> seats;
    for (const Row& row : m_rows) {
        if (!row.on) continue;
        const bool bot = row.hands != Versus::Hands::Person;
        seats.push_back(Versus::Seat{bot ? Versus::botName(row.hands) : row.name, row.hands});
    }
    Versus::tellBotsApart(seats);
    return seats;
}

void PlayersPanel::start() {
    const std::vector<Versus::Seat> seats = lineup();
    Versus::setLineup(seats);
    if (!Versus::given()) saveLineup(seats);
    Constants::fadeInFadeOut(levelSelect.get(), panel.get());
}

void PlayersPanel::stepKind(int seat) {
    Row& row = m_rows[static_cast<size_t>(seat)];
    // Off, a person, Easy, Medium, Hard, and round again; the first seat is never off.
    int kind = row.on ? static_cast<int>(row.hands) + 1 : 0;
    kind = (kind + 1) % static_cast<int>(kindWords.size());
    if (kind == 0 && seat == 0) kind = 1;
    row.on = kind > 0;
    if (row.on) row.hands = static_cast<Versus::Hands>(kind - 1);
}

void PlayersPanel::beginEditing(int seat) {
    Row& row = m_rows[static_cast<size_t>(seat)];
    // A bot is named by its level, and a seat not in use has no name.
    if (!row.on || row.hands != Versus::Hands::Person || m_editing == seat) return;
    m_editing = seat;
    m_editStarted = true;
    // "Player 2" only holds the place of a name: typing starts afresh.
    if (row.name == Versus::defaultName(seat)) row.name.clear();
    keysToPanel(false);
}

void PlayersPanel::endEditing() {
    if (m_editing < 0) return;
    Row& row = m_rows[static_cast<size_t>(m_editing)];
    if (row.name.find_first_not_of(' ') == std::string::npos) row.name = Versus::defaultName(m_editing);
    m_editing = -1;
    keysToPanel(true);
}

// While a name is typed its keys are the name's, not the panel's (Space, Backspace, arrows).
void PlayersPanel::keysToPanel(bool on) {
    mg::SceneObject* o = panel.get();
    ButtonToggle* toggle = o ? o->get<ButtonToggle>() : nullptr;
    if (!toggle) return;
    toggle->setEnabled(on);
    // The Return that ends the name does not also press the highlighted button.
    if (on) ButtonToggle::K_BUTTON_PRESS = ButtonToggle::PRESS_COOLDOWN;
}

void PlayersPanel::OnFrame() {
    if (m_editing < 0) return;
    if (m_editStarted) {
        m_editStarted = false;
        return;
    }
    type();
    refresh();
}

void PlayersPanel::type() {
    const bool escape = mg::Input::keyDown(mg::Key::Escape);
    if (mg::Input::buttonDown(SUBMIT) || escape ||
        (mg::Input::buttonDown(CANCEL) && !mg::Input::keyDown(mg::Key::Backspace))) {
        endEditing();
        return;
    }
    std::string& name = m_rows[static_cast<size_t>(m_editing)].name;
    if (mg::Input::keyDown(mg::Key::Backspace) && !name.empty()) {
        // A whole character, however many bytes it took.
        size_t end = name.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xc0) == 0x80) --end;
        name.erase(end);
    }
    const bool shift = mg::Input::key(mg::Key::LeftShift) || mg::Input::key(mg::Key::RightShift);
    for (int k = 0; k < static_cast<int>(mg::Key::Count); ++k) {
        const auto key = static_cast<mg::Key>(k);
        const char c = typed(key, shift);
        if (c != 0 && mg::Input::keyDown(key) && characters(name) < MAX_NAME) name += c;
    }
}

void PlayersPanel::refresh() {
    for (int s = 0; s < SEATS; ++s) {
        const Row& row = m_rows[static_cast<size_t>(s)];
        const size_t i = static_cast<size_t>(s);
        // While typed, a name is shown as it is ("Player 2" is cleared when typing starts).
        std::string name =
            !row.on ? offName
            : s == m_editing
                ? row.name
                : Versus::shownName(Versus::Seat{row.hands == Versus::Hands::Person ? row.name
                                                                                    : Versus::botName(row.hands),
                                                 row.hands});
        if (s == m_editing) name += caret;
        if (i < nameTexts.size()) setText(nameTexts[i], name);
        const size_t kind = row.on ? static_cast<size_t>(row.hands) + 1 : 0;
        if (i < kindTexts.size() && kind < kindWords.size()) setText(kindTexts[i], kindWords[kind]);
    }
}

}  // namespace Tarn
