// Which of a course's awards a round earns: each record measured by its own kind.
#include "persistence/awards.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds one award record. The caller owns it, and min and max are both inclusive: level has 0 and
// 0 and is earned by a score of exactly 0.
std::unique_ptr<AchivementEx> award(int course, const char* kind, int min, int max, const char* id) {
    auto a = std::make_unique<AchivementEx>();
    a->courseIndex = course;
    a->kind = kind;
    a->minScore = min;
    a->maxScore = max;
    a->achivementID = id;
    return a;
}

struct EarnCase {
    const char* name;
    Awards::Round round;
    std::string ids;  // the earned ids, one after another
};

// Runs each round against the same set of records, so a case differs only in the round played.
class AwardsEarned : public ::testing::TestWithParam<EarnCase> {};

// The ids are joined in the order they are returned, so the cases fix that order as well as the
// selection.
TEST_P(AwardsEarned, MeasuresEachRecordByItsKind) {
    std::vector<std::unique_ptr<AchivementEx>> all;
    all.push_back(award(0, "", -1000, -1, "under"));
    all.push_back(award(0, "", 0, 0, "level"));
    all.push_back(award(0, "holesInOne", 1, 18, "ace"));
    all.push_back(award(0, "water", 0, 0, "clean"));
    all.push_back(award(1, "", -1000, -1, "under2"));
    all.push_back(award(0, "fastest", 0, 1000, "odd"));  // a kind the game does not know earns nothing
    std::vector<const AchivementEx*> records;
    records.reserve(all.size());
    // Borrowed pointers: the owning vector is complete by now and outlives them.
    for (const auto& a : all) records.push_back(a.get());
    std::string ids;
    for (const AchivementEx* a : Awards::earned(records, GetParam().round)) ids += a->achivementID + " ";
    EXPECT_EQ(GetParam().ids, ids);
}

// A round lists its course, score against par, holes in one and water hits. With {0, 3, 1, 1} the
// score 3 misses under and level, one hole in one falls within 1 to 18, and one water hit rules
// out clean, leaving only ace.
INSTANTIATE_TEST_SUITE_P(Rounds, AwardsEarned,
                         ::testing::Values(EarnCase{"UnderParWithWater", {0, -1, 0, 2}, "under "},
                                           EarnCase{"LevelAndClean", {0, 0, 0, 0}, "level clean "},
                                           EarnCase{"OverParWithAnAce", {0, 3, 1, 1}, "ace "},
                                           EarnCase{"OverParNothing", {0, 3, 0, 1}, ""},
                                           EarnCase{"OtherCourse", {1, -2, 2, 0}, "under2 "},
                                           EarnCase{"CourseWithoutAwards", {2, -9, 3, 0}, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
