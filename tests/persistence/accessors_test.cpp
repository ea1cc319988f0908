/*
 * Holds the settings accessors of Constants, Misc, Misc2 and DataManager against the key table and
 * against the rows they leave in the store. Tests run on an in-memory store that the fixture
 * installs before the body, so accessor calls are wrapped in lambdas and run only inside a test.
 * The readers() list drives both the fresh-install check and the check after deleteAll. Parameter
 * lists cover setters, flags and raise-only levels, one case per row. The last tests look only at
 * key naming and lookup and need no store.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "persistence/constants.h"
#include "persistence/data_manager.h"
#include "persistence/misc.h"
#include "persistence/pref_keys.h"
#include "persistence/prefs_fixture.h"

namespace {

using mg::Prefs;
using prefs_test::InstalledPrefsTest;

// Every getter, with what it reads expressed in the stored encoding of its key (flags as
// 1/0, "LookAtPost" inverted), so it can be held against the key table.
struct Reader {
    // Exact stored name, used both for the table lookup and as the label of a failure.
    std::string key;
    // Ints, floats and flags all widen to double, so one comparison serves every type.
    std::function<double()> read;
};

// Built once, on the first call. The lambdas can use dm without capturing it because it has static
// storage, and it outlives each call for the same reason.
const std::vector<Reader>& readers() {
    static DataManager dm;  // its properties hold no state; an unattached one reads the store
    static const std::vector<Reader> all = {
        {"LAST_SCENE", [] { return Constants::getLastSceneIndex(); }},
        {"PRCSFEX", [] { return Constants::getPracticeMode() ? 1 : 0; }},
        {"Music", [] { return Constants::isMusicOn() ? 1 : 0; }},
        {"SFX", [] { return Constants::isSFXOn() ? 1 : 0; }},
        {"CourseIndex", [] { return Constants::getCourseIndex(); }},
        {"PW_SLIDE_SCALARX3", [] { return Constants::getSliderScalar(); }},
        {"LookAtPost", [] { return Constants::getLookAtPost() ? 0 : 1; }},
        {"Night", [] { return Constants::isNight() ? 1 : 0; }},
        {"AimGuide", [] { return Constants::isAimGuideOn() ? 1 : 0; }},
        {"Ghost", [] { return Constants::isGhostOn() ? 1 : 0; }},
        {"XX_GOLD", [] { return Misc::getGold(); }},
        {"XX_START_ROUND", [] { return Misc::getStartRound(); }},
        {"XX_START_SPAWNER", [] { return Misc::getStartSpawnerIndex(); }},
        {"XXX_MAXX_LEVEL", [] { return Misc::getMaxLevel(); }},
        {"XX_MAXX_LEVEL", [] { return Misc2::getMaxLevel(); }},
        {"TotalUnlockedLevels", [] { return dm.TotalUnlockedLevels(); }},
        {"GDPR_Prefs", [] { return dm.GDPR_Prefs(); }},
        {"CurrentActiveLevel", [] { return dm.CurrentActiveLevel(); }},
        {"CurrentSelectedBike", [] { return dm.CurrentSelectedBike(); }},
        {"CurrentSelectedBiker", [] { return dm.CurrentSelectedBiker(); }},
        {"TotalCoins", [] { return dm.TotalCoins(); }},
        {"IsGameOver", [] { return dm.IsGameOver(); }},
    };
    return all;
}

// The ASSERT macros return from this helper only, so the first key without a table entry or
// default ends the loop, while a wrong value is reported and the loop goes on.
void expectEveryDefault() {
    for (const Reader& r : readers()) {
        // The lookup may give null, so the pointer has to be asserted before the default is read
        // through it.
        const PrefKey* k = findPrefKey(r.key);
        ASSERT_NE(k, nullptr) << r.key << " is missing from the key table";
        ASSERT_TRUE(k->defaultValue.has_value()) << r.key;
        // The comparison is exact, with no tolerance: a float getter widened to double must equal
        // the table's double. A default such as 0.5 has an exact float form and passes.
        EXPECT_EQ(r.read(), *k->defaultValue) << r.key;
    }
}

using FreshInstallTest = InstalledPrefsTest;

// Nothing is written first, so each getter has to fall back to its own default, and that default
// must agree with the table.
TEST_F(FreshInstallTest, EveryAccessorReadsTheDefaultOfItsKey) { expectEveryDefault(); }

// The expected values are literals here, not taken from the table, so changing a default in the
// table and the accessor together still fails this test.
TEST_F(FreshInstallTest, GameStartsOnItsDocumentedSettings) {
    EXPECT_EQ(Constants::getLastSceneIndex(), 1);
    EXPECT_TRUE(Constants::getPracticeMode());
    // True is the default here although the stored default is 0, since this flag is kept inverted.
    EXPECT_TRUE(Constants::getLookAtPost());
    EXPECT_FALSE(Constants::isNight());
    EXPECT_FLOAT_EQ(Constants::getSliderScalar(), 0.5f);
    EXPECT_TRUE(Constants::isMusicOn());
    EXPECT_TRUE(Constants::isSFXOn());
    // High scores and plain int values use a key chosen by the caller, which has no default in the
    // table; an absent one reads 0.
    EXPECT_EQ(Constants::getHighscore("AnyCourse"), 0);
    EXPECT_EQ(Misc::getIntValue("AnyValue"), 0);
    // Asking for the same absent key with both fallbacks shows that the caller's fallback is
    // returned, not a fixed value.
    EXPECT_TRUE(Constants::getBool("AnyFlag", true));
    EXPECT_FALSE(Constants::getBool("AnyFlag", false));
    EXPECT_FALSE(m_store.hasKey("LookAtPost")) << "reading must not write";
}

// Each setter lands under its own key, in the stored encoding.
struct Write {
    // Becomes the suffix of the test's name, so it must be unique in the list and hold only
    // characters GoogleTest allows there.
    const char* name;
    // Deferred because the parameter list is built before SetUp has installed a store for the
    // write to reach.
    std::function<void()> write;
    std::string key;
    // Comparing variants also compares which alternative is held, so an int setter that stored
    // 1.0f would not match an expected int 1.
    std::variant<int, float> stored;
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface
// instead of TestWithParam.
class AccessorWriteTest : public InstalledPrefsTest, public ::testing::WithParamInterface<Write> {};

// The store starts empty, so whatever rows exist afterwards came from the one setter call. Listing
// all rows, not just reading the expected key, also catches a setter that writes a second key.
TEST_P(AccessorWriteTest, StoresUnderItsKey) {
    GetParam().write();
    std::vector<mg::PrefRow> rows = m_store.rows();
    // Has to be an ASSERT, since the next lines index the first row.
    ASSERT_EQ(rows.size(), 1u) << "one write, one key";
    EXPECT_EQ(rows[0].key, GetParam().key);
    EXPECT_EQ(rows[0].value, GetParam().stored);
}

// Constructed on first use, which happens inside a running test, and then shared by the setter
// cases. Sharing is harmless because the values live in the store, which is new for each test.
DataManager& dataManager() {
    static DataManager dm;
    return dm;
}

// Some cases depend on the defaults of an empty store. The day-night toggle stores 1 because a
// fresh game is not at night, and both max levels accept 4 because it is above the starting level
// of 1. LookAtPost appears with both values to pin its inversion: true stores 0 and false stores
// 1. The two max level setters differ by a single X in their keys, so swapping them would show
// here.
INSTANTIATE_TEST_SUITE_P(
    Accessors, AccessorWriteTest,
    ::testing::Values(Write{"Highscore", [] { Constants::setHighscore("Course2", 41); }, "Course2", 41},
                      Write{"CourseIndex", [] { Constants::setCourseIndex(3); }, "CourseIndex", 3},
                      Write{"LastScene", [] { Constants::setLastSceneIndex(5); }, "LAST_SCENE", 5},
                      Write{"PracticeOff", [] { Constants::setPracticeMode(false); }, "PRCSFEX", 0},
                      Write{"BoolOn", [] { Constants::setBool("Shown", true); }, "Shown", 1},
                      Write{"Slider", [] { Constants::setSliderScalar(0.75f); }, "PW_SLIDE_SCALARX3", 0.75f},
                      Write{"SfxOff", [] { Constants::setSFXOn(false); }, "SFX", 0},
                      Write{"MusicOff", [] { Constants::setMusicOn(false); }, "Music", 0},
                      Write{"LookAtPostTrue", [] { Constants::setLookAtPost(true); }, "LookAtPost", 0},
                      Write{"LookAtPostFalse", [] { Constants::setLookAtPost(false); }, "LookAtPost", 1},
                      Write{"NightOn", [] { Constants::setNight(true); }, "Night", 1},
                      Write{"AimGuideOff", [] { Constants::setAimGuideOn(false); }, "AimGuide", 0},
                      Write{"GhostOff", [] { Constants::setGhostOn(false); }, "Ghost", 0},
                      Write{"DayNight", [] { Constants::toggleDayNight(); }, "Night", 1},
                      Write{"Gold", [] { Misc::setGold(250); }, "XX_GOLD", 250},
                      Write{"IntValue", [] { Misc::setIntValue("Lap", -4); }, "Lap", -4},
                      Write{"StartSpawner", [] { Misc::setStartSpawnerIndex(2); }, "XX_START_SPAWNER", 2},
                      Write{"StartRound", [] { Misc::setStartRound(6); }, "XX_START_ROUND", 6},
                      Write{"MiscMaxLevel", [] { Misc::setMaxLevel(4); }, "XXX_MAXX_LEVEL", 4},
                      Write{"Misc2MaxLevel", [] { Misc2::setMaxLevel(4); }, "XX_MAXX_LEVEL", 4},
                      Write{"TotalUnlocked", [] { dataManager().setTotalUnlockedLevels(7); }, "TotalUnlockedLevels", 7},
                      Write{"GdprPrefs", [] { dataManager().setGDPR_Prefs(1); }, "GDPR_Prefs", 1},
                      Write{"ActiveLevel", [] { dataManager().setCurrentActiveLevel(3); }, "CurrentActiveLevel", 3},
                      Write{"Bike", [] { dataManager().setCurrentSelectedBike(2); }, "CurrentSelectedBike", 2},
                      Write{"Biker", [] { dataManager().setCurrentSelectedBiker(5); }, "CurrentSelectedBiker", 5},
                      Write{"Coins", [] { dataManager().setTotalCoins(900); }, "TotalCoins", 900},
                      Write{"GameOver", [] { dataManager().setIsGameOver(1); }, "IsGameOver", 1}),
    [](const ::testing::TestParamInfo<Write>& p) { return std::string(p.param.name); });

// Only a stored 1 is true; a flag holding anything else reads false.
struct FlagReader {
    // Suffix of the test's name; it may differ from the key, as Practice does from PRCSFEX.
    const char* name;
    std::string key;
    // Called after each stored value, so it must read the store anew every time and not keep an
    // earlier answer.
    std::function<bool()> read;
};

class FlagTest : public InstalledPrefsTest, public ::testing::WithParamInterface<FlagReader> {};

// The false values come first and 1 last, each overwriting the one before under the same key. That
// also shows that a getter follows the store after it has already answered false.
TEST_P(FlagTest, OnlyOneReadsTrue) {
    // The values 2, -1 and 100 tell a test for exactly 1 apart from a test for nonzero or
    // positive, which would read some of them as true.
    for (int stored : {2, -1, 0, 100}) {
        Prefs::setInt(GetParam().key, stored);
        EXPECT_FALSE(GetParam().read()) << GetParam().key << " holding " << stored;
    }
    Prefs::setInt(GetParam().key, 1);
    EXPECT_TRUE(GetParam().read());
}

// The Bool case passes true as its fallback, so reading false for a stored 0 proves that the
// fallback counts only when the key is absent. LookAtPost is left out because its encoding is
// inverted; it has its own test below.
INSTANTIATE_TEST_SUITE_P(Flags, FlagTest,
                         ::testing::Values(FlagReader{"Music", "Music", [] { return Constants::isMusicOn(); }},
                                           FlagReader{"Sfx", "SFX", [] { return Constants::isSFXOn(); }},
                                           FlagReader{"Practice", "PRCSFEX",
                                                      [] { return Constants::getPracticeMode(); }},
                                           FlagReader{"Night", "Night", [] { return Constants::isNight(); }},
                                           FlagReader{"AimGuide", "AimGuide", [] { return Constants::isAimGuideOn(); }},
                                           FlagReader{"Ghost", "Ghost", [] { return Constants::isGhostOn(); }},
                                           FlagReader{"Bool", "Seen", [] { return Constants::getBool("Seen", true); }}),
                         [](const ::testing::TestParamInfo<FlagReader>& p) { return std::string(p.param.name); });

using LookAtPostTest = InstalledPrefsTest;

// The mirror image of the flag rule: only a stored 0 is true, so a stray value such as 2 or -1
// reads false here as well.
TEST_F(LookAtPostTest, OnlyZeroReadsTrue) {
    for (int stored : {1, 2, -1}) {
        Prefs::setInt("LookAtPost", stored);
        EXPECT_FALSE(Constants::getLookAtPost()) << "holding " << stored;
    }
    Prefs::setInt("LookAtPost", 0);
    EXPECT_TRUE(Constants::getLookAtPost());
}

// On an empty store the flag reads true, which stands for 0, so the first toggle writes 1 and the
// second writes 0. Both the raw value and the getter are checked, since an inversion missing from
// both toggle and getter would otherwise cancel out.
TEST_F(LookAtPostTest, ToggleFlipsTheStoredValue) {
    Constants::toggleLookAtHole();
    // The fallback -9 is a value no toggle writes, so a key that was never stored cannot pass for
    // 1 or 0.
    EXPECT_EQ(Prefs::getInt("LookAtPost", -9), 1);
    EXPECT_FALSE(Constants::getLookAtPost());
    Constants::toggleLookAtHole();
    EXPECT_EQ(Prefs::getInt("LookAtPost", -9), 0);
    EXPECT_TRUE(Constants::getLookAtPost());
}

// Starts from the default of day, so the first toggle gives night.
TEST_F(LookAtPostTest, DayNightToggleFlipsBackAndForth) {
    Constants::toggleDayNight();
    EXPECT_TRUE(Constants::isNight());
    Constants::toggleDayNight();
    EXPECT_FALSE(Constants::isNight());
    // Toggling back stores an explicit 0; it does not remove the key, or the fallback -9 would
    // come back.
    EXPECT_EQ(Prefs::getInt("Night", -9), 0);
}

// The two raise-only levels behave alike, each under its own key.
struct RaiseOnlyLevel {
    const char* name;
    std::string key;
    std::function<int()> get;
    // Returns whether the level was raised, which the test compares with the expected answer at
    // each step.
    std::function<bool(int)> set;
};

class MaxLevelTest : public InstalledPrefsTest, public ::testing::WithParamInterface<RaiseOnlyLevel> {};

// Runs the steps in order on one store, so each expectation depends on the steps before it.
TEST_P(MaxLevelTest, OnlyRaises) {
    const RaiseOnlyLevel& level = GetParam();
    struct Step {
        int value;
        bool raised;
        int after;
    };
    // Level 1 is the default and 0 lies below it, so both are refused; 2 raises it, a second 2 is
    // refused as equal, 1 as lower, and 9 raises it again, skipping the levels between.
    const Step steps[] = {{1, false, 1}, {0, false, 1}, {2, true, 2}, {2, false, 2}, {1, false, 2}, {9, true, 9}};
    bool first = true;
    for (const Step& s : steps) {
        EXPECT_EQ(level.set(s.value), s.raised) << "set(" << s.value << ")";
        EXPECT_EQ(level.get(), s.after) << "after set(" << s.value << ")";
        // Checked after the first step only, because the later raise to 2 does write the key.
        if (first) {
            EXPECT_FALSE(m_store.hasKey(level.key)) << "a refused raise writes nothing";
        }
        first = false;
    }
    // By now the level has been raised twice, yet there must be a single row, and under this
    // level's own key.
    std::vector<mg::PrefRow> rows = m_store.rows();
    ASSERT_EQ(rows.size(), 1u) << "no other level key is touched";
    EXPECT_EQ(rows[0].key, level.key);
}

INSTANTIATE_TEST_SUITE_P(Levels, MaxLevelTest,
                         ::testing::Values(RaiseOnlyLevel{"Misc", "XXX_MAXX_LEVEL", [] { return Misc::getMaxLevel(); },
                                                          [](int v) { return Misc::setMaxLevel(v); }},
                                           RaiseOnlyLevel{"Misc2", "XX_MAXX_LEVEL", [] { return Misc2::getMaxLevel(); },
                                                          [](int v) { return Misc2::setMaxLevel(v); }}),
                         [](const ::testing::TestParamInfo<RaiseOnlyLevel>& p) { return std::string(p.param.name); });

using DeleteDataTest = InstalledPrefsTest;

// Fills every known key first, so that a key surviving deleteAll would show up as a row or as a
// value other than its default.
TEST_F(DeleteDataTest, EveryKeyReadsItsDefaultAgain) {
    for (const PrefKey& k : knownPrefKeys()) {
        // A numbered entry holds only a prefix, so it needs a number to become a real key; 3 turns
        // GolfTotalHole into GolfTotalHole3.
        std::string key = k.numbered ? numberedKey(k.name, 3) : std::string(k.name);
        if (k.type == PrefValueType::Int) Prefs::setInt(key, 42);
        else Prefs::setFloat(key, 42.5f);
    }
    Prefs::deleteAll();
    EXPECT_TRUE(m_store.rows().empty());
    // Read straight from the store because readers() has no accessor for this key.
    EXPECT_EQ(Prefs::getInt("GDPR_PANEL_ACTIVE", 0), 0);
    expectEveryDefault();
}

// The two-digit numbers show that the whole number is appended, with no padding or separator.
TEST(NumberedKeyTest, PlainDecimalAfterThePrefix) {
    EXPECT_EQ(numberedKey("GolfTotalHole", 7), "GolfTotalHole7");
    EXPECT_EQ(numberedKey("GolfTotalHole", 10), "GolfTotalHole10");
    EXPECT_EQ(numberedKey("GolfTotalPar", 18), "GolfTotalPar18");
}

// A prefix followed by a plain decimal number finds the numbered entry, while the bare prefix
// finds a separate entry that is not numbered. A leading zero, a minus sign or a letter after the
// prefix is refused, and so is a name in the wrong case. Course2, a key chosen by a high score's
// caller, is not in the table.
TEST(KeyTableTest, FindsNamedAndNumberedKeys) {
    struct Case {
        std::string key;
        bool found;
        // Looked at only when the key is found; for the others it is just a filler.
        bool numbered;
    };
    const Case cases[] = {
        {"GolfTotalHole7", true, true},   {"GolfTotalHole10", true, true},   {"GolfTotalPar18", true, true},
        {"GolfTotalHole", true, false},   {"GolfTotalHole07", false, false}, {"GolfTotalHole-1", false, false},
        {"GolfTotalHolex", false, false}, {"MAX_LEVEL", true, false},        {"max_level", false, false},
        {"XX_MAXX_LEVEL", true, false},   {"XXX_MAXX_LEVEL", true, false},   {"Course2", false, false},
    };
    for (const Case& c : cases) {
        const PrefKey* k = findPrefKey(c.key);
        EXPECT_EQ(k != nullptr, c.found) << c.key;
        if (k) {
            EXPECT_EQ(k->numbered, c.numbered) << c.key;
        }
    }
    EXPECT_EQ(findPrefKey("AudioVolume")->type, PrefValueType::Float);
    // The default is optional, and an empty one never equals a number, so this also proves that a
    // default exists.
    EXPECT_EQ(findPrefKey("Vsync")->defaultValue, 1.0) << "on unless turned off";
    for (const char* level : {"MusicLevel", "EffectsLevel"}) {
        ASSERT_NE(findPrefKey(level), nullptr) << level;
        EXPECT_EQ(findPrefKey(level)->type, PrefValueType::Int) << level;
        EXPECT_EQ(findPrefKey(level)->defaultValue, 100.0) << level << ": full, so sound plays as before";
    }
    EXPECT_FALSE(findPrefKey("GolfTotalHole")->defaultValue.has_value()) << "the bare total is never read";
}

}  // namespace
