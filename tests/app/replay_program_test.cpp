// `--record` and `--replay` from the outside: a recorded headless round plays back to the same
// card and the same rolls, and a file that cannot be played is refused in one line, status 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/replay_file.h"
#include "support/content_dir.h"
#include "support/run_program.h"

using mgtest::ContentDir;
using mgtest::runProgram;

namespace {

// The card's lines, without the word that says who played.
std::vector<std::string> cardOf(const std::string& out, const std::string& who) {
    // Cutting who off the front makes a bot's card comparable with its replay's: "autoplay: hole01
    // par 3  strokes 2" and "replay: hole01  par 3  strokes 2" both become ": hole01  par 3
    // strokes 2". Other output, such as trace lines, is dropped, and the order is kept.
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(who + ": hole") || line.starts_with(who + ": total"))
            lines.push_back(line.substr(who.size()));
    return lines;
}

std::string bytesOf(const std::string& file) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream b;
    b << in.rdbuf();
    return b.str();
}

// The tests share one folder and one recording, so they must leave round.run as it is and write to
// names of their own. They check the recording's status first, because a failed recording would
// make their later failures misleading.
class RecordReplay : public ::testing::Test {
protected:
    // The course's last two holes, played by the bot and recorded (once for all the tests).
    static void SetUpTestSuite() {
        // The folder has to exist before the run starts, since both the arguments and run() read
        // dir.
        dir = new ContentDir();
        recorded = new mgtest::ProgramResult(runProgram({"--headless", "--autoplay", "--scene", "17", "--seed", "3",
                                                         "--data-dir", dir->path() + "/bot", "--record", run()}));
    }
    static void TearDownTestSuite() {
        delete recorded;
        delete dir;
    }
    // A function and not a constant, because dir is null until the suite is set up.
    static std::string run() { return dir->path() + "/round.run"; }

    static ContentDir* dir;
    static mgtest::ProgramResult* recorded;
};

// Static members need one definition outside the class; both stay null until SetUpTestSuite fills
// them.
ContentDir* RecordReplay::dir = nullptr;
mgtest::ProgramResult* RecordReplay::recorded = nullptr;

TEST_F(RecordReplay, AHeadlessRoundReplaysToTheIdenticalCard) {
    ASSERT_EQ(recorded->status, 0) << recorded->err;
    const std::vector<std::string> card = cardOf(recorded->out, "autoplay");
    ASSERT_EQ(card.size(), 3u) << recorded->out;  // two holes and the total

    const std::string again = dir->path() + "/again.run";
    // --replay may be combined with --record, and this test rests on that: the replay writes a
    // second recording, which is then compared with the first.
    auto r = runProgram({"--headless", "--replay", run(), "--data-dir", dir->path() + "/replay", "--record", again});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(cardOf(r.out, "replay"), card) << r.out;

    // Every roll went where it went the first time, step by step, and ended there.
    const replay::Round a = replay::readFile(run(), replay::Kind::Round);
    const replay::Round b = replay::readFile(again, replay::Kind::Round);
    // The sizes are asserted, not just expected, here and for the shots below, because the loops
    // index both recordings with the first one's counts.
    ASSERT_EQ(b.holes.size(), a.holes.size());
    for (size_t h = 0; h < a.holes.size(); ++h) {
        ASSERT_EQ(b.holes[h].shots.size(), a.holes[h].shots.size()) << a.holes[h].scene;
        // Recorded again, the strokes are the strokes recorded, so a replay's record replays the same.
        for (size_t s = 0; s < a.holes[h].shots.size(); ++s) {
            // Exact equality with no tolerance: a stroke that came back slightly rounded could
            // send the ball elsewhere, and the difference would grow with each further recording.
            EXPECT_EQ(b.holes[h].shots[s].frame, a.holes[h].shots[s].frame);
            EXPECT_EQ(b.holes[h].shots[s].heading.y, a.holes[h].shots[s].heading.y);
            EXPECT_EQ(b.holes[h].shots[s].heading.w, a.holes[h].shots[s].heading.w);
            EXPECT_EQ(b.holes[h].shots[s].power, a.holes[h].shots[s].power);
        }
        ASSERT_EQ(b.holes[h].path.size(), a.holes[h].path.size()) << a.holes[h].scene;
        EXPECT_EQ(b.holes[h].path, a.holes[h].path) << a.holes[h].scene;
    }
}

