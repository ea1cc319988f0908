// The offline lobby: the menu placed at the origin, the connect manager switched on, the lobby
// objects gone, and the start button of the hub.
#include <gtest/gtest.h>

#include <string>

#include "core/ui.h"
#include "events/base_game_manager.h"
#include "shell/network_create.h"
#include "shell_world.h"

namespace {

using shelltest::ShellWorld;
using shelltest::WorldOptions;

// Runs small menu scenes through the offline start and checks what is left after a frame.
// NetworkCreate must move the menu, switch on and store the connect manager, and remove its own
// object; DestroyOnFailedToConnect must remove its object too. The last tests raise button presses
// through BaseGameManager and read the scene index to see whether NetworkEvents asked for scene 1.
// The stored manager and the handler list are static, so they are shared between tests.
struct LobbyCase {
    const char* name;
    bool withMenu;
    bool withManager;
};

class Lobby : public ::testing::TestWithParam<LobbyCase> {
protected:
    // The stored manager is static and outlives the world of a test. Resetting it keeps one case
    // from leaking into the next, which may expect null.
    void TearDown() override { NetworkCreate::K_CONNECTMANAGER.reset(); }
};

TEST_P(Lobby, FallsBackToPlayingOfflineAtOnce) {
    const LobbyCase& c = GetParam();
    // The component is left open here so that the optional field can be added; the line that adds
    // "Connect" closes it.
    std::string objects = R"({"name": "Lobby", "components": [{"type": "NetworkCreate")";
    if (c.withManager) objects += R"(, "connectManager": {"object": "Connect"})";
    // "Connect" is in the scene in each case and starts inactive. Without the reference it must
    // stay inactive, so the manager is not simply found by its name.
    objects += R"(}]}, {"name": "Connect", "active": false, "components": [{"type": "ConnectManager"}]})";
    // The menu starts away from the origin, so finding it at zero proves that it was moved. No
    // mainMenuName is given, which makes this the default name.
    if (c.withMenu) objects += R"(, {"name": "TheMainMenu", "position": [0, 900, 5]})";
    WorldOptions o;
    o.menu = R"({"objects": [)" + objects + "]}";
    ShellWorld w(o);
    w.step();
    // The lookup includes inactive objects, so null means the lobby is gone and not just switched
    // off.
    EXPECT_EQ(nullptr, w.scene().find("Lobby", true)) << "the lobby object removes itself";
    EXPECT_EQ(c.withManager, w.object("Connect").activeSelf());
    EXPECT_EQ(c.withManager ? &w.object("Connect") : nullptr, NetworkCreate::K_CONNECTMANAGER.get());
    if (c.withMenu) {
        EXPECT_EQ(mg::Vec3::zero(), w.object("TheMainMenu").localPosition());
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, Lobby,
                         ::testing::Values(LobbyCase{"Whole", true, true}, LobbyCase{"WithoutTheMainMenu", false, true},
                                           LobbyCase{"WithoutAConnectManager", true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// "Lobby2" has no reference to store. It must still remove itself, but must not overwrite what
// "Lobby" stored with null.
TEST(NetworkCreate, WithoutAConnectManagerLeavesTheStoredOneAsItWas) {
    WorldOptions o;
    o.menu = R"({"objects": [
      {"name": "Lobby", "components": [{"type": "NetworkCreate", "connectManager": {"object": "Connect"}}]},
      {"name": "Lobby2", "components": [{"type": "NetworkCreate"}]},
      {"name": "Connect", "active": false, "components": [{"type": "ConnectManager"}]}]})";
    ShellWorld w(o);
    w.step();
    EXPECT_EQ(&w.object("Connect"), NetworkCreate::K_CONNECTMANAGER.get());
    EXPECT_EQ(nullptr, w.scene().find("Lobby2", true));
    // Scene 1 is empty, so "Connect" goes away with the menu scene and the stored reference must
    // then read as null instead of dangling.
    mg::Scenes::load(1);
    w.step();
    EXPECT_EQ(nullptr, NetworkCreate::K_CONNECTMANAGER.get()) << "gone with its scene";
}

// A panel with a UiRect is placed through its anchoredPosition, here from (0, 2000) to (0, 0),
// while the plain object in the Lobby cases is moved by its local position. The name may be a path
// to a child.
TEST(NetworkCreate, PlacesAMenuPanelGivenByPathAtTheOriginOfTheScreen) {
    WorldOptions o;
    o.menu = R"({"objects": [
      {"name": "Lobby", "components": [{"type": "NetworkCreate", "mainMenuName": "Menu/MainPanel"}]},
      {"name": "Menu", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "MainPanel", "components": [{"type": "UiRect", "anchoredPosition": [0, 2000]}]}]}]})";
    ShellWorld w(o);
    w.step();
    EXPECT_EQ(mg::Vec2(0, 0), w.component<mg::UiRect>("Menu/MainPanel").anchoredPosition);
}

TEST(DestroyOnFailedToConnect, RemovesItsObjectAsSoonAsItIsCreated) {
    WorldOptions o;
    o.menu = R"({"objects": [{"name": "Online", "components": [{"type": "DestroyOnFailedToConnect"}],
                              "children": [{"name": "Players"}]},
                             {"name": "Offline"}]})";
    ShellWorld w(o);
    w.step();
    EXPECT_EQ(nullptr, w.scene().find("Online", true));
    EXPECT_EQ(nullptr, w.scene().find("Online/Players", true));
    // "Offline" is the control: the lookup without the flag for inactive objects shows that it is
    // still there and still active.
    EXPECT_NE(nullptr, w.scene().find("Offline"));
}

struct PressCase {
    const char* name;
    const char* id;
    int scene;
};

class StartPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(StartPress, OnlyStartExactlyLoadsScene1) {
    WorldOptions o;
    o.menu = R"({"objects": [{"name": "Events", "components": [{"type": "NetworkEvents"}]}]})";
    ShellWorld w(o);
    w.step();
    BaseGameManager::buttonPress(GetParam().id);
    // The press only asks for the load; the frame gives it time to happen before the index is
    // read.
    w.step();
    EXPECT_EQ(GetParam().scene, w.sceneIndex());
}

// The id is compared with its case, so "Start" does nothing. The world starts in scene 0, which is
// what an ignored press leaves.
INSTANTIATE_TEST_SUITE_P(Ids, StartPress,
                         ::testing::Values(PressCase{"Start", "start", 1}, PressCase{"Capital", "Start", 0},
                                           PressCase{"Other", "options", 0}, PressCase{"Empty", "", 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(NetworkEvents, ListensOnlyWhileEnabled) {
    WorldOptions o;
    o.menu = R"({"objects": [{"name": "Events", "components": [{"type": "NetworkEvents"}]}]})";
    ShellWorld w(o);
    w.step();
    EXPECT_EQ(1u, BaseGameManager::onButtonPress.size());
    // No frame is run before the next check, so the handler has to be removed during the call
    // itself.
    w.object("Events").setActive(false);
    EXPECT_EQ(0u, BaseGameManager::onButtonPress.size());
    BaseGameManager::buttonPress("start");
    // Without this frame a load that was wrongly requested would not show in the index.
    w.step();
    EXPECT_EQ(0, w.sceneIndex());
}

}  // namespace
