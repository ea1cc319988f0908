// Where the player's own game controller mappings are looked for: the XDG config folder (a
// relative XDG_CONFIG_HOME is ignored), else ~/.config.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/data_dir.h"

namespace {

struct MappingCase {
    const char* name;
    // Here and in home, nullopt unsets the variable for the test.
    std::optional<std::string> xdgConfig;
    std::optional<std::string> home;
    std::string expected;
};

class ControllerMapping : public ::testing::TestWithParam<MappingCase> {};

// The 1 lets setenv replace a value that is already there; no value removes the variable
// altogether, which is not the same as setting it to an empty string.
void set(const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
}

TEST_P(ControllerMapping, FollowsTheXdgRules) {
    const MappingCase& c = GetParam();
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const char* oldHome = std::getenv("HOME");
    // The old values are copied into strings because the pointers from getenv may stop being valid
    // once setenv or unsetenv changes the environment.
    const std::optional<std::string> savedXdg = oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    const std::optional<std::string> savedHome = oldHome ? std::optional<std::string>(oldHome) : std::nullopt;
    set("XDG_CONFIG_HOME", c.xdgConfig);
    set("HOME", c.home);
    // The result is kept and the old environment put back before the check, so later tests find
    // both variables as they were.
    const std::string found = mg::controllerMappingFile();
    set("XDG_CONFIG_HOME", savedXdg);
    set("HOME", savedHome);
    EXPECT_EQ(c.expected, found);
}

INSTANTIATE_TEST_SUITE_P(Table, ControllerMapping,
                         ::testing::Values(MappingCase{"Xdg", "/cfg", "/home/p", "/cfg/minigolf/gamecontrollerdb.txt"},
                                           MappingCase{"RelativeXdgIgnored", "cfg", "/home/p",
                                                       "/home/p/.config/minigolf/gamecontrollerdb.txt"},
                                           MappingCase{"HomeOnly", std::nullopt, "/home/p",
                                                       "/home/p/.config/minigolf/gamecontrollerdb.txt"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
