// The autoplay bot in the frame: it feeds its presses where a device would, after the frame's
// device events and before any component runs.
#pragma once

#include <cstdint>
#include <ostream>

#include "bot/autoplay.h"
#include "persistence/hole_record.h"
#include "platform/runtime/runtime.h"

namespace mg {

class AutoplaySystem final : public FrameSystem {
public:
    // While the bot plays, its holes and rounds are no player's records.
    explicit AutoplaySystem(uint64_t seed, bot::Level level = bot::Level::Hard) : m_bot(seed, level) {
        HoleRecord::botPlaying = true;
    }
    ~AutoplaySystem() override { HoleRecord::botPlaying = false; }
    void pollInput(InputState& input) override { m_bot.feed(input); }
    const bot::AutoplayBot& bot() const { return m_bot; }
    bot::AutoplayBot& bot() { return m_bot; }

    // Each hole's result and the course's total, one line a hole (earlier rounds in sum).
    void printCard(std::ostream& out) const;

private:
    bot::AutoplayBot m_bot;
};

}  // namespace mg
