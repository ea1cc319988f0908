// Every screen in every language the game has a catalogue for (each po/*.po), in English, and
// in a made-up language whose every phrase is the English about 40 % longer and full of
// accented letters: no text the screen draws may leave its box. Each screen is reached the way
// a player reaches it, headless, and every frame's draw list is checked with the sizes the
// font really draws. A failure names the screen, the language, the label and its text.
//
// A translator checks their language with
//   cd build && ctest -R TextFits --output-on-failure
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/services.h"
#include "core/translation.h"
#include "core/ui.h"
#include "events/versus.h"
#include "platform/locale/gettext_translator.h"
#include "platform/runtime/runtime.h"
#include "platform/standins/ad_sdks.h"
#include "platform/ui/system.h"
#include "scenario_fixture.h"
#include "support/content_dir.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;
using mgtest::click;
using mgtest::Game;
using mgtest::key;
using mgtest::ScenarioContent;

// ---------------------------------------------------------------- the languages

const char* const PSEUDO = "qps";  // the made-up language's name: no real language has it

// A letter of the made-up language: the same letter with an accent where Latin has one.
std::string accented(char c) {
    static const std::map<char, const char*> marks = {{'A', "Å"}, {'a', "å"}, {'E', "É"}, {'e', "é"}, {'I', "Î"},
                                                      {'i', "î"}, {'O', "Ö"}, {'o', "ö"}, {'U', "Ü"}, {'u', "ü"},
                                                      {'C', "Ç"}, {'c', "ç"}, {'N', "Ñ"}, {'n', "ñ"}, {'Y', "Ý"},
                                                      {'y', "ý"}, {'S', "Š"}, {'s', "š"}, {'Z', "Ž"}, {'z', "ž"}};
    auto it = marks.find(c);
    return it == marks.end() ? std::string(1, c) : it->second;
}

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// One quoted line of a catalogue in the made-up language: letters accented, the second and
// fourth of every five letters of a word doubled (about 40 % longer), while escapes and
// "{placeholders}" stay exactly as they are, since the game fills them in.
std::string pseudoLine(const std::string& quoted) {
    std::string out;
    int letter = 0;
    for (size_t i = 0; i < quoted.size(); ++i) {
        const char c = quoted[i];
        if (c == '\\' && i + 1 < quoted.size()) {
            out += quoted.substr(i++, 2);
            letter = 0;
        } else if (c == '{' && quoted.find('}', i) != std::string::npos) {
            const size_t close = quoted.find('}', i);
            out += quoted.substr(i, close - i + 1);
            i = close;
        } else if (isLetter(c)) {
            out += accented(c);
            if (letter % 5 == 1 || letter % 5 == 3) out += accented(c);
            ++letter;
        } else {
            out += c;
            letter = 0;
        }
    }
    return out;
}

// The catalogue of the made-up language, written from the template: every msgid's lines
// become its msgstr's.
std::string pseudoCatalogue(const std::string& pot) {
    std::istringstream in(pot);
    std::string out;
    std::vector<std::string> msgid;
    bool inId = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("msgid ", 0) == 0) {
            inId = true;
            msgid = {line.substr(6)};
        } else if (inId && !line.empty() && line[0] == '"') {
            msgid.push_back(line);
        } else if (line.rfind("msgstr ", 0) == 0) {
            inId = false;
            const bool header = msgid.size() == 1 && msgid[0] == "\"\"";
            for (size_t k = 0; k < msgid.size(); ++k) out += (k ? "" : "msgid ") + msgid[k] + "\n";
            if (header) {
                out += "msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n";
                continue;
            }
            for (size_t k = 0; k < msgid.size(); ++k) {
                const std::string& q = msgid[k];
                out += (k ? "" : "msgstr ") + ("\"" + pseudoLine(q.substr(1, q.size() - 2)) + "\"") + "\n";
            }
            continue;
        }
        if (!inId && line.rfind("msgstr", 0) != 0 && (line.empty() || line[0] != '"')) out += line + "\n";
    }
    return out;
}

std::vector<std::string> languages() {
    std::vector<std::string> out{"en", PSEUDO};
    for (const auto& entry : fs::directory_iterator(MG_SOURCE_DIR "/po"))
        if (entry.path().extension() == ".po") out.push_back(entry.path().stem().string());
    return out;
}

