#include "app/autoplay_system.h"

#include "app/card_text.h"

namespace mg {

void AutoplaySystem::printCard(std::ostream& out) const {
    // Rounds before the last one in a line each; the last hole by hole.
    int round = 0;
    for (const auto& r : m_bot.pastRounds())
        out << "autoplay: round " << ++round << "  holes " << r.holes << "  strokes " << r.strokes << "  par " << r.par
            << '\n';
    std::vector<CardHole> card;
    for (const auto& h : m_bot.holes())
        if (h.finished || h.gameOver) card.push_back({h.scene, h.par, h.strokes, h.holed, h.gameOver, h.outOfBounds});
    printCardHoles(out, "autoplay", card);
}

}  // namespace mg
