// The action table's default keys and the shipped input map are two copies of the same keys.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/key_bindings.h"
#include "platform/runtime/content.h"

namespace {

using mg::Key;

// As sets, key lists compare equal whatever their order or repeats.
std::set<Key> asSet(const std::vector<Key>& keys) { return {keys.begin(), keys.end()}; }

// Applying untouched bindings to the shipped map must give back the same keys, so a default
// changed in one copy fails here until the other follows.
TEST(ShippedKeys, TheDefaultBindingsAreTheKeysOfTheShippedInputMap) {
    const mg::InputMap shipped = mg::loadProject(std::string(MG_SOURCE_DIR) + "/content").input;
    const mg::InputMap bound = mg::KeyBindings{}.applyTo(shipped);
    for (const auto& [name, button] : shipped.buttons) {
        // Stops the test before at() would throw on a missing name.
        ASSERT_TRUE(bound.buttons.contains(name));
        EXPECT_EQ(asSet(button.keys), asSet(bound.buttons.at(name).keys)) << name;
    }
    for (const auto& [name, axis] : shipped.axes) {
        EXPECT_EQ(asSet(axis.positive), asSet(bound.axes.at(name).positive)) << name;
        EXPECT_EQ(asSet(axis.negative), asSet(bound.axes.at(name).negative)) << name;
    }
    // With the name check above, equal sizes rule out a button that applyTo() added.
    EXPECT_EQ(shipped.buttons.size(), bound.buttons.size()) << "project.json names every action's button";
    // Beside an action's defaults its button holds only the fixed Escape.
    const mg::KeyBindings defaults;
    for (size_t i = 0; i < mg::keyActions().size(); ++i) {
        const mg::KeyAction& a = mg::keyActions()[i];
        if (a.target != mg::KeyAction::Target::Button) continue;
        std::set<Key> extra = asSet(shipped.buttons.at(std::string(a.input)).keys);
        // erase() returns 1 when the key was present, so a default listed twice fails as well as a
        // missing one.
        for (Key k : defaults.keysOf(i)) EXPECT_EQ(1u, extra.erase(k)) << a.name << " lacks " << mg::keyName(k);
        EXPECT_TRUE(extra.empty() || extra == std::set<Key>{Key::Escape}) << a.name;
    }
}

}  // namespace