// The language's compiled catalogue in a folder of its own, and its translator.
class Language {
public:
    explicit Language(const std::string& name) {
        if (name == "en") return;
        const std::string po =
            name == PSEUDO ? m_dir.write("qps.po", pseudoCatalogue(mgtest::readText(MG_SOURCE_DIR "/po/minigolf.pot")))
                           : std::string(MG_SOURCE_DIR "/po/") + name + ".po";
        const std::string mo = m_dir.write(name + "/LC_MESSAGES/minigolf.mo", "");
        mgtest::ProgramResult r = mgtest::runExecutable("/usr/bin/msgfmt", {"-o", mo, po});
        EXPECT_EQ(0, r.status) << po << ": " << r.err;
        m_translator = std::make_unique<mg::GettextTranslator>(name, std::vector<std::string>{m_dir.path()});
        EXPECT_FALSE(m_translator->catalogueDir().empty()) << name;
    }
    // Puts the language in for the game that has just started its services.
    void use() const {
        if (m_translator) mg::services().translator = m_translator.get();
    }

private:
    mgtest::ContentDir m_dir;
    std::unique_ptr<mg::GettextTranslator> m_translator;
};

// ---------------------------------------------------------------- the screens

std::vector<std::string> smallHoles(int holes) {
    std::vector<std::string> scenes{"scenes/menu.json"};
    for (int h = 1; h <= holes; ++h)
        scenes.push_back(R"({"name": "hole)" + std::to_string(h) + R"(", "file": "test/cup_ahead.json"})");
    return scenes;
}

std::string tap(double t, const std::string& k) { return key(t, k); }

// A way through some screens: the scenes, where it starts, what the player does, how long,
// and the panels it must have drawn texts of (so a renamed button cannot leave a screen out).
struct Journey {
    std::string name;
    std::vector<std::string> scenes;
    int startScene = 0;
    std::string input;
    double seconds = 1;
    std::vector<std::string> reaches;
    bool phone = false;
    int maxLevel = 1;         // holes open
    bool firstStart = false;  // the consent panel not yet seen
    bool practice = true;     // false: the course ends on the submission panel
    bool twoPlayers = false;  // a line-up of two
    bool toasts = false;      // the game's toasts shown one after another
};

const std::vector<std::string> HOLE01 = {"scenes/menu.json", "scenes/hole01.json"};

Journey onAPhone(Journey j) {
    j.name = "phone: " + j.name;
    j.phone = true;
    return j;
}

