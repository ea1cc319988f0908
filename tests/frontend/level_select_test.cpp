// Level select: pages of a grid over every level after the menu scene, locked levels not
// pressable but still stepped through by the keys, pages that turn round, and a click on an
// open level that loads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services.h"
#include "core/ui.h"
#include "frontend/button_toggle.h"
#include "frontend/level_select.h"
#include "frontend_world.h"
#include "menu_scenes.h"

namespace {

using fetest::World;

// The number text sits two levels down, in Frame/Number, so the tests reach it by a search through
// the children. The click entry names the template's own root; the copies on the pages are called
// Level1, Level2 and so on, and a click on one must still reach its own LevelButton component.
const std::string LEVEL_BUTTON = R"({"name": "LevelButton", "components": [
    {"type": "UiRect", "sizeDelta": [60, 60]},
    {"type": "UiImage"},
    {"type": "UiButton", "onClick": [{"object": "LevelButton", "type": "Tarn::LevelButton", "call": "onClick"}]},
    {"type": "Tarn::LevelButton"}],
  "children": [{"name": "Frame", "children": [{"name": "Number", "components": [{"type": "UiText"}]}]}]})";

// `fields` is pasted straight after the levelButton value, so anything passed must start with a
// comma and be written as JSON members. Back is in the toggle's list from the start, before any
// level button is made.
std::string selectMenu(const std::string& fields = "") {
    return R"({"objects": [{"name": "Menu", "components": [{"type": "UiCanvas"}, {"type": "Tarn::MainMenu"}], "children": [
        {"name": "Select", "components": [
            {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Tarn::ButtonToggle", "buttons": [{"component": "Menu/Select/Back", "type": "UiButton"}]},
            {"type": "Tarn::LevelSelect", "levelButton": {"template": "level_button"})" +
           fields + R"(}],
         "children": [)" +
           fetest::button("Back", 0, 300) + "]}]}]}";
}

// The menu at build index 0 followed by `levels` level scenes.
fetest::WorldOptions build(int levels, const std::string& fields = "") {
    // The menu takes build index 0, so level n is the scene at index n and the level count is one
    // less than the scene count: build(18) holds 19 scenes.
    std::vector<std::string> scenes = {selectMenu(fields)};
    for (int i = 0; i < levels; ++i) scenes.push_back(R"({"objects": []})");
    fetest::WorldOptions o = fetest::withScenes(scenes);
    // The key must match the template name that selectMenu writes into levelButton.
    o.templates["level_button"] = LEVEL_BUTTON;
    return o;
}

Tarn::LevelSelect& select(World& w) { return w.component<Tarn::LevelSelect>("Menu/Select"); }
Tarn::ButtonToggle& toggle(World& w) { return w.component<Tarn::ButtonToggle>("Menu/Select"); }

// Gives the button texts of a page in child order, or an empty list when there is no such page.
// Hidden pages are read too: page 1 is inactive in the first test.
std::vector<std::string> numbers(World& w, int page) {
    std::vector<std::string> out;
    mg::SceneObject* p = select(w).page(page);
    if (!p) return out;
    for (mg::SceneObject* b : p->children()) out.push_back(fetest::need(b->getInChildren<mg::UiText>(true)).text);
    return out;
}

TEST(LevelSelect, EighteenLevelsMakeTwoPagesOfNineWithOnlyTheFirstOpen) {
    World w(build(18));
    w.step();
    auto& ls = select(w);
    ASSERT_EQ(2, ls.pageCount());
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}), numbers(w, 0));
    EXPECT_EQ((std::vector<std::string>{"10", "11", "12", "13", "14", "15", "16", "17", "18"}), numbers(w, 1));
    EXPECT_TRUE(fetest::need(ls.page(0)).activeSelf());
    EXPECT_FALSE(fetest::need(ls.page(1)).activeSelf());
    for (int page = 0; page < 2; ++page)
        for (mg::SceneObject* b : fetest::need(ls.page(page)).children()) {
            const int n = std::stoi(fetest::need(b->getInChildren<mg::UiText>(true)).text);
            // With no MAX_LEVEL stored, level 1 alone can be pressed.
            EXPECT_EQ(n == 1, fetest::need(b->get<mg::UiButton>()).interactable) << "level " << n;
            // A button's levelIndex counts from 1 like its text, across pages: the first button of
            // the second page holds 10.
            EXPECT_EQ(n, fetest::need(b->get<Tarn::LevelButton>()).levelIndex);
        }
    // The keys step through the first page, then the panel's own buttons.
    ASSERT_EQ(10u, toggle(w).buttons.size());
    EXPECT_EQ("Back", fetest::need(toggle(w).buttons.back()).object().name());
    EXPECT_EQ(0, w.logged("levelIndex 0")) << "nothing logged before a command";
}

