// The player's keys: the action table, rebinding, and what they make of an input map.
#include "core/key_bindings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using mg::Key;
using mg::KeyBindings;

// An unknown name fails the test but still returns 0, so the caller carries on with the first
// action and its later failures may only follow from this one.
size_t action(const char* name) {
    const auto i = mg::findKeyAction(name);
    EXPECT_TRUE(i) << name;
    return i.value_or(0);
}

// For comparisons where the order of the keys does not matter.
std::set<Key> asSet(const std::vector<Key>& keys) { return {keys.begin(), keys.end()}; }

// A content map as the shipped one has it for a few of the actions, with the fixed Escape and
// the pad beside the keys.
mg::InputMap contentMap() {
    mg::InputMap map;
    // Space is on both Fire and SelectButton, so a test can rebind the one and see that the other
    // keeps it.
    map.buttons["Fire"] = {{Key::Space}, {}, {"a"}};
    map.buttons["PauseGame"] = {{Key::Escape, Key::P}, {}, {"start"}};
    map.buttons["SelectButton"] = {{Key::Return, Key::Space}, {}, {"a"}};
    map.axes["Horizontal"].positive = {Key::Right, Key::D};
    map.axes["Horizontal"].negative = {Key::Left, Key::A};
    map.axes["Horizontal"].pad = "leftx";
    return map;
}

TEST(KeyActions, NamesAreUniqueAndEveryDefaultKeyIsBindableAndOnOneActionOnly) {
    std::set<std::string> names, inputs;
    std::set<Key> keys;
    for (const mg::KeyAction& a : mg::keyActions()) {
        EXPECT_TRUE(names.insert(std::string(a.name)).second) << a.name;
        // An axis can serve two actions, one for each side, so the side is part of the name that
        // must be unique: both halves of one axis pass, two actions on the same half do not. A
        // button counts as "+".
        const std::string side = std::string(a.input) + (a.target == mg::KeyAction::Target::AxisNegative ? "-" : "+");
        EXPECT_TRUE(inputs.insert(side).second) << a.name << " shares its input";
        EXPECT_NE(Key::None, a.defaults[0]) << a.name;
        for (Key k : a.defaults) {
            // An action may have just one default key; None fills the unused place and must not
            // count as a key shared by two actions.
            if (k == Key::None) continue;
            EXPECT_TRUE(mg::isBindableKey(k)) << a.name;
            EXPECT_TRUE(keys.insert(k).second) << mg::keyName(k) << " is a default of two actions";
        }
    }
    EXPECT_FALSE(mg::findKeyAction("fire")) << "names match exactly";
}

TEST(KeyCodes, EveryKeyButNoneHasAStableNumberThatReadsBack) {
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const auto k = static_cast<Key>(i);
        // Zero is no key's number, and keyFromCode refuses it below.
        ASSERT_NE(0, mg::keyCode(k)) << mg::keyName(k);
        EXPECT_EQ(k, mg::keyFromCode(mg::keyCode(k))) << mg::keyName(k);
    }
    // SDL's scancodes, so a stored key means the same after keys are added to the list.
    EXPECT_EQ(4, mg::keyCode(Key::A));
    EXPECT_EQ(44, mg::keyCode(Key::Space));
    EXPECT_EQ(69, mg::keyCode(Key::F12));
    EXPECT_EQ(225, mg::keyCode(Key::LeftShift));
    // Numbers just outside the listed keys, such as 3 before A and 70 after F12, have to give no
    // key rather than a neighbour.
    for (int bad : {0, -1, 3, 70, 227, 1000}) EXPECT_FALSE(mg::keyFromCode(bad)) << bad;
    EXPECT_FALSE(mg::isBindableKey(Key::Escape)) << "Escape pauses and goes back, always";
    EXPECT_FALSE(mg::isBindableKey(Key::None));
}

TEST(KeyBindings, ABindReplacesTheActionsKeysAndAKeyTakenElsewhereIsRefused) {
    KeyBindings keys;
    const size_t fire = action("Fire"), aimLeft = action("AimLeft"), hint = action("Hint");
    EXPECT_TRUE(keys.isDefault(aimLeft));
    EXPECT_EQ((std::vector<Key>{Key::Left, Key::A}), keys.keysOf(aimLeft));

    EXPECT_TRUE(keys.bind(aimLeft, Key::J));
    EXPECT_EQ(std::vector<Key>{Key::J}, keys.keysOf(aimLeft));
    EXPECT_FALSE(keys.isDefault(aimLeft));
    EXPECT_FALSE(keys.actionOf(Key::A)) << "the second default key went with the first";

    // The whole table is copied and compared, because a refusal must leave every action alone and
    // not just the one asked for. The index 99 has no action behind it.
    const KeyBindings before = keys;
    EXPECT_FALSE(keys.bind(fire, Key::H)) << "H is the hint's";
    EXPECT_FALSE(keys.bind(fire, Key::Escape));
    EXPECT_FALSE(keys.bind(99, Key::K));
    EXPECT_EQ(before, keys) << "a refused bind changes nothing";
    EXPECT_EQ(hint, keys.actionOf(Key::H));

    EXPECT_TRUE(keys.bind(aimLeft, Key::J)) << "an action's own key again is no conflict";
    EXPECT_TRUE(keys.bind(fire, Key::A)) << "a key freed by a rebind can be taken";
    keys.resetDefaults();
    EXPECT_EQ(KeyBindings{}, keys);
}

