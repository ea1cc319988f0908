/*
 * Checks the text a level tile shows for its record, made from stored preferences whose keys end
 * in the level's number. Each test adds one key at a time to the same store.
 */
#include <gtest/gtest.h>

#include "frontend/level_select.h"
#include "persistence/prefs_fixture.h"

namespace {

using LevelRecordTest = prefs_test::InstalledPrefsTest;

TEST_F(LevelRecordTest, ATileReadsParAndBestOnceTheHoleWasPlayed) {
    EXPECT_EQ("", Tarn::LevelButton::recordLine(5)) << "never played";
    m_store.setInt("GolfTotalPar5", 4);
    EXPECT_EQ("PAR 4", Tarn::LevelButton::recordLine(5));
    m_store.setInt("GolfBestHole5", 3);
    EXPECT_EQ("PAR 4  BEST 3", Tarn::LevelButton::recordLine(5));
}

TEST_F(LevelRecordTest, InTheTimeTrialATileReadsTheLimitOfItsParThenTheBestTime) {
    EXPECT_EQ("", Tarn::LevelButton::timeRecordLine(5)) << "never played";
    m_store.setInt("GolfTotalPar5", 4);
    EXPECT_EQ("LIMIT 90s", Tarn::LevelButton::timeRecordLine(5)) << "20 s a stroke of par and 10 to look";
    m_store.setInt("GolfBestHole5", 3);
    EXPECT_EQ("LIMIT 90s", Tarn::LevelButton::timeRecordLine(5)) << "the strokes' best is not the trial's";
    m_store.setInt("GolfBestTime5", 4207);
    // The time is stored in hundredths of a second, so 4207 reads 42.07, and it replaces the limit
    // where the strokes' line shows both.
    EXPECT_EQ("BEST 42.07", Tarn::LevelButton::timeRecordLine(5));
}

}  // namespace
