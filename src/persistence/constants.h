// Settings and progress values kept in the preferences store. Flags are ints of which only 1
// reads as true; "LookAtPost" is kept inverted (0 means look at the hole).
#pragma once

#include <string>

#include "core/math.h"
#include "persistence/pref_keys.h"

class Constants {
public:
    Constants() = delete;

    inline static const std::string CNST_MUSIC = prefkeys::MUSIC;
    inline static const std::string CNST_SFX = prefkeys::SFX;
    inline static const std::string CNST_PRACTICE_MODE = prefkeys::PRACTICE_MODE;
    inline static const std::string CNST_COURSE_INDEX = prefkeys::COURSE_INDEX;
    inline static const std::string CNST_LAST_SCENE = prefkeys::LAST_SCENE;
    inline static const std::string CNST_SLIDER = prefkeys::SLIDER;

    static void setHighscore(const std::string& id, int highscore);
    static int getHighscore(const std::string& id);
    static int getCourseIndex();
    static void setCourseIndex(int val);
    // The scene the transition scene goes on to.
    static int getLastSceneIndex();
    static void setLastSceneIndex(int val);
    // After the last hole of a course, back to the menu instead of the submission screen.
    static bool getPracticeMode();
    static void setPracticeMode(bool val);
    static bool getBool(const std::string& id, bool defaultVal);
    static void setBool(const std::string& id, bool val);
    static float getSliderScalar();
    static void setSliderScalar(float val);
    static void setSFXOn(bool val);
    static bool isSFXOn();
    static void setMusicOn(bool val);
    static bool isMusicOn();
    static bool getLookAtPost();
    static void setLookAtPost(bool lookAtPost);
    static void toggleLookAtHole();
    // The aim guide's dashes while the player aims; on until turned off.
    static void setAimGuideOn(bool val);
    static bool isAimGuideOn();
    // The ghost of the player's best try runs beside the ball on a hole finished before.
    static void setGhostOn(bool val);
    static bool isGhostOn();
    // The level select's mode: holes played against the clock instead of for strokes.
    static void setTimeTrial(bool val);
    static bool isTimeTrial();
    // "GolfXAxis": the horizontal aiming input turned the other way.
    static void setAimInverted(bool val);
    static bool isAimInverted();
    static bool isNight();
    static void setNight(bool night);
    static void toggleDayNight();
    // How much bigger than the 960 x 640 design screen texts are laid out: w / 960 and
    // h / 640 from 960 pixels wide up; (0.5, 0.5) up to 480 wide and (1, 1) between.
    static mg::Vec2 getScreenScalar();
};
