// Which addresses count as a real web site for the menu's link: the placeholder pages a build
// ships with (kept-for-examples names) and anything that is not a web address do not.
#include <gtest/gtest.h>

#include "shell/website_link.h"

namespace {

struct AddressCase {
    const char* url;
    bool real;
};

class WebsiteAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebsiteAddress, IsRealOnlyForAWebAddressOutsideTheExampleNames) {
    EXPECT_EQ(GetParam().real, WebsiteLink::isRealAddress(GetParam().url)) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WebsiteAddress,
    ::testing::Values(AddressCase{"https://minigolf.example.org/games", false},
                      AddressCase{"https://example.com", false}, AddressCase{"http://EXAMPLE.NET./x", false},
                      AddressCase{"https://golf.test/", false}, AddressCase{"https://localhost:8080/", false},
                      AddressCase{"https://golf.invalid", false}, AddressCase{"https://user@example.org", false},
                      AddressCase{"", false}, AddressCase{"ftp://minigolf.org/", false}, AddressCase{"https://", false},
                      AddressCase{"https://notexample.org/", true}, AddressCase{"https://minigolf.org/", true},
                      AddressCase{"HTTP://games.example.co.uk/page?x=1", true}));

}  // namespace
