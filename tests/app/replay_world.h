// A replayed hole 17 of the game's own content, with a data folder of its own: the recorder,
// the ghost and the replayer running as the program runs them, for the tests of what is built
// on the recording (the ghost, the card's instant replay).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_components.h"
#include "app/ghost_system.h"
#include "app/run_recorder.h"
#include "app/run_replayer.h"
#include "persistence/ghost_files.h"
#include "support/content_dir.h"
#include "support/run_program.h"
#include "support/world.h"

namespace replaytest {

inline constexpr int HOLE = 17;

// The bot's hole 17, recorded once for all the tests.
inline const replay::Round& recordedHole() {
    static const replay::Round round = [] {
        mgtest::ContentDir dir;
        const std::string file = dir.path() + "/hole17.run";
        const auto r = mgtest::runProgram({"--headless", "--autoplay", "--scene", "17", "--seed", "3", "--frames",
                                           "1500", "--data-dir", dir.path() + "/d", "--record", file});
        EXPECT_EQ(r.status, 0) << r.err;
        replay::Round read = replay::readFile(file, replay::Kind::Round);
        read.holes.resize(1);
        return read;
    }();
    return round;
}

// Hole 17 of the game's content with a data folder of its own, replayed from the recording.
class ReplayWorld : public mgtest::World {
public:
    ReplayWorld() {
        mg::registerGameComponents(registry);
        options.contentDir = std::string(MG_SOURCE_DIR) + "/content";
        options.dataDir = data.path();
        options.seed = 3;
        options.recordLog = true;
        open();
    }
    ~ReplayWorld() override { finish(); }

    std::string ghostFile() const { return ghostfiles::fileFor(data.path(), HOLE); }
    void storeGhost(const replay::HoleRun& hole) {
        std::filesystem::create_directories(ghostfiles::folder(data.path()));
        replay::Round r;
        r.holes.push_back(hole);
        std::string why;
        ASSERT_TRUE(replay::writeFile(ghostFile(), r, replay::Kind::Ghost, why)) << why;
    }

    void play(bool storesGhosts = false) {
        recorder = std::make_unique<mg::RunRecorder>(*runtime);
        recorder->setStoresGhosts(storesGhosts);
        ghosts = std::make_unique<mg::GhostSystem>(*runtime);
        replayer = std::make_unique<mg::RunReplayer>(*runtime, recordedHole());
        for (mg::FrameSystem* s :
             {static_cast<mg::FrameSystem*>(recorder.get()), static_cast<mg::FrameSystem*>(ghosts.get()),
              static_cast<mg::FrameSystem*>(replayer.get())})
            runtime->addSystem(s);
        start(HOLE);
        step();
    }
    // Each frame until the replay is over, with `each` called after it.
    template <class Fn>
    void playOut(Fn each) {
        for (int frame = 0; frame < 3000 && !replayer->done(); ++frame) {
            step();
            each();
        }
        EXPECT_TRUE(replayer->done());
    }
    void finish() {
        for (mg::FrameSystem* s :
             {static_cast<mg::FrameSystem*>(replayer.get()), static_cast<mg::FrameSystem*>(ghosts.get()),
              static_cast<mg::FrameSystem*>(recorder.get())})
            if (s && runtime) runtime->removeSystem(s);
        replayer.reset();
        ghosts.reset();
        recorder.reset();
        end();
    }
    long ghostLines() const {
        long n = 0;
        for (const std::string& line : logTexts()) n += line.starts_with("Ghost");
        return n;
    }

    mgtest::ContentDir data;
    std::unique_ptr<mg::RunRecorder> recorder;
    std::unique_ptr<mg::GhostSystem> ghosts;
    std::unique_ptr<mg::RunReplayer> replayer;
};

}  // namespace replaytest
