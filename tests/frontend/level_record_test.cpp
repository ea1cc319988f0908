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

}  // namespace