// A page's title: its course, counted in courses of `holesPerCourse` or by its own name, and
// its holes; a last page short of a full grid ends at the last level.
TEST(LevelSelect, ThePageTitleNamesItsCourseAndHoles) {
    // An empty name asks for the numbered course title; any other name replaces "COURSE n".
    struct Case {
        int first, last, perCourse;
        const char* name;
        const char* title;
    };
    // The numbers fit (first - 1) / perCourse + 1 in whole division: hole 19 with 18 to a course
    // gives 18 / 18 + 1 = 2, and hole 10 with 9 gives 9 / 9 + 1 = 2. A perCourse of 0 must not be
    // divided by and gives course 1.
    for (const Case& c : {Case{1, 9, 18, "", "COURSE 1  HOLES 1-9"}, Case{10, 18, 18, "", "COURSE 1  HOLES 10-18"},
                          Case{19, 27, 18, "", "COURSE 2  HOLES 19-27"}, Case{37, 40, 18, "", "COURSE 3  HOLES 37-40"},
                          Case{37, 45, 18, "THE PEAKS", "THE PEAKS  HOLES 37-45"},
                          Case{10, 12, 9, "", "COURSE 2  HOLES 10-12"}, Case{1, 4, 0, "", "COURSE 1  HOLES 1-4"}})
        EXPECT_EQ(c.title, Tarn::LevelSelect::pageTitle(c.first, c.last, c.perCourse, c.name));
}

TEST(LevelSelect, ButtonsStandOnTheGridAndALastPageKeepsItsEmptySlotsEmpty) {
    // Eleven levels fill page 0 and leave two buttons on page 1. MAX_LEVEL is the last open level,
    // so 10 puts the border between those two.
    World w(build(11).pref("MAX_LEVEL", 10));
    w.step();
    auto& ls = select(w);
    ASSERT_EQ(2, ls.pageCount());
    EXPECT_EQ((std::vector<std::string>{"10", "11"}), numbers(w, 1));
    // Columns at x = 0, 80, 160 and rows at y = 130, 210, 290 with the default grid.
    const std::vector<mg::Vec2> expected = {{0, 130},   {80, 130}, {160, 130}, {0, 210},  {80, 210},
                                            {160, 210}, {0, 290},  {80, 290},  {160, 290}};
    // One table serves both pages because the slots start again on each: level 10 stands at (0,
    // 130) like level 1, and level 11 at (80, 130) like level 2.
    for (int page = 0; page < 2; ++page) {
        const auto& buttons = fetest::need(ls.page(page)).children();
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(expected[i], fetest::need(buttons[i]->get<mg::UiRect>()).anchoredPosition)
                << "page " << page << " slot " << i;
            EXPECT_EQ((mg::Vec3{expected[i].x, expected[i].y, 0}), buttons[i]->localPosition());
        }
    }
    const auto& last = fetest::need(ls.page(1)).children();
    EXPECT_TRUE(fetest::need(last[0]->get<mg::UiButton>()).interactable) << "level 10 is open";
    EXPECT_FALSE(fetest::need(last[1]->get<mg::UiButton>()).interactable);
}

struct TurnCase {
    const char* name;
    std::vector<std::string> commands;
    int page;
};

class PageTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(PageTurns, GoRoundBothWays) {
    World w(build(20));  // three pages
    w.step();
    // No step runs between the commands, so each one must have turned the page by the time it
    // returns.
    for (const std::string& c : GetParam().commands) select(w).onCommand(c);
    auto& ls = select(w);
    // The panel's levelIndex is the shown page, counted from 0, unlike the levelIndex of a button.
    EXPECT_EQ(GetParam().page, ls.levelIndex);
    for (int p = 0; p < ls.pageCount(); ++p)
        EXPECT_EQ(p == GetParam().page, fetest::need(ls.page(p)).activeSelf()) << p;
    // Compared as "at least once", since a page can be logged more than once: the unknown commands
    // log page 0 twice.
    EXPECT_EQ(1, w.logged("levelIndex " + std::to_string(GetParam().page)) > 0);
    // The toggle's buttons are the shown page's, then the panel's own.
    const auto& buttons = toggle(w).buttons;
    ASSERT_FALSE(buttons.empty());
    EXPECT_EQ(ls.page(GetParam().page), fetest::need(buttons.front()).object().parent());
    EXPECT_EQ("Back", fetest::need(buttons.back()).object().name());
}

