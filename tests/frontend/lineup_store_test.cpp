// The line-up kept in the store: what is saved reads back the same, long and non-ASCII names
// included; what a hand-edited store holds that cannot be a line-up reads as the defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_components.h"
#include "core/services.h"
#include "frontend/lineup_store.h"
#include "support/world.h"

namespace {

using H = Versus::Hands;

class LineupStore : public ::testing::Test, protected mgtest::World {
protected:
    LineupStore() {
        mg::registerGameComponents(registry);
        content.write("project.json", "{}");
        oneScene(R"({"objects": []})", "empty");
        start(0);
    }
};

TEST_F(LineupStore, NothingStoredIsOnePersonAlone) {
    EXPECT_EQ((std::vector<Versus::Seat>{{"Player 1", H::Person}}), Tarn::loadLineup());
}

TEST_F(LineupStore, ReadsBackWhatWasSaved) {
    // Sixteen two-byte characters: 32 bytes, eight keys; a name of a multiple of four bytes
    // ends with the keys, a shorter one with a 0 byte.
    std::string zoes;
    for (int i = 0; i < 16; ++i) zoes += "ë";
    const std::vector<Versus::Seat> seats{{"Ann", H::Person},
                                          {"Hard bot", H::Hard},
                                          {zoes, H::Person},
                                          {"Bo b", H::Person}};
    Tarn::saveLineup(seats);
    EXPECT_EQ(seats, Tarn::loadLineup());
    // A shorter line-up later leaves the old seats' keys behind, unread.
    Tarn::saveLineup({{"Cy", H::Person}, {"Easy bot", H::Easy}});
    EXPECT_EQ((std::vector<Versus::Seat>{{"Cy", H::Person}, {"Easy bot", H::Easy}}), Tarn::loadLineup());
}

TEST_F(LineupStore, AHandEditedStoreReadsAsTheDefaults) {
    mg::Prefs::setInt("VersusSeats", 9);                  // more seats than there are
    mg::Prefs::setInt("VersusHands1", 7);                 // no such hands
    mg::Prefs::setInt("VersusName0", 'A' | (0x07 << 8));  // a control character
    const std::vector<Versus::Seat> seats = Tarn::loadLineup();
    ASSERT_EQ(4u, seats.size());
    EXPECT_EQ("Player 1", seats[0].name);
    EXPECT_EQ(H::Person, seats[1].hands);
    EXPECT_EQ("Player 4", seats[3].name);
}

}  // namespace
