/*
 * Checks the best strokes and best time kept per hole: an offer is taken only if it beats the
 * stored record and no bot is playing. One list of offers drives both records, and two plain tests
 * cover the time allowance and the time text.
 */
#include "persistence/hole_record.h"

#include <gtest/gtest.h>

#include "persistence/prefs_fixture.h"

namespace {

struct Offer {
    const char* name;
    int stored;  // as another game left it; 0: none
    // The time test reuses this number as hundredths of a second.
    int strokes;
    bool botPlaying;
    bool taken;
    int after;
};

class HoleRecordOffer : public prefs_test::InstalledPrefsTest, public ::testing::WithParamInterface<Offer> {};

// Checks both the answer and the record left behind, so a refused offer that still wrote would
// fail.
TEST_P(HoleRecordOffer, OnlyLowersWhatIsStored) {
    const Offer& c = GetParam();
    // Zero leaves the key absent, which is how a hole without a record looks.
    if (c.stored > 0) m_store.setInt("GolfBestHole4", c.stored);
    HoleRecord::botPlaying = c.botPlaying;
    const bool taken = HoleRecord::offer(4, c.strokes);
    // The flag is static and would leak into later tests, so it is reset before any check.
    HoleRecord::botPlaying = false;
    EXPECT_EQ(c.taken, taken);
    EXPECT_EQ(c.after, HoleRecord::best(4));
}

// The time trial's best (hundredths of a second) follows the same rules under its own key, and
// leaves the strokes' best alone.
TEST_P(HoleRecordOffer, TheBestTimeOnlyLowersWhatIsStoredToo) {
    const Offer& c = GetParam();
    if (c.stored > 0) m_store.setInt("GolfBestTime4", c.stored);
    HoleRecord::botPlaying = c.botPlaying;
    const bool taken = HoleRecord::offerTime(4, c.strokes);
    HoleRecord::botPlaying = false;
    EXPECT_EQ(c.taken, taken);
    EXPECT_EQ(c.after, HoleRecord::bestTime(4));
    EXPECT_EQ(0, HoleRecord::best(4));
}

// Par 2 gives 2 * 20 + 10 = 50 seconds; par 0 counts as 1 and gives 30.
TEST(HoleRecordTime, AllowsTwentySecondsAStrokeOfParAndTenToLook) {
    EXPECT_EQ(50, HoleRecord::timeAllowed(2));
    EXPECT_EQ(70, HoleRecord::timeAllowed(3));
    EXPECT_EQ(30, HoleRecord::timeAllowed(0)) << "a par of nothing still gets a stroke's time";
}

// 5 hundredths need a padded zero to read 0.05.
TEST(HoleRecordTime, ReadsInSecondsWithTwoDecimals) {
    EXPECT_EQ("42.31", HoleRecord::timeText(4231));
    EXPECT_EQ("0.05", HoleRecord::timeText(5));
    EXPECT_EQ("105.00", HoleRecord::timeText(10500));
}

// An equal result is refused, and 0 strokes is refused even with nothing stored.
INSTANTIATE_TEST_SUITE_P(Records, HoleRecordOffer,
                         ::testing::Values(Offer{"FirstFinish", 0, 4, false, true, 4},
                                           Offer{"Worse", 3, 4, false, false, 3}, Offer{"Equal", 3, 3, false, false, 3},
                                           Offer{"Better", 3, 2, false, true, 2},
                                           Offer{"TheBotSetsNone", 0, 2, true, false, 0},
                                           Offer{"TheBotBeatsNone", 3, 1, true, false, 3},
                                           Offer{"NoStrokesIsNoRecord", 0, 0, false, false, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