// Twenty levels make pages of 9, 9 and 2. Three Next commands go 0, 1, 2, 0, and one Prev goes
// from 0 to 2. "LevelSelectnext" differs from the real command by the case of one letter.
INSTANTIATE_TEST_SUITE_P(Commands, PageTurns,
                         ::testing::Values(TurnCase{"Next", {"LevelSelectNext"}, 1},
                                           TurnCase{"NextOnTheLastShowsTheFirst",
                                                    {"LevelSelectNext", "LevelSelectNext", "LevelSelectNext"},
                                                    0},
                                           TurnCase{"PrevOnTheFirstShowsTheLast", {"LevelSelectPrev"}, 2},
                                           TurnCase{"UnknownStays", {"LevelSelectnext", "Next"}, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LevelSelect, EveryCommandLogsThePageKnownOrNot) {
    World w(build(12));
    w.step();
    select(w).onCommand("Bogus");
    // The log follows the turn: if it came first, page 0 would be logged twice and page 1 not at
    // all.
    select(w).onCommand("LevelSelectNext");
    EXPECT_EQ(1, w.logged("levelIndex 0"));
    EXPECT_EQ(1, w.logged("levelIndex 1"));
}

TEST(LevelSelect, WithNoLevelsThereAreNoPagesAndTheTurnsOnlyLog) {
    World w(build(0));
    w.step();
    EXPECT_EQ(0, select(w).pageCount());
    ASSERT_EQ(1u, toggle(w).buttons.size());
    // With a page count of 0 there is nothing to wrap round, so the page must stay 0 in both
    // directions.
    select(w).onCommand("LevelSelectNext");
    select(w).onCommand("LevelSelectPrev");
    EXPECT_EQ(2, w.logged("levelIndex 0"));
    EXPECT_EQ(1u, toggle(w).buttons.size());
}

TEST(LevelSelect, TheKeysStepOntoALockedLevelWhosePressLoadsNothing) {
    World w(build(18));
    w.step();
    w.press.button("NextButton");
    w.step(2);
    EXPECT_EQ("Level2", fetest::need(toggle(w).selectedButton).object().name());
    w.press.button("SelectButton");
    w.step(3);
    // The press itself is logged even though the button is not interactable; what the lock stops
    // is the load.
    EXPECT_EQ(1, w.logged("ButtonToggle:PRESS"));
    EXPECT_EQ(0, w.scene().index()) << "level 2 is locked";

    w.press.button("PrevButton");
    w.step(8);  // past the select cooldown
    w.press.button("SelectButton");
    w.step(3);
    EXPECT_EQ(1, w.scene().index()) << "level 1 loads";
}

TEST(LevelSelect, APageTurnLeavesTheHighlightWhereItWasUntilTheNextStep) {
    World w(build(18).pref("MAX_LEVEL", 18));
    w.step();
    w.press.button("NextButton");
    w.step(2);
    mg::UiButton* before = toggle(w).selectedButton.get();
    select(w).onCommand("LevelSelectNext");
    // The toggle keeps its index, 1, while its list now holds the second page. The next key moves
    // from 1 to 2, and slot 2 of that page is level 12.
    EXPECT_EQ(1, toggle(w).selectedIndex());
    EXPECT_EQ(before, toggle(w).selectedButton.get()) << "still level 2's, on the page now hidden";
    w.press.button("NextButton");
    w.step(2);
    EXPECT_EQ("Level12", fetest::need(toggle(w).selectedButton).object().name());
}

TEST(LevelSelect, AClickOnAnOpenLevelLoadsItsScene) {
    World w(build(18).pref("MAX_LEVEL", 3));
    w.step();
    // Page objects are named from 1, so Page1 is the one that page(0) returns. Level 3 equals
    // MAX_LEVEL here and is still open.
    mg::Ui::click(w.object("Menu/Select/Page1/Level3"));
    w.step(2);
    EXPECT_EQ(3, w.scene().index());
}

}  // namespace
