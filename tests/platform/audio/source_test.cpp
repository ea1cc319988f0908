// Audio sources through the silent mixer: what plays, in which order, for how long, at what
// level, and when it stops.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include "core/scene.h"
#include "platform/audio/fixture.h"
#include "platform/audio/mixer.h"
#include "platform/audio/vorbis.h"

using mg::AudioSource;
using mg::Runtime;
using mg::SilentMixer;
using mgtest::AudioScene;

namespace {

// Runs each case on a Runtime of its own, built from AudioScene's registry and content folder and
// started on one of its two scenes. Tests reach sources by object path, act on them between steps,
// then read the outcome from the silent mixer's list of sounds, the trace or the log. Time moves
// only when a test steps frames, so clip lengths are checked without waiting in real time. Content
// a test adds must be written before its Runtime is constructed.
class AudioSourceTest : public ::testing::Test, public AudioScene {
protected:
    // The cast is to a reference, so a runtime holding another kind of mixer throws std::bad_cast
    // and fails the test at once.
    SilentMixer& mixer(Runtime& rt) { return dynamic_cast<SilentMixer&>(rt.audio()); }
    // The clips sounding now, oldest first.
    std::vector<std::string> sounding(Runtime& rt) {
        std::vector<std::string> out;
        for (auto& s : mixer(rt).sounding()) out.push_back(s.clip);
        return out;
    }
};

using Lines = std::vector<std::string>;

TEST_F(AudioSourceTest, EveryPlayIsTracedInOrderWithItsFrame) {
    Runtime rt(registry, options());
    rt.start(0);
    rt.step();  // frame 0: the music starts
    // What is played between steps carries the number of the frame to come: F1 after the first
    // step, F3 once two more have gone by.
    source(rt, "Ball").playOneShot({"tap"});
    source(rt, "Game").play();
    rt.stepFrames(2);
    source(rt, "Ball").play();
    // The source's 0.5 times the scale of 0.5 is traced as 0.25, where the plain play above gave
    // 0.50.
    source(rt, "Game").playOneShot({"tune"}, 0.5f);
    rt.step();
    EXPECT_EQ(audioLines(rt), (Lines{"F0 AUDIO tune 1.00", "F1 AUDIO tap 1.00", "F1 AUDIO chime 0.50",
                                     "F3 AUDIO tap 1.00", "F3 AUDIO tune 0.25"}))
        << "each with what is heard of it: the source's volume times the one-shot's scale";
}

TEST_F(AudioSourceTest, TheTraceNamesTheLevelHeardWithTheMasterVolumeAndMute) {
    Runtime rt(registry, options());
    rt.start(0);
    rt.step();
    // Set once the tune has its line, which therefore keeps 1.00. The chime is traced at 0.5 * 0.5
    // = 0.25.
    mg::Audio::setMasterVolume(0.5f);
    AudioSource& game = source(rt, "Game");  // volume 0.5
    game.play();
    // Muting after the play leaves the chime's line as it was. The muted tap still gets a line, at
    // 0.00.
    game.setMute(true);
    game.playOneShot({"tap"});
    EXPECT_EQ(audioLines(rt), (Lines{"F0 AUDIO tune 1.00", "F1 AUDIO chime 0.25", "F1 AUDIO tap 0.00"}));
}

TEST_F(AudioSourceTest, ScenesConfigureTheSourceAndItsBoundOperationsPlayAndStop) {
    Runtime rt(registry, options());
    rt.start(0);
    AudioSource& game = source(rt, "Game");
    EXPECT_EQ(game.clip().name, "chime");
    EXPECT_FLOAT_EQ(game.volume(), 0.5f);
    EXPECT_FALSE(game.loop());
    EXPECT_TRUE(source(rt, "Music").loop());
    EXPECT_TRUE(source(rt, "Music").playOnStart());
    // Called by name through the registry rather than on the object, so this also fails if the
    // source's operations are no longer registered.
    EXPECT_TRUE(registry.call(game, "play"));
    EXPECT_TRUE(game.isPlaying());
    EXPECT_TRUE(registry.call(game, "stop"));
    EXPECT_FALSE(game.isPlaying());
}

// The silent mixer keeps time with the unscaled clock, so a clip sounds for its length even
// while the game is paused, and a looping one until it is stopped.
TEST_F(AudioSourceTest, AClipPlaysForItsLengthUnlessItLoops) {
    struct Case {
        const char* source;
        float timeScale;
        double after;
        bool playing;
    };
    // Each length is tried 0.05 s short of its end and 0.05 s past it, as 0.2 and 0.3 around the
    // tap's 0.25. The looping tune gets five times its 1 s.
    const Case cases[] = {
        {"Ball", 1, 0.2, true},  {"Ball", 1, 0.3, false},   // tap lasts 0.25 s
        {"Ball", 0, 0.2, true},  {"Ball", 0, 0.3, false},   // a paused game does not hold sound
        {"Game", 1, 0.45, true}, {"Game", 1, 0.55, false},  // chime lasts 0.5 s
        {"Music", 1, 5.0, true},                            // tune loops
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " after " + std::to_string(c.after));
        Runtime rt(registry, options());
        rt.start(0);
        rt.step();
        AudioSource& s = source(rt, c.source);
        // For Music this restarts the tune that the first frame began, so it still counts as one
        // sound.
        s.play();
        mg::Clock::setTimeScale(c.timeScale);
        rt.stepSeconds(c.after);
        EXPECT_EQ(s.isPlaying(), c.playing);
        // Ball after 0.3 s leaves 1 + 0 sounds, the tune alone; Music after 5 s leaves 0 + 1.
        const size_t music = std::string(c.source) == "Music" ? 0 : 1;  // plays on beside the others
        EXPECT_EQ(mixer(rt).sounding().size(), music + (c.playing ? 1 : 0));
    }
}

