// The chunk-level screens: the level selection with its browser and loading bar, and the
// chunk placement with its step to the next level.
#include <gtest/gtest.h>

#include <string>

#include "core/ui.h"
#include "shell/game_manager.h"
#include "shell/level_selection.h"
#include "shell_world.h"

namespace {

using shelltest::ShellWorld;
using shelltest::WorldOptions;

// Four level buttons, each with its selection marker, and a loading screen with its bar.
std::string selectionScene(bool dataManagerFirst = true) {
    // The scene is put together as text. The buttons become children of the canvas, and the
    // references to them go into level_Buttons in the same order, so that entry i of the list is
    // the object Level i.
    std::string buttons;
    for (int i = 0; i < 4; ++i) {
        if (i) buttons += ",";
        buttons += R"({"name": "Level)" + std::to_string(i) +
                   R"(", "components": [{"type": "UiRect"}, {"type": "UiImage"}, {"type": "UiButton"}],
                      "children": [{"name": "Marker"}]})";
    }
    // Each reference names a button by its path from the canvas and by component type. A renamed
    // button has to be changed here and in levelPath() too.
    std::string refs;
    for (int i = 0; i < 4; ++i)
        refs += std::string(i ? "," : "") + R"({"component": "Canvas/Level)" + std::to_string(i) +
                R"(", "type": "UiButton"})";
    const std::string data = R"({"name": "Data", "components": [{"type": "_DataManager"}]})";
    const std::string selection = R"({"name": "Selection", "components": [{"type": "_LevelSelection",
        "LoadingScreen": {"object": "Canvas/Loading"},
        "loadingBar": {"component": "Canvas/Loading/Bar", "type": "UiImage"},
        "level_Buttons": [)" + refs +
                                  R"(]}]})";
    // The loading screen starts inactive with an empty bar, so a test that finds it active knows
    // that the selection switched it on.
    const std::string canvas = R"({"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [)" + buttons +
                               R"(, {"name": "Loading", "active": false, "children": [
            {"name": "Bar", "components": [{"type": "UiRect"}, {"type": "UiImage", "fillAmount": 0}]}]}]})";
    // The order of the objects is varied because the selection depends on stored progress. It must
    // come to the same result when the data manager stands after it in the scene.
    return R"({"objects": [)" + (dataManagerFirst ? data + "," + selection : selection + "," + data) + "," + canvas +
           "]}";
}

// unlocked is the highest open level counted from 0, so 0 means that the first level alone can be
// played.
WorldOptions selectionWorld(int unlocked, bool dataManagerFirst = true) {
    WorldOptions o;
    o.menu = selectionScene(dataManagerFirst);
    o.prefs["TotalUnlockedLevels"] = unlocked;
    return o;
}

std::string levelPath(int i) { return "Canvas/Level" + std::to_string(i); }

struct UnlockedCase {
    const char* name;
    int unlocked;
    bool dataManagerFirst;
};

class SelectionStart : public ::testing::TestWithParam<UnlockedCase> {};

// With 2 unlocked, levels 0 to 2 are interactable, only Level2 is shown and currentIndex is 2.
// With 7 all four are interactable, but none equals 7, so no button is shown and currentIndex
// stays at 7.
TEST_P(SelectionStart, OpensTheUnlockedOnesAndShowsTheHighest) {
    const UnlockedCase& c = GetParam();
    ShellWorld w(selectionWorld(c.unlocked, c.dataManagerFirst));
    w.step();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(i <= c.unlocked, w.component<mg::UiButton>(levelPath(i)).interactable);
        EXPECT_EQ(i == c.unlocked, w.object(levelPath(i)).activeSelf());
        // The scene text does not make the markers inactive, so finding them hidden shows that the
        // start cleared them, including the one of the level on show.
        EXPECT_FALSE(w.object(levelPath(i) + "/Marker").activeSelf());
    }
    EXPECT_EQ(c.unlocked, w.component<LevelSelection>("Selection").currentIndex);
}

