// The game's own holes: every hole of content/build.json holds what the game needs of a hole,
// the ads object exists once whatever scene starts, and hole 1 is played to the cup by the
// program itself, as a player would (a stick turn, a charge, a putt).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/game_play_gui.h"
#include "ball/ball_script.h"
#include "ball/input_script.h"
#include "ball/vj_handler.h"
#include "ball/water_trigger.h"
#include "cameras/aim_camera.h"
#include "cameras/birds_eye_camera.h"
#include "cameras/init_camera.h"
#include "cameras/roll_camera.h"
#include "cameras/water_camera.h"
#include "core/audio.h"
#include "core/physics.h"
#include "core/render.h"
#include "scenario_fixture.h"
#include "support/run_program.h"

namespace {

using mgtest::Game;

// Scene indices double as hole numbers, since the menu takes index 0: a build of 19 scenes gives
// 18, and the loops below run from 1 to 18 inclusive. A build file that cannot be read makes the
// parse throw, which fails the test that asked.
int holeCount() {
    std::ifstream in(mgtest::GAME_CONTENT + "/build.json");
    const nlohmann::json build = nlohmann::json::parse(in);
    return static_cast<int>(build["scenes"].size()) - 1;  // scene 0 is the menu
}

// What every hole scene holds, by the names and paths the game and its input scripts use.
const std::vector<std::string> HUD_PATHS = {"HUD/IntroPanel/StartButton",
                                            "HUD/PlayPanel/Stick",
                                            "HUD/PlayPanel/Stick/Knob",
                                            "HUD/PlayPanel/FireButton",
                                            "HUD/PlayPanel/PauseButton",
                                            "HUD/PausePanel/ResumeButton",
                                            "HUD/PausePanel/GiveUpButton",
                                            "HUD/PausePanel/MainMenuButton",
                                            "HUD/ScorePanel/ContinueButton",
                                            "HUD/ScorePanel/MainMenuButton",
                                            "HUD/GameOverPanel",
                                            "HUD/GameOverPanel/MainMenuButton",
                                            "HUD/PlayPanel/LivesBadge/Lives",
                                            "HUD/ScorePanel/Card/Result",
                                            "HUD/ScorePanel/Card/TotalBackground/Total",
                                            "TopBar/HoleBadge/Hole",
                                            "TopBar/StrokesBadge/Strokes",
                                            "TopBar/Par"};

// A phone's only (the video offer) and a desktop's only (a retry, where no video can save).
const std::vector<std::string> PHONE_PATHS = {"HUD/SaveMePanel/SaveMeButton", "HUD/SaveMePanel/NoButton",
                                              "HUD/SaveMePanel/Card/Countdown"};
// checkPlatformParts expects these paths to be absent on a phone, as it expects the phone's paths
// to be absent on a desktop, so a path belongs in one of the two lists and not in HUD_PATHS, which
// is checked whatever the platform.
const std::vector<std::string> DESKTOP_PATHS = {"HUD/GameOverPanel/RetryButton"};

// Starts the hole afresh under the given platform, because the platform is part of the setup a
// Game is built with. Anything other than Desktop counts as a phone here.
void checkPlatformParts(int hole, mg::RunPlatform platform) {
    Game::Setup setup;
    setup.platform = platform;
    Game g(mgtest::GAME_CONTENT, "", setup);
    g.start(hole);
    g.rt().step();
    const bool phone = platform != mg::RunPlatform::Desktop;
    // The comparison works both ways: a phone must have the part and a desktop must not. An object
    // that is there but hidden would still fail the desktop, since find is compared with null.
    for (const std::string& path : PHONE_PATHS) EXPECT_EQ(phone, g.find(path) != nullptr) << path;
    for (const std::string& path : DESKTOP_PATHS) EXPECT_EQ(!phone, g.find(path) != nullptr) << path;
}

// Checks one hole in a Game of its own. The ASSERT lines guard pointers that are used right after
// them; a failed one leaves this function only, so the caller still goes on to the platform checks
// and the next hole.
void checkHole(int hole) {
    Game g(mgtest::GAME_CONTENT, "");
    g.start(hole);
    // One step runs before anything is looked up, so that what components create at the start,
    // such as the cup's flag, is in the scene.
    g.rt().step();
    mg::Scene& scene = g.rt().scene();

    for (const std::string& path : HUD_PATHS) EXPECT_NE(nullptr, g.find(path)) << path;
    // The card has a cell for each hole of a course, whichever hole is open, so all of them are
    // looked for in every scene. Names are padded to two digits: hole 3 gives Hole03gt and Par03.
    for (int h = 1; h <= GameScript::HOLES_PER_COURSE; ++h) {
        const std::string nn = (h < 10 ? "0" : "") + std::to_string(h);
        EXPECT_NE(nullptr, scene.find("Hole" + nn + "gt", true)) << "the score card's strokes of hole " << h;
        EXPECT_NE(nullptr, scene.find("Par" + nn, true)) << "the score card's par of hole " << h;
    }
    EXPECT_NE(nullptr, g.object("HUD/PlayPanel/FireButton").get<InputScript>());
    EXPECT_NE(nullptr, g.object("HUD/PlayPanel/Stick").get<VJHandler>());
    EXPECT_NE(nullptr, g.object("HUD").get<GamePlayGUI>());

    mg::SceneObject* game = scene.findWithTag("Game");
    ASSERT_NE(nullptr, game);
    EXPECT_NE(nullptr, game->get<GameScript>());
    EXPECT_NE(nullptr, game->get<mg::AudioSource>());
    const ParScript* par = scene.findObjectOfType<ParScript>();
    ASSERT_NE(nullptr, par);
    // Compares the top bar's text with the ParScript in the same scene, so a par changed in one
    // place and not in the other is caught here.
    EXPECT_EQ(std::to_string(par->par), g.text("TopBar/Par")) << "the par shown is the hole's own";

    mg::SceneObject* ball = scene.findWithTag("Player");
    ASSERT_NE(nullptr, ball);
    EXPECT_EQ(mg::Physics::layerByName("Ball"), ball->layer());
    EXPECT_NE(nullptr, ball->get<BallScript>());
    EXPECT_NE(nullptr, ball->get<mg::SphereCollider>());
    const mg::PhysicsBody* body = ball->get<mg::PhysicsBody>();
    ASSERT_NE(nullptr, body);
    // A fast ball can cross a thin wall between two physics steps unless its body is checked
    // continuously.
    EXPECT_TRUE(body->continuousCollision());
    ASSERT_NE(nullptr, ball->findChild("TrailNode/Trail"));
    EXPECT_NE(nullptr, ball->findChild("TrailNode/Trail")->get<mg::MeshRenderer>());

    // findWithTag hands back a single object, so a duplicate cup or ball would go unnoticed by the
    // lookups above; the counts rule it out.
    EXPECT_EQ(1u, scene.findAllWithTag("Hole").size());
    EXPECT_EQ(1u, scene.findAllWithTag("Player").size());
    mg::SceneObject* camera = scene.findWithTag("MainCamera");
    ASSERT_NE(nullptr, camera);
    EXPECT_NE(nullptr, camera->get<mg::Camera>());
    EXPECT_NE(nullptr, camera->get<AimCamera>());
    EXPECT_NE(nullptr, camera->get<InitCamera>());
    EXPECT_NE(nullptr, camera->get<RollCamera>());
    EXPECT_NE(nullptr, camera->get<WaterCamera>());
    EXPECT_NE(nullptr, camera->get<BirdsEyeCamera>());
    EXPECT_NE(nullptr, scene.find("Flag")) << "the flag the cup's FlagCreator places";

    // Walls and bumpers on the layers the ball's contacts recognise: a rail or a bumper on
    // another layer would look right and play like plain felt.
    int walls = 0;
    scene.visit([&](mg::SceneObject& o) {
        // This count goes by layer and shape, while the checks below go by the collider's material
        // name. They run one way: a collider of material wall must be on the Wall layer, but an
        // object on that layer with another material is not reported.
        if (o.get<mg::BoxCollider>() && o.layer() == mg::Physics::layerByName("Wall")) ++walls;
        for (const mg::Collider* c : o.getAll<mg::Collider>()) {
            if (c->material().name == "bumper") {
                EXPECT_EQ(mg::Physics::layerByName("triangle"), o.layer()) << o.name() << " is a bumper";
            }
            if (c->material().name == "wall") {
                EXPECT_EQ(mg::Physics::layerByName("Wall"), o.layer()) << o.name() << " is a rail";
            }
        }
        return true;
    });
    EXPECT_GE(walls, 4);
    for (const WaterTrigger* water : scene.findObjectsOfType<WaterTrigger>())
        EXPECT_EQ(mg::Physics::layerByName("Water"), water->object().layer());
    // Each water volume counts its own lives, and the lives badge shows one count.
    EXPECT_LE(scene.findObjectsOfType<WaterTrigger>().size(), 1u) << "one pond (and one count of lives) a hole";
    EXPECT_EQ(1u, scene.findObjectsOfType<AdsManager>().size());
}

TEST(Course, EveryHoleHoldsWhatAHoleNeeds) {
    // Without this an empty build would skip the loop and pass with nothing checked.
    ASSERT_GE(holeCount(), 1);
    for (int hole = 1; hole <= holeCount(); ++hole) {
        SCOPED_TRACE("hole " + std::to_string(hole));
        // A hole is started three times in all: here with the default setup, then once for each of
        // the two platforms.
        checkHole(hole);
        checkPlatformParts(hole, mg::RunPlatform::Desktop);
        checkPlatformParts(hole, mg::RunPlatform::Android);
    }
}

TEST(KeptAliveAds, AreMadeOnceWhateverSceneStartsFirst) {
    // Two holes are needed because the test starts at scene 2 and later comes back to it.
    ASSERT_GE(holeCount(), 2);
    Game g(mgtest::GAME_CONTENT, "");
    g.start(2);
    g.rt().step();
    ASSERT_EQ(1u, g.rt().scene().findObjectsOfType<AdsManager>().size());
    // The address is kept across the scene loads below. It is only compared, and stays meaningful
    // because the object is expected to be kept alive.
    mg::SceneObject* ads = &g.rt().scene().findObjectsOfType<AdsManager>().front()->object();
    EXPECT_TRUE(ads->keptAlive());
    // From scene 2 the order goes to another hole, to the menu and back to the starting scene,
    // where a second ads object would appear if the scene made its own again.
    for (int index : {1, 0, 2}) {
        g.rt().loadScene(index);
        g.rt().stepFrames(2);
        ASSERT_EQ(index, g.rt().currentIndex());
        const auto managers = g.rt().scene().findObjectsOfType<AdsManager>();
        ASSERT_EQ(1u, managers.size()) << "after loading scene " << index;
        // A count of one is not enough: an old object destroyed and replaced by a new one would
        // also give one. The same address shows that it is the first object that lived on.
        EXPECT_EQ(ads, &managers.front()->object());
    }
}

// The first hole through the program: a turn of the stick to the left sends the first shot
// past the bumper on its safe side, and a short putt finds the cup: a birdie.
TEST(Hole01, IsPlayedToTheCupInTwoStrokes) {
    mgtest::ContentDir data;
    // The stick is held for 0.5 s at 18 pixels left, the first charge lasts about 1.23 s and the
    // putt 0.25 s. The putt waits until 10.7 s so that the first roll is over, and Continue is
    // clicked at 16.7, half a second before the program ends, which leaves time for hole 2 to
    // load.
    data.write("in.txt",
               "0.3 click HUD/IntroPanel/StartButton\n"
               "1.5 drag HUD/PlayPanel/Stick -18 0\n"
               "2.0 release HUD/PlayPanel/Stick\n"
               "2.18333 mouse_down 1\n3.41667 mouse_up 1\n"
               "10.7 mouse_down 1\n10.95 mouse_up 1\n"
               "16.7 click HUD/ScorePanel/ContinueButton\n");
    // The whole program runs in its own process, so what happened is read from its printed trace
    // and not from objects as in the tests above. The seed is fixed and the data folder is the
    // scratch one, so runs do not depend on earlier saves.
    const auto r = mgtest::runProgram({"--headless", "--scene", "1", "--seconds", "17.2", "--seed", "11", "--trace",
                                       "--data-dir", data.path(), "--input", data.path() + "/in.txt"});
    ASSERT_EQ(0, r.status) << r.err;
    // Matches to the end of a trace line: the newline keeps a count of 1 from being found in 10,
    // and the space in front keeps the text from matching in the middle of a word.
    auto has = [&](const std::string& line) { return r.out.find(" " + line + "\n") != std::string::npos; };
    EXPECT_TRUE(has("SCENE 1 hole01"));
    EXPECT_TRUE(has("PREF GolfTotalPar1 3"));
    // The total is written after each stroke, so the trace must show 1 and then 2, and no 3. Two
    // strokes on a par of 3 make the birdie whose sound is checked below.
    EXPECT_TRUE(has("PREF GolfTotalHole1 1"));
    EXPECT_TRUE(has("PREF GolfTotalHole1 2"));
    EXPECT_FALSE(has("PREF GolfTotalHole1 3"));
    EXPECT_FALSE(has("GameManager::enterState WATER_HAZARD"));
    EXPECT_TRUE(has("BaseGameManager::gameover true"));
    EXPECT_TRUE(has("GameManager::enterState SHOWSCORE"));
    EXPECT_TRUE(has("AUDIO cup 1.00"));
    EXPECT_TRUE(has("AUDIO underpar 1.00")) << "the birdie's sound";
    EXPECT_TRUE(has("SCENE 2 hole02")) << "continue goes on to hole 2";
    EXPECT_TRUE(has("PREF GolfTotalPar2 3"));
}

}  // namespace