std::vector<Journey> journeys() {
    const std::string SHOT = key(1.5, "Space", mgtest::INTO_THE_CUP);
    std::vector<Journey> out;
    out.push_back(
        {"main menu and quitting", smallHoles(2), 0, tap(0.6, "Escape"), 1.6, {"Menu/MainPanel", "Menu/ExitPanel"}});
    out.push_back(
        {"credits", smallHoles(2), 0, click(0.3, "Menu/MainPanel/CreditsButton"), 1.3, {"Menu/CreditsPanel"}});
    out.push_back({"options and keys",
                   smallHoles(2),
                   0,
                   click(0.3, "Menu/MainPanel/OptionsButton") + click(1.0, "Menu/OptionsPanel/KeysButton") +
                       click(1.8, "Menu/KeysPanel/Rows/KeyFire"),
                   2.4,
                   {"Menu/OptionsPanel", "Menu/KeysPanel/Rows", "Menu/KeysPanel/Prompt"}});
    out.push_back({"delete everything",
                   smallHoles(2),
                   0,
                   click(0.3, "Menu/MainPanel/OptionsButton") + click(1.0, "Menu/OptionsPanel/DeleteDataButton"),
                   1.8,
                   {"Menu/ConfirmDeletePanel"}});
    out.push_back({"records pages",
                   smallHoles(20),
                   0,
                   click(0.5, "Menu/MainPanel/RecordsButton") + click(1.5, "Menu/RecordsPanel/NextCourseButton") +
                       click(2.5, "Menu/RecordsPanel/NextCourseButton"),
                   3.2,
                   {"Menu/RecordsPanel"}});
    out.push_back({"players panel",
                   smallHoles(2),
                   0,
                   click(0.5, "Menu/MainPanel/PlayButton") + click(1.0, "Menu/PlayersPanel/Seat2Kind") +
                       click(1.1, "Menu/PlayersPanel/Seat3Kind") + click(1.2, "Menu/PlayersPanel/Seat4Kind") +
                       click(1.25, "Menu/PlayersPanel/Seat4Kind"),
                   1.8,
                   {"Menu/PlayersPanel"}});
    Journey pages{"level select pages",
                  smallHoles(20),
                  0,
                  click(0.4, "Menu/MainPanel/PlayButton") + click(0.8, "Menu/PlayersPanel/StartButton") +
                      click(1.5, "Menu/LevelSelectPanel/NextPageButton") +
                      click(1.8, "Menu/LevelSelectPanel/NextPageButton"),
                  2.2,
                  {"Menu/LevelSelectPanel/Page1", "Menu/LevelSelectPanel/Page2", "Menu/LevelSelectPanel/Page3"}};
    pages.maxLevel = 12;
    out.push_back(pages);
    out.push_back({"hole intro, HUD and pause",
                   HOLE01,
                   1,
                   click(0.8, "HUD/IntroPanel/StartButton") + tap(2.5, "Escape"),
                   3.2,
                   {"TopBar", "HUD/IntroPanel", "HUD/PlayPanel", "HUD/PausePanel"}});
    Journey card{"score card, round card and result",
                 {"scenes/menu.json", "test/cup_ahead.json"},
                 1,
                 tap(0.3, "Return") + SHOT + tap(9.72, "Return"),
                 11.4,
                 {"HUD/ScorePanel/Card/Round", "HUD/SubmitPanel"}};
    card.practice = false;
    out.push_back(card);
    Journey versus{"two players' cards",
                   {"scenes/menu.json", "test/cup_ahead.json"},
                   1,
                   tap(0.3, "Return") + SHOT + tap(10.72, "Return") + key(12.72, "Space", mgtest::INTO_THE_CUP) +
                       tap(21.94, "Return"),
                   23.5,
                   {"HUD/PlayPanel/TurnBadge", "HUD/ScorePanel/Card/Players", "HUD/SubmitPanel"}};
    versus.twoPlayers = true;
    versus.practice = false;
    out.push_back(versus);
    Journey consent = onAPhone({"first start", smallHoles(2), 0, "", 1.0, {"Menu/ConsentPanel"}});
    consent.firstStart = true;
    out.push_back(consent);
    out.push_back(onAPhone(
        {"options", smallHoles(2), 0, click(0.3, "Menu/MainPanel/OptionsButton"), 1.3, {"Menu/OptionsPanel"}}));
    out.push_back(onAPhone({"hole HUD and pause",
                            HOLE01,
                            1,
                            click(0.8, "HUD/IntroPanel/StartButton") + click(2.5, "HUD/PlayPanel/PauseButton"),
                            3.2,
                            {"HUD/PlayPanel", "HUD/PausePanel"}}));
    // Three balls into the water: the save-me offer, the toast that no video is there, and
    // the end of the game when its countdown runs out.
    out.push_back(onAPhone({"save-me, its toast and game over",
                            {"scenes/menu.json", "test/water_ahead.json"},
                            1,
                            click(0.3, "HUD/IntroPanel/StartButton") +
                                "1.5 press HUD/PlayPanel/FireButton\n2.32 release HUD/PlayPanel/FireButton\n"
                                "6.32 press HUD/PlayPanel/FireButton\n7.12 release HUD/PlayPanel/FireButton\n"
                                "11.02 press HUD/PlayPanel/FireButton\n11.82 release HUD/PlayPanel/FireButton\n" +
                                click(13.32, "HUD/SaveMePanel/SaveMeButton"),
                            19.4,
                            {"HUD/SaveMePanel", "Toast", "HUD/GameOverPanel"}}));
    Journey toasts = onAPhone({"toasts", smallHoles(2), 0, "", 2.5, {"Toast"}});
    toasts.toasts = true;
    out.push_back(toasts);
    return out;
}

// The toasts the game shows outside play, in its own words: each is looked up where it is drawn.
const char* const TOASTS[] = {"Progress will not be saved"};

// ---------------------------------------------------------------- the check

