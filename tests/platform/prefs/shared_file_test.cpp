// Two stores on one file, as two games (or a game and `minigolf prefs`) are: each sees what
// the other committed, and a write that depends on the stored value is decided on the value
// stored now, not on one this store read before.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "persistence/prefs_fixture.h"
#include "platform/prefs/store.h"

namespace {

using mg::SqlitePrefsStore;

std::optional<int> raiseTo(int value, int stored) {
    if (stored >= value) return std::nullopt;
    return value;
}

std::optional<int> countOne(int stored) { return stored + 1; }

struct SharedWrite {
    const char* name;
    int otherValue;                                 // what the other store writes after ours read
    std::function<std::optional<int>(int)> change;  // what ours then makes of the stored value
    std::optional<int> stored;                      // what ours stores
    int after;                                      // what the file holds at the end
};

void PrintTo(const SharedWrite& w, std::ostream* os) { *os << w.name; }

const SharedWrite WRITES[] = {
    {"RaiseBelowTheOthersLevel", 19, [](int s) { return raiseTo(2, s); }, std::nullopt, 19},
    {"RaiseAboveTheOthersLevel", 5, [](int s) { return raiseTo(7, s); }, 7, 7},
    {"CountOnTheOthersCount", 4, countOne, 5, 5},
};

class SharedFileTest : public ::testing::TestWithParam<SharedWrite> {
protected:
    std::filesystem::path file() const { return SqlitePrefsStore::fileIn(m_dir.path()); }
    prefs_test::TempDir m_dir;
};

TEST_P(SharedFileTest, AConditionalWriteIsDecidedOnTheStoredValue) {
    const SharedWrite& w = GetParam();
    SqlitePrefsStore ours(file());
    SqlitePrefsStore other(file());
    ASSERT_EQ(ours.getInt("K", 1), 1);  // known to ours from now on
    other.setInt("K", w.otherValue);

    prefs_test::CapturedTrace trace;
    EXPECT_EQ(ours.updateInt("K", 1, w.change), w.stored);
    EXPECT_EQ(SqlitePrefsStore(file()).getInt("K", 1), w.after);
    EXPECT_EQ(ours.getInt("K", 1), w.after);
    if (w.stored) {
        EXPECT_EQ(trace.lines, std::vector<std::string>{"PREF K " + std::to_string(*w.stored)});
    } else {
        EXPECT_TRUE(trace.lines.empty()) << "nothing stored, nothing traced";
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, SharedFileTest, ::testing::ValuesIn(WRITES));

TEST_F(SharedFileTest, AReadSeesWhatAnotherStoreCommitted) {
    SqlitePrefsStore ours(file());
    SqlitePrefsStore other(file());
    EXPECT_EQ(ours.getFloat("AudioVolume", 1.0f), 1.0f);
    other.setFloat("AudioVolume", 0.0f);
    EXPECT_EQ(ours.getFloat("AudioVolume", 1.0f), 0.0f);
    other.deleteAll();
    EXPECT_EQ(ours.getFloat("AudioVolume", 1.0f), 1.0f);
}

// Without a file the same calls hold in one store: the stored value decides.
TEST(MemoryStoreUpdate, DecidesOnTheStoredValueAndDefault) {
    SqlitePrefsStore store;
    EXPECT_EQ(store.updateInt("MAX_LEVEL", 1, [](int s) { return raiseTo(1, s); }), std::nullopt)
        << "the default already reads 1";
    EXPECT_FALSE(store.hasKey("MAX_LEVEL"));
    EXPECT_EQ(store.updateInt("MAX_LEVEL", 1, [](int s) { return raiseTo(2, s); }), 2);
    store.setFloat("MAX_LEVEL", 9.0f);  // the other type reads as the default
    EXPECT_EQ(store.updateInt("MAX_LEVEL", 1, [](int s) { return raiseTo(2, s); }), 2);
    EXPECT_EQ(store.getInt("MAX_LEVEL", 1), 2);
}

}  // namespace