// The game's own clips are Ogg Vorbis: with no device, each sounds for the length its stream
// states, as it would be heard.
TEST_F(AudioSourceTest, AnOggVorbisClipSoundsForTheLengthItsStreamStates) {
    std::ifstream in(std::string(MG_SOURCE_DIR) + "/content/assets/clips/cup.ogg", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Written before any Runtime is made, because clip files are read during construction.
    content.write("assets/clips/cup.ogg", bytes.str());
    const double length = mg::readVorbisInfo(content.path() + "/assets/clips/cup.ogg").seconds();
    // Keeps the earlier of the two times below, length - 0.05, clearly above zero.
    ASSERT_GT(length, 0.2);
    for (const auto& [after, playing] :
         std::vector<std::pair<double, bool>>{{length - 0.05, true}, {length + 0.05, false}}) {
        SCOPED_TRACE("after " + std::to_string(after) + " s");
        Runtime rt(registry, options());
        rt.start(0);
        rt.step();
        // The tune loops, so left playing it would stay in the list that is compared whole below.
        source(rt, "Music").stop();
        source(rt, "Ball").playOneShot({"cup"});
        rt.stepSeconds(after);
        EXPECT_EQ(sounding(rt), playing ? std::vector<std::string>{"cup"} : std::vector<std::string>{});
    }
}

// No frame is stepped here, so no clip can run out: whatever leaves the list was ended by the call
// just made.
TEST_F(AudioSourceTest, PlayReplacesItsOwnClipWhileOneShotsStackBeside) {
    Runtime rt(registry, options());
    rt.start(0);
    AudioSource& game = source(rt, "Game");
    source(rt, "Music").stop();
    game.play();
    game.play();
    EXPECT_EQ(sounding(rt), (Lines{"chime"})) << "a second play restarts, it does not add";
    game.playOneShot({"tap"});
    game.playOneShot({"tap"});
    EXPECT_EQ(sounding(rt), (Lines{"chime", "tap", "tap"}));
    game.stop();
    EXPECT_TRUE(sounding(rt).empty()) << "stop ends the sounds played once too";

    game.playOneShot({"tap"});
    EXPECT_FALSE(game.isPlaying()) << "a sound played once is not the source's clip";
    game.play();
    // Only the chime ends with the change of clip; the tap played once goes on.
    game.setClip({"tune"});
    EXPECT_FALSE(game.isPlaying()) << "changing the clip stops the old one";
    EXPECT_EQ(sounding(rt), (Lines{"tap"}));
    game.play();
    game.setClip({});
    game.play();
    EXPECT_EQ(sounding(rt), (Lines{"tap"})) << "playing with no clip only stops";
}

TEST_F(AudioSourceTest, HeardLevelIsSourceVolumeTimesScaleTimesMaster) {
    Runtime rt(registry, options());
    rt.start(0);
    source(rt, "Music").stop();
    AudioSource& game = source(rt, "Game");  // volume 0.5
    game.play();
    game.playOneShot({"tune"}, 0.5f);
    // Reads the mixer anew at each call, so the later checks see the same two sounds, chime then
    // tune, at their current levels.
    auto heard = [&] {
        std::vector<float> out;
        for (auto& s : mixer(rt).sounding()) out.push_back(s.heard);
        return out;
    };
    EXPECT_EQ(heard(), (std::vector<float>{0.5f, 0.25f}));
    game.setVolume(1.0f);
    EXPECT_EQ(heard(), (std::vector<float>{1.0f, 0.5f})) << "sounds already playing follow the volume";
    mg::Audio::setMasterVolume(0.5f);
    EXPECT_EQ(heard(), (std::vector<float>{0.5f, 0.25f}));
    game.setMute(true);
    EXPECT_EQ(heard(), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_TRUE(game.isPlaying()) << "muted is still playing";
    game.setMute(false);
    EXPECT_EQ(heard(), (std::vector<float>{0.5f, 0.25f}));
    // Volumes are held to the range 0 to 1: 3.0 becomes 1.0, and a master of -1.0 becomes 0.0.
    game.setVolume(3.0f);
    EXPECT_FLOAT_EQ(game.volume(), 1.0f);
    mg::Audio::setMasterVolume(-1.0f);
    EXPECT_FLOAT_EQ(mg::Audio::masterVolume(), 0.0f);
}

TEST_F(AudioSourceTest, ASourceStopsWithItsObject) {
    struct Case {
        const char* what;
        std::function<void(Runtime&, AudioSource&)> act;
    };
    const Case cases[] = {
        {"component disabled", [](Runtime&, AudioSource& s) { s.setEnabled(false); }},
        {"object deactivated", [](Runtime&, AudioSource& s) { s.object().setActive(false); }},
        {"parent deactivated",
         [](Runtime& rt, AudioSource& s) {
             // Ball is moved under Game and only Game is switched off, so the source has to notice
             // a change in its parent, not in its own object.
             s.object().setParent(rt.scene().find("Game"));
             rt.scene().find("Game")->setActive(false);
         }},
        {"object destroyed", [](Runtime&, AudioSource& s) { s.object().destroy(); }},
        {"scene unloaded", [](Runtime&, AudioSource&) { mg::Scenes::load(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime rt(registry, options());
        rt.start(0);
        rt.step();
        source(rt, "Music").stop();
        AudioSource& ball = source(rt, "Ball");
        // Destroying the object or unloading the scene may leave the plain reference dangling, so
        // after the act the source is reached only through this Ref.
        mg::Ref<AudioSource> ref(&ball);
        // Looping keeps the tap from ending by itself, and the one-shot tune lasts 1 s, so an
        // empty list one frame later is due to the act.
        ball.setLoop(true);
        ball.play();
        ball.playOneShot({"tune"});
        ASSERT_EQ(sounding(rt).size(), 2u);
        c.act(rt, ball);
        rt.step();
        EXPECT_TRUE(sounding(rt).empty());
        if (AudioSource* still = ref.get()) {
            EXPECT_FALSE(still->isPlaying());
        }
    }
}

TEST_F(AudioSourceTest, AnInactiveSourceDoesNotPlayAndSaysWhy) {
    Runtime rt(registry, options());
    rt.start(0);
    rt.step();
    AudioSource& button = source(rt, "Panel/Button");
    button.play();
    button.playOneShot({"tap"});
    EXPECT_FALSE(button.isPlaying());
    EXPECT_EQ(audioLines(rt), (Lines{"F0 AUDIO tune 1.00"}));
    // One warning for the play and one for the one-shot; neither refused sound reaches the trace.
    ASSERT_EQ(rt.logLines().size(), 2u);
    EXPECT_EQ(rt.logLines()[0].level, mg::LogLevel::Warning);
    EXPECT_EQ(rt.logLines()[0].text, "cannot play \"tap\" on Panel/Button: its audio source is not active");

    // Only Panel is marked inactive in the scene, so activating it is enough to make Button's
    // source active.
    rt.scene().find("Panel", true)->setActive(true);
    button.playOneShot({"nope"});
    EXPECT_EQ(rt.logLines().back().text, "cannot play \"nope\" on Panel/Button: there is no such clip");
    button.play();
    EXPECT_TRUE(button.isPlaying()) << "once active it plays";
}

TEST_F(AudioSourceTest, AnUnknownClipInASceneIsALoadError) {
    // Replaces the empty scene "other", which build.json lists second, hence start(1).
    content.scene("other",
                  R"({"objects": [{"name": "X", "components": [{"type": "AudioSource", "clip": {"clip": "tapp"}}]}]})");
    Runtime rt(registry, options());
    try {
        rt.start(1);
        FAIL() << "the scene loaded";
    } catch (const mg::ContentError& e) {
        EXPECT_EQ(std::string(e.what()),
                  content.path() + "/scenes/other.json: objects[0].components[0].clip: no clip \"tapp\"");
    }
}

TEST_F(AudioSourceTest, ABrokenClipFileStopsTheRuntimeFromStartingAndNamesIt) {
    // The RIFF and WAVE tags stand where a WAV has them but no format or data chunk follows, so
    // checking the tags alone would let this through.
    content.write("assets/clips/bad.wav", "RIFF....WAVEjunk");
    try {
        Runtime rt(registry, options());
        FAIL() << "the runtime started";
    } catch (const mg::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(content.path() + "/assets/clips/bad.wav: not a usable WAV file"),
                  std::string::npos)
            << e.what();
    }
    // A constructor that throws never gets its destructor run, so the mixer must be uninstalled
    // while construction unwinds, or later code would find a dangling pointer here.
    EXPECT_EQ(mg::services().audio, nullptr) << "a runtime that failed to start leaves no mixer installed";
}

}  // namespace