// Texts that left their box, each told once: "label "text" is WxH in a box of WxH".
class Overflows {
public:
    void check(const mg::DrawList& list, const std::string& screen) {
        for (const mg::DrawCommand& c : list) {
            if (c.kind != mg::DrawKind::Text || c.text.empty()) continue;
            m_drawn.insert(c.owner);
            // A box of no size places its text at a point; there is nothing to keep inside.
            if (c.rect.width <= 0 || c.rect.height <= 0) continue;
            const mg::Vec2 a = mg::textAnchorFraction(c.alignment);
            const float x = c.rect.x + (c.rect.width - c.textSize.x) * a.x;
            const float y = c.rect.y + (c.rect.height - c.textSize.y) * a.y;
            constexpr float SLACK = 0.5f;  // rounding of the placement
            if (x >= c.rect.x - SLACK && y >= c.rect.y - SLACK && x + c.textSize.x <= c.rect.xMax() + SLACK &&
                y + c.textSize.y <= c.rect.yMax() + SLACK)
                continue;
            const std::string label = c.owner.empty() ? std::string("(an immediate-mode label)") : c.owner;
            std::ostringstream line;
            line << screen << ": " << label << " \"" << c.text << "\" is " << c.textSize.x << "x" << c.textSize.y
                 << " px in a box of " << c.rect.width << "x" << c.rect.height;
            if (m_seen.insert(label + "\n" + c.text).second) m_lines.push_back(line.str());
        }
    }
    const std::vector<std::string>& lines() const { return m_lines; }
    // A new journey: what it draws is looked at afresh.
    void startJourney() { m_drawn.clear(); }
    // Whether a text of the object at `path`, or of one below it, was drawn on this journey.
    bool drewUnder(const std::string& path) const {
        auto it = m_drawn.lower_bound(path);
        return it != m_drawn.end() && (*it == path || it->rfind(path + "/", 0) == 0);
    }

private:
    std::set<std::string> m_seen;
    std::set<std::string> m_drawn;  // owners of every text drawn
    std::vector<std::string> m_lines;
};

struct VersusLineup {
    explicit VersusLineup(bool two) : m_two(two) {
        if (two) Versus::setLineup({{"Annabelle", Versus::Hands::Person}, {"Bartholomew", Versus::Hands::Person}});
    }
    ~VersusLineup() {
        if (m_two) Versus::reset();
    }
    VersusLineup(const VersusLineup&) = delete;
    VersusLineup& operator=(const VersusLineup&) = delete;

private:
    bool m_two;
};

void walk(const Journey& j, const Language& language, Overflows& found) {
    VersusLineup lineup(j.twoPlayers);
    ScenarioContent content(j.scenes);
    Game::Setup setup = j.phone ? mgtest::onAPhone() : Game::Setup{};
    Game g(content.path(), content.file("in.txt", j.input), setup);
    language.use();
    if (!j.firstStart) g.rt().prefs().setInt("GDPR_PANEL_ACTIVE", 1);
    if (j.maxLevel > 1) g.rt().prefs().setInt("MAX_LEVEL", j.maxLevel);
    if (!j.practice) g.rt().prefs().setInt("PRCSFEX", 0);
    found.startJourney();
    g.start(j.startScene);
    mg::Runtime& rt = g.rt();
    size_t toast = 0;
    while (rt.clock().unscaledTime() < j.seconds) {
        if (j.toasts && toast < std::size(TOASTS) &&
            rt.clock().unscaledTime() >= 0.5 + 1.5 * static_cast<double>(toast))
            rt.standIns().showToast(TOASTS[toast++], false);
        rt.step();
        found.check(rt.ui().drawList(), j.name);
    }
    for (const std::string& panel : j.reaches)
        EXPECT_TRUE(found.drewUnder(panel)) << j.name << " never showed a text of " << panel;
}

class TextFits : public ::testing::TestWithParam<std::string> {};

TEST_P(TextFits, OnEveryScreen) {
    const Language language(GetParam());
    Overflows found;
    for (const Journey& j : journeys()) walk(j, language, found);
    std::string report;
    for (const std::string& line : found.lines()) report += "\n  " + line;
    EXPECT_TRUE(found.lines().empty()) << "in " << GetParam() << ", texts leave their boxes:" << report;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFits, ::testing::ValuesIn(languages()), [](const auto& p) { return p.param; });

}  // namespace
