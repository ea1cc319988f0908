// Volume components: each source keeps its own level relative to the sound setting, and the
// two kinds follow a change of the setting at their own moments.
#include <gtest/gtest.h>

#include <string>

#include "core/audio.h"
#include "core/services.h"
#include "frontend/audio_volume.h"
#include "frontend/tarn_constants.h"
#include "frontend_world.h"

namespace {

using fetest::World;
using fetest::WorldOptions;

// A source at `level` with a volume component; AudioVolume scales by `scalar`.
std::string voiced(const std::string& type, float level, float scalar = 1, bool useUpdate = true) {
    // The object is left open here so that the optional fields can be appended before the closing
    // brace is added.
    std::string volume = R"({"type": ")" + type + "\"";
    // Only the plain AudioVolume gets these two fields. For Tarn::AudioVolume the `scalar` and
    // `useUpdate` arguments have no effect, and its level comes from the source alone.
    if (type == "AudioVolume")
        volume += ", \"volScalar\": " + std::to_string(scalar) + ", \"useUpdate\": " + (useUpdate ? "true" : "false");
    volume += "}";
    return R"({"objects": [{"name": "Voice", "components": [{"type": "AudioSource", "volume": )" +
           std::to_string(level) + "}, " + volume + "]}]}";
}

float level(World& w) { return w.component<mg::AudioSource>("Voice").volume(); }

struct VolumeCase {
    const char* name;
    std::string type;
    float sourceLevel;
    float scalar;
    float stored;    // the setting at start; < 0 absent
    float expected;  // the source's volume after the first frame
};

class VolumeAtStart : public ::testing::TestWithParam<VolumeCase> {};

// ScaledHalfSetting gives 0.8 * 0.5 = 0.4 from the scalar, and OwnLevelOn gives 0.6 * 1 = 0.6 from
// the source's laid-out volume. An absent setting counts as 1 for both kinds.
TEST_P(VolumeAtStart, IsTheSettingTimesTheSourcesOwnLevel) {
    const VolumeCase& c = GetParam();
    WorldOptions o = fetest::withScenes({voiced(c.type, c.sourceLevel, c.scalar)});
    // Zero is a real setting, sound off, so only negative values stand for an absent key.
    if (c.stored >= 0) o.floatPrefs["AudioVolume"] = c.stored;
    World w(o);
    w.step();
    EXPECT_FLOAT_EQ(c.expected, level(w));
}

INSTANTIATE_TEST_SUITE_P(Kinds, VolumeAtStart,
                         ::testing::Values(VolumeCase{"ScaledFreshInstall", "AudioVolume", 1, 0.5f, -1, 0.5f},
                                           VolumeCase{"ScaledOff", "AudioVolume", 1, 0.5f, 0, 0},
                                           VolumeCase{"ScaledHalfSetting", "AudioVolume", 1, 0.8f, 0.5f, 0.4f},
                                           VolumeCase{"OwnLevelFreshInstall", "Tarn::AudioVolume", 0.6f, 1, -1, 0.6f},
                                           VolumeCase{"OwnLevelOff", "Tarn::AudioVolume", 0.6f, 1, 0, 0},
                                           VolumeCase{"OwnLevelOn", "Tarn::AudioVolume", 0.6f, 1, 1, 0.6f}),
                         [](const auto& p) { return std::string(p.param.name); });

// The music and effects levels scale each kind by its own level, under the sound setting.
struct LevelCase {
    const char* name;
    std::string type;
    bool music;
    // Percentages of full. Just -1 means absent here, so that another negative number can be
    // stored as an edited value.
    int musicLevel, effectsLevel;  // stored; -1 absent
    float sound;                   // the sound setting
    float expected;                // of a source at 0.8 (or scaled by 0.8)
};

class VolumeLevels : public ::testing::TestWithParam<LevelCase> {};