INSTANTIATE_TEST_SUITE_P(Unlocked, SelectionStart,
                         ::testing::Values(UnlockedCase{"FreshInstall", 0, true}, UnlockedCase{"TwoOpen", 2, true},
                                           UnlockedCase{"AllOpen", 3, true},
                                           UnlockedCase{"MoreThanTheButtons", 7, true},
                                           UnlockedCase{"DataManagerPlacedAfterIt", 2, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LevelSelection, TheBrowserWrapsAtBothEnds) {
    ShellWorld w(selectionWorld(0));
    w.step();
    auto& s = w.component<LevelSelection>("Selection");
    // Gives the index of the one button that is shown, -1 if there is none and -2 if there are
    // several. A browser that forgets to hide the button it leaves is caught by the -2.
    auto shown = [&] {
        int only = -1;
        for (int i = 0; i < 4; ++i)
            if (w.object(levelPath(i)).activeSelf()) only = only == -1 ? i : -2;
        return only;
    };
    // The start is at 0, so one step back gives 3 and one step on from there gives 0 again. Two
    // more steps on end at 2.
    s.PreviousLevel();
    EXPECT_EQ(3, s.currentIndex);
    EXPECT_EQ(3, shown()) << "back from the first shows the last";
    s.NextLevel();
    EXPECT_EQ(0, s.currentIndex);
    EXPECT_EQ(0, shown()) << "on from the last shows the first";
    s.NextLevel();
    s.NextLevel();
    EXPECT_EQ(2, shown());
}

// The index starts at 7, and a plain step back would give 6, still outside the list. The test asks
// only for some index from 0 to 3 whose button is shown, and leaves open which one it is.
TEST(LevelSelection, TheBrowserStartingBeyondTheButtonsComesBackIntoThem) {
    ShellWorld w(selectionWorld(7));
    w.step();
    auto& s = w.component<LevelSelection>("Selection");
    s.PreviousLevel();
    EXPECT_GE(s.currentIndex, 0);
    EXPECT_LT(s.currentIndex, 4);
    EXPECT_TRUE(w.object(levelPath(s.currentIndex)).activeSelf());
}

// The second click matters as much as the first: choosing 1 after 2 has to clear the marker on
// Level2. The clicked number is stored unchanged, counted from 0.
TEST(LevelSelection, AClickStoresTheLevelAndMarksOnlyItsButton) {
    ShellWorld w(selectionWorld(3));
    w.step();
    w.call("Selection", "_LevelSelection", "OnLevelSelectionButtonClicked", 2);
    EXPECT_EQ(2, w.pref("CurrentActiveLevel"));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(i == 2, w.object(levelPath(i) + "/Marker").activeSelf()) << i;
    w.call("Selection", "_LevelSelection", "OnLevelSelectionButtonClicked", 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(i == 1, w.object(levelPath(i) + "/Marker").activeSelf()) << i;
}

TEST(LevelSelection, TheLoadingBarFillsForAboutThreeSecondsThenLoadsScene2Once) {
    ShellWorld w(selectionWorld(0));
    w.step();
    w.call("Selection", "_LevelSelection", "OnNextButtonClick");
    EXPECT_TRUE(w.object("Canvas/Loading").activeSelf());
    // Frames of 1/60 s: above 0.95 after 2.85 s, i.e. on the 172nd frame.
    w.step(170);
    EXPECT_EQ(0, w.sceneIndex());
    // isLoading is still false while the bar fills, so it cannot be used to tell whether the
    // loading screen is up.
    EXPECT_FALSE(w.component<LevelSelection>("Selection").isLoading);
    // After 170 frames the bar stands at about 170/180 = 0.944, just under the limit. Three more
    // bring it to about 0.961, which leaves a little room for rounding on either side.
    w.step(3);
    EXPECT_EQ(2, w.sceneIndex());
    // The extra half second gives a repeated request time to appear. The list of loads includes
    // the starting scene, hence the 0 in front.
    w.step(30);
    EXPECT_EQ((std::vector<int>{0, 2}), w.loads()) << "scene 2 loads exactly once";
}

TEST(LevelSelection, BackGoesToTheMenuScene) {
    WorldOptions o = selectionWorld(0);
    o.play = o.menu;
    // Starting in scene 1 makes the return to 0 a real change. Both scenes use the same text, so
    // the selection exists in scene 1.
    o.startAt = 1;
    ShellWorld w(o);
    w.step();
    w.call("Selection", "_LevelSelection", "OnBackButtonClick");
    w.step();
    EXPECT_EQ(0, w.sceneIndex());
}

// ---- chunk placement ----

WorldOptions chunkWorld(int current, int unlocked) {
    // The position in chunks is the level number: 0 is chunkA, 1 is chunkB and 2 is chunkC. Both
    // progress values are stored before the world is built, so the placement finds them.
    WorldOptions o;
    o.menu = R"({"objects": [
      {"name": "Data", "components": [{"type": "_DataManager"}]},
      {"name": "Chunks", "components": [{"type": "_GameManager",
        "chunks": [{"template": "chunkA"}, {"template": "chunkB"}, {"template": "chunkC"}]}]}]})";
    o.templates["chunkA"] = R"({"name": "chunkA", "position": [1, 2, 3], "rotation": [0, 90, 0]})";
    o.templates["chunkB"] = R"({"name": "chunkB", "position": [0, 0, 40]})";
    o.templates["chunkC"] = R"({"name": "chunkC"})";
    o.prefs["CurrentActiveLevel"] = current;
    o.prefs["TotalUnlockedLevels"] = unlocked;
    return o;
}

