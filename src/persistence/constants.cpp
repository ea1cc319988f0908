/*
 * Reads and writes settings and progress values straight through to the preferences store, keeping
 * no copy of them. Most flags go through getBool() and setBool(), and the toggles read, negate and
 * write back through their own accessor pair. Getters pass the default for a key with no value
 * yet; pref_keys.cpp lists the same defaults for the fixed keys, so the two have to change
 * together. getScreenScalar() stands apart and works out a text scale from the screen's size.
 */
#include "persistence/constants.h"

#include "core/services.h"
#include "persistence/pref_keys.h"

using mg::Prefs;

void Constants::setHighscore(const std::string& id, int highscore) { Prefs::setInt(id, highscore); }
int Constants::getHighscore(const std::string& id) { return Prefs::getInt(id, 0); }

int Constants::getCourseIndex() { return Prefs::getInt(CNST_COURSE_INDEX, 1); }
void Constants::setCourseIndex(int val) { Prefs::setInt(CNST_COURSE_INDEX, val); }

int Constants::getLastSceneIndex() { return Prefs::getInt(CNST_LAST_SCENE, 1); }
void Constants::setLastSceneIndex(int val) { Prefs::setInt(CNST_LAST_SCENE, val); }

bool Constants::getPracticeMode() { return getBool(CNST_PRACTICE_MODE, true); }
void Constants::setPracticeMode(bool val) { setBool(CNST_PRACTICE_MODE, val); }

// The default becomes 1 or 0 first, so one comparison serves a missing value too. A stored 2 reads
// as false even where the default is true.
bool Constants::getBool(const std::string& id, bool defaultVal) { return Prefs::getInt(id, defaultVal ? 1 : 0) == 1; }
void Constants::setBool(const std::string& id, bool val) { Prefs::setInt(id, val ? 1 : 0); }

float Constants::getSliderScalar() { return Prefs::getFloat(CNST_SLIDER, 0.5f); }
void Constants::setSliderScalar(float val) { Prefs::setFloat(CNST_SLIDER, val); }

void Constants::setSFXOn(bool val) { setBool(CNST_SFX, val); }
bool Constants::isSFXOn() { return getBool(CNST_SFX, true); }

void Constants::setMusicOn(bool val) { setBool(CNST_MUSIC, val); }
bool Constants::isMusicOn() { return getBool(CNST_MUSIC, true); }

// Does not use getBool(), because the stored sense is the other way round: 0 or a missing value
// reads as true, and every other number as false.
bool Constants::getLookAtPost() { return Prefs::getInt(prefkeys::LOOK_AT_POST, 0) == 0; }
void Constants::setLookAtPost(bool lookAtPost) { Prefs::setInt(prefkeys::LOOK_AT_POST, lookAtPost ? 0 : 1); }
void Constants::toggleLookAtHole() { setLookAtPost(!getLookAtPost()); }

void Constants::setAimGuideOn(bool val) { setBool(prefkeys::AIM_GUIDE, val); }
bool Constants::isAimGuideOn() { return getBool(prefkeys::AIM_GUIDE, true); }
void Constants::setGhostOn(bool val) { setBool(prefkeys::GHOST, val); }
bool Constants::isGhostOn() { return getBool(prefkeys::GHOST, true); }
void Constants::setTimeTrial(bool val) { setBool(prefkeys::TIME_TRIAL, val); }
bool Constants::isTimeTrial() { return getBool(prefkeys::TIME_TRIAL, false); }
void Constants::setAimInverted(bool val) { setBool(prefkeys::INVERT_AIM, val); }
bool Constants::isAimInverted() { return getBool(prefkeys::INVERT_AIM, false); }

bool Constants::isNight() { return getBool(prefkeys::NIGHT, false); }
void Constants::setNight(bool night) { setBool(prefkeys::NIGHT, night); }
void Constants::toggleDayNight() { setNight(!isNight()); }

mg::Vec2 Constants::getScreenScalar() {
    // Screen texts were laid out for a 960 x 640 screen.
    constexpr float DESIGN_WIDTH = 960;
    constexpr float DESIGN_HEIGHT = 640;
    constexpr float SMALL_WIDTH = 480;
    const mg::Vec2 screen = mg::App::screenSize();
    // Each axis has its own scale, so 1920 x 1080 gives (2, 1.6875).
    if (screen.x >= DESIGN_WIDTH) return {screen.x / DESIGN_WIDTH, screen.y / DESIGN_HEIGHT};
    // Exactly 0.5 whatever the width, which matters to Misc::getPostFix(): it compares x with 0.5
    // for equality to pick the smaller font.
    if (screen.x <= SMALL_WIDTH) return {0.5f, 0.5f};
    return {1, 1};
}
