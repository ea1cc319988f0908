// The bots of a match in the frame: the bot of the seat whose turn it is feeds its presses
// where a device would, as `--autoplay` does; the other seats' bots wait for their turns. It
// also tells the records whether a bot is playing, so progress counts only the people's play.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "bot/autoplay.h"
#include "events/versus.h"
#include "platform/runtime/runtime.h"

namespace mg {

class VersusSystem final : public FrameSystem {
public:
    // The line-up is Versus's, and may change between rounds (the players panel): the bots
    // are made again for the new one. Each bot seat draws its misses from the seed and its seat.
    VersusSystem(uint64_t seed, bool playsMenus);
    ~VersusSystem() override;
    void pollInput(InputState& input) override;

    // Every seat has played the last hole, or a lone bot's course is over.
    bool roundOver() const;
    // Each hole's strokes per player and the totals, as the bots' card is printed.
    void printCard(std::ostream& out) const;

private:
    void seatBots();

    uint64_t m_seed;
    bool m_playsMenus;
    std::vector<Versus::Seat> m_seats;                      // the line-up the bots were made for
    std::vector<std::unique_ptr<bot::AutoplayBot>> m_bots;  // none for a person's seat
    int m_lastTurn = 0;
};

}  // namespace mg