// The chunk is already there when the world has been built, so no frame is stepped. Template A
// stands at z 3 and is turned by 90 degrees; the placed copy keeps the position but has a rotation
// of 0.
TEST(GameManager, PlacesTheCurrentChunkWhereItsTemplateStandsUnturned) {
    ShellWorld w(chunkWorld(0, 0));
    mg::SceneObject* chunk = w.scene().find("chunkA");
    ASSERT_NE(nullptr, chunk);
    EXPECT_EQ(nullptr, w.scene().find("chunkB"));
    EXPECT_NEAR(3, chunk->position().z, 1e-5);
    EXPECT_NEAR(0, chunk->eulerAngles().y, 1e-3);
}

// Three chunks allow levels 0 to 2. Level 5 must neither wrap round nor be cut to the last chunk:
// nothing is placed and a single log line reports it.
TEST(GameManager, AStoredLevelWithoutAChunkPlacesNothingAndSaysSo) {
    ShellWorld w(chunkWorld(5, 5));
    for (const char* name : {"chunkA", "chunkB", "chunkC"}) EXPECT_EQ(nullptr, w.scene().find(name));
    EXPECT_EQ(1, w.logged("_GameManager: no chunk for level 5 of 3"));
}

// The stored progress before one UpdateLevel call and the progress expected after it.
struct UpdateCase {
    const char* name;
    int current;
    int unlocked;
    int nextCurrent;
    int nextUnlocked;
};

class UpdateLevel : public ::testing::TestWithParam<UpdateCase> {};

// From level 0 with 0 unlocked, the step gives 1 and 1. With 2 unlocked it gives level 1 and keeps
// the 2, because unlocking never goes down. From the last level, 2, it wraps to 0 and the unlocked
// value again stays at 2.
TEST_P(UpdateLevel, StepsOnAndUnlocksOnlyUpwards) {
    const UpdateCase& c = GetParam();
    ShellWorld w(chunkWorld(c.current, c.unlocked));
    w.call("Chunks", "_GameManager", "UpdateLevel");
    EXPECT_EQ(c.nextCurrent, w.pref("CurrentActiveLevel"));
    EXPECT_EQ(c.nextUnlocked, w.pref("TotalUnlockedLevels"));
    // The component's own field has to move together with the stored value, or the two would
    // disagree until the next load.
    EXPECT_EQ(c.nextCurrent, w.component<ChunkGameManager>("Chunks").currentLevel);
}

INSTANTIATE_TEST_SUITE_P(Levels, UpdateLevel,
                         ::testing::Values(UpdateCase{"FirstUnlocksTheSecond", 0, 0, 1, 1},
                                           UpdateCase{"EqualUnlockedIsRewritten", 0, 1, 1, 1},
                                           UpdateCase{"ReplayingBelowTheHighest", 0, 2, 1, 2},
                                           UpdateCase{"LastWrapsAndKeepsTheUnlocked", 2, 2, 0, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

// With an empty list there is no next level to step or wrap to. TotalUnlockedLevels is
// deliberately not stored beforehand, so that any write by the call would show as a new key.
TEST(GameManager, WithoutChunksTheStepDoesNothing) {
    WorldOptions o;
    o.menu = R"({"objects": [{"name": "Data", "components": [{"type": "_DataManager"}]},
                             {"name": "Chunks", "components": [{"type": "_GameManager"}]}]})";
    o.prefs["CurrentActiveLevel"] = 0;
    ShellWorld w(o);
    w.call("Chunks", "_GameManager", "UpdateLevel");
    EXPECT_EQ(0, w.pref("CurrentActiveLevel"));
    EXPECT_FALSE(w.hasPref("TotalUnlockedLevels"));
}

}  // namespace
