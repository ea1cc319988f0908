// The keys the game reads and writes, held against the key table: a key spelt differently in
// one place, or stored as the other type, would split one setting into two that `minigolf
// prefs` cannot check.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/registry.h"
#include "core/services.h"
#include "game/game_components.h"
#include "game/game_script.h"
#include "game/leveling.h"
#include "game/round_card.h"
#include "persistence/constants.h"
#include "persistence/data_manager.h"
#include "persistence/misc.h"
#include "persistence/pref_keys.h"

namespace {

// An in-memory store that notes every key asked for, with the type it was asked as.
class RecordingStore final : public mg::PrefsStore {
public:
    int getInt(const std::string& key, int defaultValue) override {
        // Noted before the lookup, so a key that was never written is recorded too.
        note(key, PrefValueType::Int);
        auto it = m_ints.find(key);
        return it == m_ints.end() ? defaultValue : it->second;
    }
    void setInt(const std::string& key, int value) override {
        note(key, PrefValueType::Int);
        m_ints[key] = value;
    }
    float getFloat(const std::string& key, float defaultValue) override {
        note(key, PrefValueType::Float);
        auto it = m_floats.find(key);
        return it == m_floats.end() ? defaultValue : it->second;
    }
    void setFloat(const std::string& key, float value) override {
        note(key, PrefValueType::Float);
        m_floats[key] = value;
    }
    bool hasKey(const std::string& key) override { return m_ints.count(key) || m_floats.count(key); }
    // Empties the values but keeps the record in used, which is what the test reads.
    void deleteAll() override {
        m_ints.clear();
        m_floats.clear();
    }

    // In order of use, with repeats, so a key asked for as both types shows up with both.
    std::vector<std::pair<std::string, PrefValueType>> used;

private:
    void note(const std::string& key, PrefValueType type) { used.emplace_back(key, type); }
    // Split by type: a value set as an int is not found when read as a float, and the caller's
    // default comes back.
    std::map<std::string, int> m_ints;
    std::map<std::string, float> m_floats;
};

struct KeyUser {
    const char* name;
    std::function<void()> use;
};

// gtest finds this overload through the type's namespace and prints the case by its name, as a
// std::function has no readable form.
void PrintTo(const KeyUser& u, std::ostream* os) { *os << u.name; }

// Each entry makes one part of the game touch its stored keys. The values are arbitrary, since
// only key and type are checked. A new key is covered once a call that touches it is listed here.
// The entry's name becomes the name of the test, so it must be distinct and valid in gtest.
const KeyUser USERS[] = {
    {"HoleScores",
     [] {
         GameScript::setScoreForHole(3, 4);
         GameScript::setParForHole(3, 2);
         GameScript::setTotalScore(0);
         GameScript::getParForHole(3);
         GameScript::getTotalScoreAtHole(3);
     }},
    {"MatchResults", [] { LevelingManager::setResults(3); }},
    {"Settings",
     [] {
         Constants::setCourseIndex(2);
         Constants::setLastSceneIndex(4);
         Constants::setPracticeMode(false);
         Constants::setSliderScalar(0.25f);
         Constants::setSFXOn(false);
         Constants::setMusicOn(false);
         Constants::toggleLookAtHole();
         Constants::toggleDayNight();
     }},
    {"Progress",
     [] {
         Misc::setGold(5);
         Misc::setStartRound(2);
         Misc::setStartSpawnerIndex(1);
         Misc::setMaxLevel(3);
         Misc2::setMaxLevel(3);
     }},
    {"DataManager",
     [] {
         DataManager dm;
         dm.setTotalUnlockedLevels(1);
         dm.setGDPR_Prefs(1);
         dm.setCurrentActiveLevel(1);
         dm.setCurrentSelectedBike(1);
         dm.setCurrentSelectedBiker(1);
         dm.setTotalCoins(1);
         dm.setIsGameOver(1);
     }},
    {"RoundCard",
     [] {
         // The keys are written through Prefs directly, so the type checked is the one chosen
         // here.
         mg::Prefs::setInt(RoundCard::ROUND_HOLES_KEY, 1);
         mg::Prefs::setInt(RoundCard::BEST_ROUND_KEY, 1);
     }},
};

class StoredKeys : public ::testing::TestWithParam<KeyUser> {
protected:
    void SetUp() override {
        // The services are global, so the old store is kept and TearDown puts it back; otherwise
        // later code would follow a pointer to a destroyed member of this fixture.
        m_previous = mg::services().prefs;
        mg::services().prefs = &m_store;
    }
    void TearDown() override { mg::services().prefs = m_previous; }

    RecordingStore m_store;

private:
    mg::PrefsStore* m_previous = nullptr;
};

TEST_P(StoredKeys, AreNamedByTheKeyTableWithItsType) {
    GetParam().use();
    // With no recorded key the loop below would run zero times and the test would pass.
    ASSERT_FALSE(m_store.used.empty());
    for (const auto& [key, type] : m_store.used) {
        const PrefKey* known = findPrefKey(key);
        // Asserted because the next line reads through the pointer; the first unknown key
        // therefore ends the test.
        ASSERT_NE(known, nullptr) << key << " is missing from the key table";
        EXPECT_EQ(known->type, type) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Game, StoredKeys, ::testing::ValuesIn(USERS),
                         [](const ::testing::TestParamInfo<KeyUser>& p) { return std::string(p.param.name); });

// A scene file picks the counter a LevelingStats shows by its key.
TEST(LevelingStatsNames, SceneFilesNameEachCounterByItsKey) {
    mg::Registry registry;
    registerGameFlowComponents(registry);
    const mg::TypeInfo* type = registry.find("LevelingStats");
    ASSERT_NE(type, nullptr);
    const mg::FieldInfo* field = type->findField("stats");
    ASSERT_NE(field, nullptr);
    using Stats = LevelingStats::Stats;
    const Stats all[] = {Stats::TOTAL_WINS, Stats::TOTAL_TIES, Stats::TOTAL_LOSES, Stats::TOTAL_GAMES};
    // The sizes must agree before the loop: a name added to the field but not to the list above
    // would otherwise go unchecked.
    ASSERT_EQ(std::size(all), field->enumNames.size());
    for (Stats s : all) {
        const std::string name = LevelingStats::statName(s);
        // The enum's number serves as the position in enumNames, so the two orders have to match;
        // two names swapped in the field's list would fail here.
        EXPECT_EQ(name, field->enumNames.at(static_cast<std::size_t>(s)));
        const PrefKey* known = findPrefKey(name);
        ASSERT_NE(known, nullptr) << name;
        EXPECT_EQ(known->type, PrefValueType::Int) << name;
    }
}

}  // namespace