TEST_F(RecordReplay, NeitherTheBotNorAReplayLeavesAGhost) {
    ASSERT_EQ(recorded->status, 0) << recorded->err;
    // The recording ran with this data folder, and a player's ghost is written to ghosts inside
    // it, so a ghost of the bot would show up here.
    EXPECT_FALSE(std::filesystem::exists(dir->path() + "/bot/ghosts"));
    auto r = runProgram({"--headless", "--replay", run(), "--data-dir", dir->path() + "/watch"});
    // Checked before looking for the folder: a run that failed early would leave no ghosts either
    // and pass for the wrong reason.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir->path() + "/watch/ghosts"));
}

TEST_F(RecordReplay, UnplayableFilesAreRefusedInOneLine) {
    ASSERT_EQ(recorded->status, 0) << recorded->err;
    const std::string good = bytesOf(run());
    std::string ghost = good;
    // Overwrites the four bytes at offset 8, which tell the kind of file, and keeps the length and
    // all the rest. The refusal can then come from the kind alone and not from damage.
    ghost.replace(8, 4, "GHST");
    struct Case {
        const char* name;
        std::string file;
        std::string message;
    };
    // The write call returns the new file's path, so each row makes its file while the table is
    // built. Half of the good file ends in the middle of a hole's data, which is the case the
    // truncated row needs.
    const std::vector<Case> cases = {
        {"missing", dir->path() + "/none.run", "none.run: cannot open"},
        {"a folder", dir->path(), dir->path() + ": cannot open: it is a folder"},
        {"truncated", dir->write("short.run", good.substr(0, good.size() / 2)), "short.run: the file ends inside hole"},
        {"foreign", dir->write("ghost.run", ghost), "ghost.run: not a round file (it holds a ghost)"},
        {"not a recording", dir->write("text.run", "0 key_down Space\n"), "text.run: not a minigolf recording"},
    };
    for (const Case& c : cases) {
        auto r = runProgram({"--headless", "--replay", c.file, "--data-dir", dir->path() + "/bad"});
        EXPECT_EQ(r.status, 2) << c.name;
        // One newline in all of stderr: the message is a single line and is ended.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": " << r.err;
        EXPECT_TRUE(r.err.starts_with("minigolf: ")) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    }
}

TEST(RecordReplayOptions, AReplayPlaysAloneAndARecordNeedsAHole) {
    ContentDir dir;
    // x.run is never created, so the conflict must be found before the file is opened; otherwise
    // the error would be that it cannot be opened.
    for (const char* other : {"--autoplay", "--input", "--players"}) {
        std::vector<std::string> args{"--headless", "--replay", "x.run", other};
        // --input and --players get a value, or the parser would stop at the missing value and not
        // reach the conflict. The line-up is bots alone, because a headless run without --input
        // refuses a person as well.
        if (std::string(other) == "--input") args.emplace_back("script.txt");
        if (std::string(other) == "--players") args.emplace_back("bot:easy,bot:hard");
        auto r = runProgram(args);
        EXPECT_EQ(r.status, 2) << other;
        EXPECT_NE(r.err.find(std::string("--replay and ") + other + " cannot be used together"), std::string::npos)
            << r.err;
    }
    // A run on the menu plays no hole: nothing to write, and it says so.
    auto r =
        runProgram({"--headless", "--frames", "3", "--data-dir", dir.path() + "/d", "--record", dir.path() + "/m.run"});
    // Status 1, not 2: the command line and the content were good and the run went through, but
    // the recording asked for could not be delivered.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no round written to " + dir.path() + "/m.run: no hole was played"), std::string::npos)
        << r.err;
    // The refusal must not leave an empty or partial file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/m.run"));
}

}  // namespace

