// Background music: one music object per music class for the whole run, a clip changed only
// when the next scene names another one, and both classes able to play side by side.
#include <gtest/gtest.h>

#include <string>

#include "core/audio.h"
#include "core/services.h"
#include "frontend/audio_volume.h"
#include "frontend/music.h"
#include "frontend_world.h"

namespace {

using fetest::World;
using fetest::WorldOptions;

// Builds a scene whose Tune object has one music component of the given type. An empty clip leaves
// the musicClip field out, which is the case of a scene that names no music.
std::string musicScene(const std::string& type, const std::string& clip) {
    const std::string field = clip.empty() ? "" : R"(, "musicClip": {"clip": ")" + clip + R"("})";
    return R"({"objects": [{"name": "Tune", "components": [{"type": ")" + type + "\"" + field + "}]}]}";
}

TEST(Music, TheSameClipInTheNextSceneRunsOnWithoutARestart) {
    World w(fetest::withScenes({musicScene("Music", "music"), musicScene("Music", "music")}));
    w.step();
    mg::SceneObject* first = Music::K_MUSIC.get();
    mg::AudioSource* audio = Music::K_AUDIO.get();
    // Fatal, as both pointers are dereferenced below. audio is used even after the scene change,
    // which works only because its object is kept alive.
    ASSERT_TRUE(first && audio);
    EXPECT_TRUE(first->keptAlive());
    EXPECT_TRUE(audio->loop());
    EXPECT_TRUE(audio->isPlaying());
    EXPECT_NE(nullptr, first->get<AudioVolume>()) << "the music follows the sound setting";

    mg::Scenes::load(1);
    w.step(3);
    EXPECT_EQ(1, w.scene().index());
    EXPECT_EQ(first, Music::K_MUSIC.get()) << "one music object for the whole run";
    // The trace covers the whole run, so one line means that the second scene's component did not
    // start the clip again.
    EXPECT_EQ(1, w.traced("AUDIO music 1.00")) << "started once, never restarted";
    EXPECT_TRUE(audio->isPlaying());
}

// The same source goes from "music" to "cup" and then to no clip. A missing clip is thus an order
// to stop, not a wish to leave the current music on.
TEST(Music, ASceneWithAnotherClipSwitchesAndOneWithoutStopsIt) {
    World w(fetest::withScenes({musicScene("Music", "music"), musicScene("Music", "cup"), musicScene("Music", "")}));
    w.step();
    mg::Scenes::load(1);
    w.step(2);
    mg::AudioSource* audio = Music::K_AUDIO.get();
    ASSERT_NE(nullptr, audio);
    EXPECT_EQ("cup", audio->clip().name);
    EXPECT_EQ(1, w.traced("AUDIO cup 1.00"));

    mg::Scenes::load(2);
    w.step(2);
    EXPECT_TRUE(audio->clip().empty());
    EXPECT_FALSE(audio->isPlaying());
}

// Each class has its own K_MUSIC and K_AUDIO, so the scene with Tarn::Music neither replaces nor
// stops the music begun by the plain class in scene 0.
TEST(Music, BothMusicClassesKeepTheirOwnObjectAndPlayTogether) {
    World w(fetest::withScenes({musicScene("Music", "music"), musicScene("Tarn::Music", "cup")}));
    w.step();
    mg::Scenes::load(1);
    w.step(2);
    mg::SceneObject* plain = Music::K_MUSIC.get();
    mg::SceneObject* tarn = Tarn::Music::K_MUSIC.get();
    mg::AudioSource* plainAudio = Music::K_AUDIO.get();
    mg::AudioSource* tarnAudio = Tarn::Music::K_AUDIO.get();
    ASSERT_TRUE(plain && tarn && plainAudio && tarnAudio);
    EXPECT_NE(plain, tarn);
    EXPECT_TRUE(plainAudio->isPlaying()) << "the other class's music runs on";
    EXPECT_TRUE(tarnAudio->isPlaying());
    EXPECT_NE(nullptr, tarn->get<Tarn::AudioVolume>());
    EXPECT_TRUE(tarn->keptAlive());
}

TEST(Music, AMusicObjectBelongsToItsRunAlone) {
    {
        World w(fetest::withScenes({musicScene("Music", "music")}));
        w.step();
        EXPECT_TRUE(Music::K_MUSIC);
    }
    // The handle belongs to the class and outlives the world, so it must read as empty once the
    // first run has ended. Otherwise the second run would take the old object for its own and play
    // nothing.
    EXPECT_FALSE(Music::K_MUSIC) << "the next run makes its own";
    World w(fetest::withScenes({musicScene("Music", "music")}));
    w.step();
    mg::AudioSource* audio = Music::K_AUDIO.get();
    ASSERT_NE(nullptr, audio);
    EXPECT_TRUE(audio->isPlaying());
}

}  // namespace
