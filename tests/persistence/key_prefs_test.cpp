// The player's keys as the store keeps them: read back as bound, or, when a stored value is
// bad, as the defaults with one warning and the store untouched.
#include "persistence/key_prefs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "persistence/pref_keys.h"
#include "persistence/prefs_fixture.h"

namespace {

using mg::Key;

// An unknown name falls back to action 0, so names passed here must be spelled as the actions are.
size_t action(const char* name) { return mg::findKeyAction(name).value_or(0); }

struct Stored {
    const char* name;
    std::map<std::string, int> values;
    // Only the start of the logged line; the test adds the common ending.
    const char* warning;  // "" when the keys are read as stored
};

// GoogleTest finds this by its name and prints the case's name in place of the raw bytes.
void PrintTo(const Stored& s, std::ostream* os) { *os << s.name; }

// Clashes are judged on the final set of keys, not one by one. Fire on 11, which is H, is fine
// when Hint moves to 44, but clashes when Hint is left on its default H. A stored 0 means the
// default, so it raises no warning.
const Stored CASES[] = {
    {"Nothing", {}, ""},
    {"ZeroIsTheDefaults", {{"KeyFire", 0}, {"KeyAimLeft", 0}}, ""},
    {"AKeyFreedByAnotherAction", {{"KeyFire", 11}, {"KeyHint", 44}}, ""},  // H and Space swapped
    {"NoSuchKey", {{"KeyFire", 999}}, "stored keys: KeyFire holds 999, which is no key an action can have"},
    {"Negative", {{"KeyHint", -4}}, "stored keys: KeyHint holds -4, which is no key an action can have"},
    {"Escape", {{"KeyPauseGame", 41}}, "stored keys: KeyPauseGame holds 41, which is no key an action can have"},
    {"TwoActionsOnOneKey", {{"KeyFire", 9}, {"KeyHint", 9}}, "stored keys: KeyFire and KeyHint both have F"},
    {"AnotherActionsDefault", {{"KeyFire", 11}}, "stored keys: KeyFire and KeyHint both have H"},
};

class KeyPrefsLoad : public prefs_test::InstalledPrefsTest, public ::testing::WithParamInterface<Stored> {};

// One bad value discards all the stored keys, not just its own, hence the comparison with a
// default set of bindings.
TEST_P(KeyPrefsLoad, ReadsTheStoredKeysOrTheDefaultsWithOneWarning) {
    const Stored& c = GetParam();
    for (const auto& [key, value] : c.values) m_store.setInt(key, value);
    prefs_test::CapturedLog log;
    const mg::KeyBindings keys = KeyPrefs::load();
    const std::string warning = c.warning;
    if (warning.empty()) {
        EXPECT_TRUE(log.lines.empty());
        for (const auto& [key, value] : c.values) {
            // Dropping the first three letters turns KeyFire into the action name Fire.
            const size_t a = action(key.substr(3).c_str());
            if (value != 0) EXPECT_EQ(std::vector<Key>{*mg::keyFromCode(value)}, keys.keysOf(a)) << key;
            else EXPECT_TRUE(keys.isDefault(a)) << key;
        }
    } else {
        ASSERT_EQ(1u, log.lines.size());
        EXPECT_EQ(mg::LogLevel::Warning, log.lines[0].level);
        EXPECT_EQ(warning + "; every action has its default keys", log.lines[0].text);
        EXPECT_EQ(mg::KeyBindings{}, keys);
    }
    // The fallback 12345 is stored by no case, so a deleted key would show.
    for (const auto& [key, value] : c.values) EXPECT_EQ(value, m_store.getInt(key, 12345)) << "nothing lost: " << key;
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyPrefsLoad, ::testing::ValuesIn(CASES),
                         [](const auto& p) { return std::string(p.param.name); });

class KeyPrefsStore : public prefs_test::InstalledPrefsTest {};

// Order matters: Hint leaves H first, which frees it for Fire.
TEST_F(KeyPrefsStore, BoundKeysReadBackAndTheDefaultsAreStoredAsZero) {
    mg::KeyBindings keys;
    ASSERT_TRUE(keys.bind(action("Hint"), Key::J));
    ASSERT_TRUE(keys.bind(action("Fire"), Key::H));
    KeyPrefs::store(keys);
    EXPECT_EQ(mg::keyCode(Key::H), m_store.getInt("KeyFire", 0));
    EXPECT_FALSE(m_store.hasKey("KeyOverview")) << "a default key is not written when nothing was stored";
    EXPECT_EQ(keys, KeyPrefs::load());

    // KeyFire already has a row, so returning to the defaults overwrites it with 0; the fallback
    // -1 would reveal a missing row.
    KeyPrefs::store(mg::KeyBindings{});
    EXPECT_EQ(0, m_store.getInt("KeyFire", -1));
    EXPECT_EQ(mg::KeyBindings{}, KeyPrefs::load());
}

// The fallback -1 makes a key without a default fail too.
TEST(KeyPrefsNames, EveryActionsKeyIsInTheKeyTableAsAnInt) {
    for (size_t i = 0; i < mg::keyActions().size(); ++i) {
        const PrefKey* known = findPrefKey(KeyPrefs::keyOf(i));
        ASSERT_NE(nullptr, known) << KeyPrefs::keyOf(i);
        EXPECT_EQ(PrefValueType::Int, known->type);
        EXPECT_EQ(0, known->defaultValue.value_or(-1));
    }
}

}  // namespace