namespace {

// A player's hands: hole 1 holed in two strokes by a script (as tests/scenarios/course_test.cpp plays it).
constexpr const char* HOLE1_IN_TWO =
    "0.3 click HUD/IntroPanel/StartButton\n"
    "1.5 drag HUD/PlayPanel/Stick -18 0\n"
    "2.0 release HUD/PlayPanel/Stick\n"
    "2.18333 mouse_down 1\n3.41667 mouse_up 1\n"
    "10.7 mouse_down 1\n10.95 mouse_up 1\n";

}  // namespace

TEST(RecordReplayOfAPlayer, AScriptedHoleIsRecordedReplayedAndKeptAsTheGhost) {
    ContentDir dir;
    const std::string data = dir.path() + "/data";
    // The last stroke is let go at 10.95 s, so 16 s leave about five for the ball to roll and
    // drop. Seed and script are fixed, which is what makes the stroke count predictable.
    auto played = runProgram({"--headless", "--scene", "1", "--seed", "11", "--seconds", "16", "--data-dir", data,
                              "--input", dir.write("in.txt", HOLE1_IN_TWO), "--record", dir.path() + "/p.run"});
    ASSERT_EQ(played.status, 0) << played.err;
    const replay::Round round = replay::readFile(dir.path() + "/p.run", replay::Kind::Round);
    ASSERT_EQ(round.holes.size(), 1u);
    EXPECT_EQ(round.holes[0].shots.size(), 2u);
    EXPECT_TRUE(round.holes[0].holed);
    // A player's hole holed out is its ghost.
    const replay::Round ghost = replay::readFile(data + "/ghosts/hole1.ghost", replay::Kind::Ghost);
    EXPECT_EQ(ghost.holes[0].strokes, 2);
    // The ghost holds the same roll as the recording, so both paths have the same number of
    // points.
    EXPECT_EQ(ghost.holes[0].path.size(), round.holes[0].path.size());

    // A data folder of its own: the replay has to work from the recording alone, without the ghost
    // or anything else the first run stored.
    auto r = runProgram({"--headless", "--replay", dir.path() + "/p.run", "--data-dir", dir.path() + "/other"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(cardOf(r.out, "replay"), (std::vector<std::string>{": hole01  par 3  strokes 2", ": total 2  par 3"}))
        << r.out;
}

TEST(RecordReplayOfAPlayer, ARetriedHoleIsPlayedBackAsItWasRetried) {
    ContentDir dir;
    // One weak stroke, RETRY HOLE from the pause panel, then the hole in two.
    const std::string script =
        "0.3 click HUD/IntroPanel/StartButton\n"
        "2.2 mouse_down 1\n2.4 mouse_up 1\n"
        "8 key_down Escape\n8.05 key_up Escape\n8.6 key_down R\n8.65 key_up R\n"
        "10.5 drag HUD/PlayPanel/Stick -18 0\n11.0 release HUD/PlayPanel/Stick\n"
        "11.18333 mouse_down 1\n12.41667 mouse_up 1\n19.7 mouse_down 1\n19.95 mouse_up 1\n";
    // The second try uses the strokes of HOLE1_IN_TWO moved 9 s later: the drag at 1.5 is now at
    // 10.5 and the last release at 10.95 is at 19.95. Whoever retimes one script has to retime the
    // other. The 30 s leave room for the final roll.
    auto played =
        runProgram({"--headless", "--scene", "1", "--seed", "11", "--seconds", "30", "--data-dir", dir.path() + "/d",
                    "--input", dir.write("in.txt", script), "--record", dir.path() + "/r.run"});
    ASSERT_EQ(played.status, 0) << played.err;
    const replay::Round round = replay::readFile(dir.path() + "/r.run", replay::Kind::Round);
    ASSERT_EQ(round.holes.size(), 2u);  // the try left, and the one played on
    EXPECT_EQ(round.holes[0].shots.size(), 1u);
    // The try that was left stays in the recording with its one stroke but unfinished, so the
    // replay can show it without scoring it.
    EXPECT_FALSE(round.holes[0].finished);
    EXPECT_EQ(round.holes[1].shots.size(), 2u);

    auto r = runProgram({"--headless", "--replay", dir.path() + "/r.run", "--data-dir", dir.path() + "/o", "--trace"});
    ASSERT_EQ(r.status, 0) << r.err;
    size_t loads = 0;
    // The leading space and the newline tie the match to a whole trace entry. Two loads are
    // expected, one for the first try and one for the retry; a replay that dropped the first try
    // would load the hole once.
    for (size_t at = r.out.find(" SCENE 1 hole01\n"); at != std::string::npos;
         at = r.out.find(" SCENE 1 hole01\n", at + 1))
        ++loads;
    EXPECT_EQ(loads, 2u);
    // The card has 2 strokes, not 3: the weak stroke before the retry does not count.
    EXPECT_EQ(cardOf(r.out, "replay"), (std::vector<std::string>{": hole01  par 3  strokes 2", ": total 2  par 3"}));
    EXPECT_EQ(r.out.find("went otherwise"), std::string::npos);
}

TEST(RecordReplayOfAPlayer, ASkippedHoleIsScoredAtTheLimitInTheReplayAndLeavesNoGhost) {
    ContentDir dir;
    const std::string script =
        "0.3 click HUD/IntroPanel/StartButton\n"
        "2.2 mouse_down 1\n2.4 mouse_up 1\n"
        "8 key_down Escape\n8.05 key_up Escape\n8.6 key_down N\n8.65 key_up N\n";
    // The script strikes once, pauses with Escape and skips the hole with N at 8.6 s. The run goes
    // on to 14 s, long enough to reach the next hole.
    auto played =
        runProgram({"--headless", "--scene", "1", "--seed", "11", "--seconds", "14", "--data-dir", dir.path() + "/d",
                    "--input", dir.write("in.txt", script), "--record", dir.path() + "/s.run"});
    ASSERT_EQ(played.status, 0) << played.err;
    const replay::Round round = replay::readFile(dir.path() + "/s.run", replay::Kind::Round);
    ASSERT_EQ(round.holes.size(), 1u);  // hole 2, reached but not struck, is left out
    EXPECT_TRUE(round.holes[0].gaveUp);
    // One stroke was played, but giving up scores the hole at its limit, which is 8 here, as the
    // replay's card shows below.
    EXPECT_EQ(round.holes[0].strokes, round.holes[0].limit);
    // The skipped hole was never holed out, so the data folder gets no ghost, unlike that of the
    // player who finished the hole.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/d/ghosts"));

    auto r = runProgram({"--headless", "--replay", dir.path() + "/s.run", "--data-dir", dir.path() + "/o"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(cardOf(r.out, "replay"), (std::vector<std::string>{": hole01  par 3  strokes 8", ": total 8  par 3"}));
    // The card alone is not enough: a hole given up scores 8 however the ball rolled, so the test
    // also requires that the replay reports no difference.
    EXPECT_EQ(r.err.find("went otherwise"), std::string::npos) << r.err;
}

TEST(RecordReplayEdges, ABallThatRestsOnTheLipAndThenDropsIsWaitedFor) {
    // The bot's hole 1 with seed 3: the last stroke stops on the lip, and the ball drops half a
    // second later; the replay must not take the rest for the hole's end.
    ContentDir dir;
    // 1400 frames of 1/60 s are about 23 s, enough for hole 1 and its late drop. Another seed
    // would play other strokes and lose the case this test is for.
    auto played = runProgram({"--headless", "--autoplay", "--scene", "1", "--seed", "3", "--frames", "1400",
                              "--data-dir", dir.path() + "/d", "--record", dir.path() + "/lip.run"});
    ASSERT_EQ(played.status, 0) << played.err;
    const std::vector<std::string> card = cardOf(played.out, "autoplay");
    // One hole and the total. This shows that the bot did finish the hole within those frames; an
    // empty card would otherwise equal an empty replay card below.
    ASSERT_EQ(card.size(), 2u) << played.out;
    auto r = runProgram({"--headless", "--replay", dir.path() + "/lip.run", "--data-dir", dir.path() + "/o"});
    ASSERT_EQ(r.status, 0) << r.err;
    // A replay that took the rest on the lip for the end would miss the drop, so its card or the
    // report checked next would give it away.
    EXPECT_EQ(cardOf(r.out, "replay"), card);
    EXPECT_EQ(r.err.find("went otherwise"), std::string::npos) << r.err;
}