// MusicAtItsLevel is 0.8 * 30 / 100 = 0.24 and ignores the effects level of 50; EffectAtItsLevel
// is 0.8 * 50 / 100 = 0.4 and ignores the music level of 30. Levels outside 0 to 100 act as the
// nearer end, so 250 gives 0.8 and -20 gives 0.
TEST_P(VolumeLevels, ScaleTheirOwnKindOnly) {
    const LevelCase& c = GetParam();
    // The 0.8 goes in both as the source's volume and as the scalar, so one expected value serves
    // both kinds. They do not multiply to 0.64, because AudioVolume sets the volume from its
    // scalar and not from the source's level.
    WorldOptions o = fetest::withScenes({voiced(c.type, 0.8f, 0.8f)});
    // `sound` is a float, which picks the overload that stores a float preference.
    o.pref("AudioVolume", c.sound);
    // Compared with -1 exactly: a test for negative values would drop the edited level of -20 and
    // leave the key absent, which reads as full.
    if (c.musicLevel != -1) o.pref("MusicLevel", c.musicLevel);
    if (c.effectsLevel != -1) o.pref("EffectsLevel", c.effectsLevel);
    World w(o);
    // The scene text does not say which kind the source is, so it is set here, before the first
    // frame whose result is checked.
    if (c.music) {
        if (c.type == "AudioVolume") w.component<AudioVolume>("Voice").music = true;
        else w.component<Tarn::AudioVolume>("Voice").setMusic(true);
    }
    w.step();
    EXPECT_FLOAT_EQ(c.expected, level(w));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, VolumeLevels,
    ::testing::Values(LevelCase{"EffectAtItsLevel", "AudioVolume", false, 30, 50, 1, 0.4f},
                      LevelCase{"MusicAtItsLevel", "AudioVolume", true, 30, 50, 1, 0.24f},
                      LevelCase{"OwnLevelMusic", "Tarn::AudioVolume", true, 50, 0, 1, 0.4f},
                      LevelCase{"OwnLevelEffectSilentAtZero", "Tarn::AudioVolume", false, 50, 0, 1, 0},
                      LevelCase{"AbsentLevelsAreFull", "Tarn::AudioVolume", true, -1, -1, 1, 0.8f},
                      LevelCase{"SoundOffSilencesAFullLevel", "AudioVolume", true, 100, 100, 0, 0},
                      LevelCase{"AnEditedLevelPastFullIsFull", "AudioVolume", false, 100, 250, 1, 0.8f},
                      LevelCase{"AnEditedNegativeLevelIsSilent", "AudioVolume", false, 100, -20, 1, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TarnAudioVolume, MadeWhileSilentItStillRestoresTheSourcesOwnLevel) {
    // The literal has to be a float: a plain 0 would pick the int overload and be written with
    // setInt.
    World w(fetest::withScenes({voiced("Tarn::AudioVolume", 0.3f)}).pref("AudioVolume", 0.0f));
    w.step();
    EXPECT_FLOAT_EQ(0, level(w));
    // Changing the setting alone leaves the source silent for this kind; updateVolume() has to be
    // called for the change to be heard. The component must have kept 0.3 from before it silenced
    // the source, since the source's volume is 0 by then.
    Tarn::Constants::setAudioVolume(1);
    w.step();
    EXPECT_FLOAT_EQ(0, level(w)) << "it reads the setting only when asked";
    w.component<Tarn::AudioVolume>("Voice").updateVolume();
    EXPECT_FLOAT_EQ(0.3f, level(w)) << "its own level, not full volume";
}

TEST(AudioVolumeEveryFrame, FollowsAChangeWithinTheFrameItIsMade) {
    World w(fetest::withScenes({voiced("AudioVolume", 1, 0.7f)}));
    w.step();
    EXPECT_FLOAT_EQ(0.7f, level(w));
    Tarn::Constants::setAudioVolume(0);
    w.step();
    EXPECT_FLOAT_EQ(0, level(w));
    Tarn::Constants::setAudioVolume(1);
    w.step();
    EXPECT_FLOAT_EQ(0.7f, level(w)) << "back to its own level";
}

TEST(AudioVolumeEveryFrame, WithoutUpdatesItKeepsTheLevelItSetAtCreation) {
    World w(fetest::withScenes({voiced("AudioVolume", 1, 0.7f, false)}));
    w.step();
    Tarn::Constants::setAudioVolume(0);
    // Updates are off, so the sound setting of 0 is not picked up however many frames pass; two
    // are run here.
    w.step(2);
    EXPECT_FLOAT_EQ(0.7f, level(w));
}

// "Every" has no volScalar, so it ends at 1 and not at the 0.5 its source was laid out with.
// "Asked" goes back to that 0.5, but only when told to update.
TEST(AudioVolumeEveryFrame, DeletedPreferencesReadAsSoundOn) {
    // Both kinds side by side, silenced; then every key goes.
    World w(fetest::withScenes({R"({"objects": [
        {"name": "Every", "components": [{"type": "AudioSource", "volume": 0.5}, {"type": "AudioVolume"}]},
        {"name": "Asked", "components": [{"type": "AudioSource", "volume": 0.5}, {"type": "Tarn::AudioVolume"}]}]})"})
                .pref("AudioVolume", 0.0f));
    w.step();
    mg::Prefs::deleteAll();
    w.step();
    EXPECT_FLOAT_EQ(1, w.component<mg::AudioSource>("Every").volume()) << "the scalar times the absent key's 1";
    EXPECT_FLOAT_EQ(0, w.component<mg::AudioSource>("Asked").volume()) << "until its next update";
    w.component<Tarn::AudioVolume>("Asked").updateVolume();
    EXPECT_FLOAT_EQ(0.5f, w.component<mg::AudioSource>("Asked").volume());
}

}  // namespace
