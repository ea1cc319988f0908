// The ghost on the course's own hole 17: a stored try runs beside a replayed hole exactly where
// the ball goes; a missing, damaged or foreign ghost is passed over with one log line; the option
// and the game's switch turn it off; a player's hole holed out becomes the ghost unless a better
// one is stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ball/ball_script.h"
#include "core/render.h"
#include "events/versus.h"
#include "frontend/menus.h"
#include "persistence/ghost_files.h"
#include "persistence/hole_record.h"
#include "replay_world.h"

using GhostWorld = replaytest::ReplayWorld;
using replaytest::recordedHole;

TEST(Ghost, TheStoredTryRunsBesideTheReplayedHoleStepForStep) {
    GhostWorld w;
    const replay::HoleRun& best = recordedHole().holes.front();
    ASSERT_FALSE(best.path.empty());
    w.storeGhost(best);
    w.play();
    mg::SceneObject* ghost = w.ghosts->ghost();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(w.ghostLines(), 0);
    const auto* look = ghost->get<mg::MeshRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->material().shader.transparent());
    EXPECT_FLOAT_EQ(look->material().color.a, mg::GhostSystem::ALPHA);
    EXPECT_EQ(ghost->position(), best.path.front());
    EXPECT_EQ(ghost->lossyScale(), w.object("Ball/Mesh").lossyScale());  // as large as the ball

    // The same try played again: the ghost is where the ball is, to the centimetre it is kept to.
    const BallScript& ball = w.component<BallScript>("Ball");
    float farthest = 0;
    int frames = 0;
    w.playOut([&] {
        if (ball.hasWon()) return;  // in the cup the ball sinks; the try ends where it dropped
        farthest = std::max(farthest, (ghost->position() - ball.getPos()).length());
        ++frames;
    });
    EXPECT_GT(frames, 100);
    EXPECT_LT(farthest, 0.01f);
    EXPECT_EQ(ghost->position(), best.path.back());
}

TEST(Ghost, AMissingDamagedOrForeignGhostIsPassedOverWithOneLine) {
    const replay::HoleRun& best = recordedHole().holes.front();
    replay::Round foreign;
    foreign.holes.push_back(best);
    foreign.holes[0].buildIndex = 18;
    foreign.holes[0].scene = "hole18";
    const std::string good = replay::encode(foreign, replay::Kind::Ghost);
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // none: no file
        std::string line;
    };
    const std::vector<Case> cases = {
        {"missing", std::nullopt, "Ghost: none stored for hole17"},
        {"damaged", std::string("MINIGOLFGHST\x07\x00", 14), ": version 7; this game reads version 1"},
        {"truncated", good.substr(0, good.size() - 7), ": the file ends inside hole 1's path (truncated?)"},
        {"a round", replay::encode(foreign, replay::Kind::Round), ": not a ghost file (it holds a round)"},
        {"another hole's", good, ": a ghost of hole18, not of hole17"},
    };
    for (const Case& c : cases) {
        GhostWorld w;
        if (c.bytes) w.data.write("ghosts/hole17.ghost", *c.bytes);
        w.play();
        w.step(5);
        EXPECT_EQ(w.ghosts->ghost(), nullptr) << c.name;
        EXPECT_EQ(w.find(mg::GhostSystem::OBJECT_NAME), nullptr) << c.name;
        EXPECT_EQ(w.ghostLines(), 1) << c.name;
        const std::vector<std::string> lines = w.logTexts();
        const bool found = std::any_of(lines.begin(), lines.end(),
                                       [&](const std::string& l) { return l.find(c.line) != std::string::npos; });
        EXPECT_TRUE(found) << c.name << ": no line with " << c.line;
    }
}

TEST(Ghost, TheOptionAndAMatchTurnItOff) {
    for (const char* off : {"option", "match"}) {
        GhostWorld w;
        w.storeGhost(recordedHole().holes.front());
        if (std::string(off) == "option") w.runtime->prefs().setInt("Ghost", 0);
        else Versus::setLineup({{"Ann", Versus::Hands::Person}, {"Bob", Versus::Hands::Person}});
        w.play();
        w.step(5);
        Versus::reset();
        EXPECT_EQ(w.ghosts->ghost(), nullptr) << off;
    }
}

TEST(Ghost, APlayersHoleBecomesTheGhostUnlessABetterOneIsStored) {
    const replay::HoleRun& best = recordedHole().holes.front();
    ASSERT_TRUE(best.holed);
    {
        GhostWorld w;
        w.play(true);
        // The replay's hands stand in for a player's here.
        HoleRecord::botPlaying = false;
        w.playOut([] {});
        const replay::Round stored = replay::readFile(w.ghostFile(), replay::Kind::Ghost);
        EXPECT_EQ(stored.holes.front().strokes, best.strokes);
        EXPECT_EQ(stored.holes.front().path.size(), best.path.size());
    }
    {
        GhostWorld w;
        replay::HoleRun better = best;
        better.strokes = 1;
        better.path.resize(3);
        w.storeGhost(better);
        w.play(true);
        HoleRecord::botPlaying = false;
        w.playOut([] {});
        EXPECT_EQ(replay::readFile(w.ghostFile(), replay::Kind::Ghost).holes.front().strokes, 1);
    }
}

TEST(Ghost, DeletingThePlayersDataTakesTheGhostsToo) {
    {
        mgtest::ContentDir data;
        data.write("ghosts/hole3.ghost", "x");
        const auto r = mgtest::runProgram({"--data-dir", data.path(), "prefs", "delete-all"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(std::filesystem::exists(data.path() + "/ghosts"));
        // Nothing to delete is no failure.
        EXPECT_EQ(mgtest::runProgram({"--data-dir", data.path(), "prefs", "delete-all"}).status, 0);
    }
    GhostWorld w;
    w.storeGhost(recordedHole().holes.front());
    w.start(0);
    w.step();
    w.component<Tarn::OptionsMenu>("Menu/OptionsPanel").onCommand("DeleteData");
    EXPECT_FALSE(std::filesystem::exists(ghostfiles::folder(w.data.path())));
}