// Lists that applyTo may rebuild are compared as sets; SelectButton is not rebuilt and has to come
// through in its exact order.
TEST(KeyBindings, TheDefaultsLeaveAContentMapsKeysAsTheyAre) {
    const mg::InputMap content = contentMap();
    const mg::InputMap map = KeyBindings{}.applyTo(content);
    EXPECT_EQ(asSet(content.buttons.at("Fire").keys), asSet(map.buttons.at("Fire").keys));
    EXPECT_EQ(asSet(content.buttons.at("PauseGame").keys), asSet(map.buttons.at("PauseGame").keys));
    EXPECT_EQ(content.buttons.at("SelectButton").keys, map.buttons.at("SelectButton").keys);
    EXPECT_EQ(asSet(content.axes.at("Horizontal").negative), asSet(map.axes.at("Horizontal").negative));
    // Actions the content has no button for get one, so their keys work in any content.
    EXPECT_EQ(std::vector<Key>{Key::Tab}, map.buttons.at("Overview").keys);
    EXPECT_EQ(std::vector<Key>{Key::F11}, map.buttons.at("Fullscreen").keys);
}

TEST(KeyBindings, BoundKeysReplaceTheDefaultsAndLeaveTheOtherSourcesAlone) {
    KeyBindings keys;
    ASSERT_TRUE(keys.bind(action("AimLeft"), Key::J));
    ASSERT_TRUE(keys.bind(action("PauseGame"), Key::K));
    // This bind works only because AimLeft was given J first; in the other order A would still be
    // taken and the bind refused.
    ASSERT_TRUE(keys.bind(action("Fire"), Key::A));  // A used to aim left as well
    const mg::InputMap map = keys.applyTo(contentMap());

    EXPECT_EQ(std::vector<Key>{Key::J}, map.axes.at("Horizontal").negative);
    EXPECT_EQ("leftx", map.axes.at("Horizontal").pad);
    // P was the bindable key and gives way to K, while Escape cannot be bound and so is kept from
    // the content map.
    EXPECT_EQ(asSet({Key::K, Key::Escape}), asSet(map.buttons.at("PauseGame").keys)) << "Escape stays";
    EXPECT_EQ(std::vector<std::string>{"start"}, map.buttons.at("PauseGame").padButtons);
    EXPECT_EQ(std::vector<Key>{Key::A}, map.buttons.at("Fire").keys);
    EXPECT_EQ((std::vector<Key>{Key::Return, Key::Space}), map.buttons.at("SelectButton").keys)
        << "the menus' keys are not the player's to bind";
}

TEST(KeyBindings, TheInputStateReadsThroughThePlayersKeys) {
    mg::InputState input;
    input.setMap(contentMap());
    KeyBindings keys;
    ASSERT_TRUE(keys.bind(action("Fire"), Key::F));
    // The bindings come after the map here and before a new map at the end of the test; both
    // orders have to give F for Fire.
    input.setBindings(keys);

    input.beginFrame(0.1);
    input.keyEvent(Key::Space, true);
    EXPECT_FALSE(input.buttonDown("Fire")) << "Space no longer shoots";
    EXPECT_TRUE(input.buttonDown("SelectButton"));
    input.keyEvent(Key::F, true);
    EXPECT_TRUE(input.buttonDown("Fire"));

    input.setMap(contentMap());  // a new content map keeps the player's keys
    EXPECT_EQ(std::vector<Key>{Key::F}, input.map().buttons.at("Fire").keys);
    EXPECT_EQ(keys, input.bindings());
}

TEST(KeyBindings, KeyTextsNameTheBoundKeysAsThePlayerReadsThem) {
    KeyBindings keys;
    // Two keys are joined by a slash, and keys that read the same are written once, so FineAim
    // does not give Shift/Shift.
    EXPECT_EQ("\u2190/A", keys.keysText(action("AimLeft")));
    EXPECT_EQ("Shift", keys.keysText(action("FineAim"))) << "either Shift reads once";
    // A name in braces is replaced by the keys of that action; a name that is no action and a
    // brace that is never closed stay as written.
    EXPECT_EQ("Hold Space, H: hint {Nothing} {", keys.fill("Hold {Fire}, {Hint}: hint {Nothing} {"));
    ASSERT_TRUE(keys.bind(action("Fire"), Key::LeftCtrl));
    EXPECT_EQ("Hold Ctrl to shoot", keys.fill("Hold {Fire} to shoot"));
    EXPECT_EQ("", keys.fill(""));
}

}  // namespace
