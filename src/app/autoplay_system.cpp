/*
 * Prints the bot's score card from the rounds and holes the bot has recorded.
 */
#include "app/autoplay_system.h"

namespace mg {

void AutoplaySystem::printCard(std::ostream& out) const {
    // Rounds before the last one in a line each; the last hole by hole.
    int round = 0;
    for (const auto& r : m_bot.pastRounds())
        out << "autoplay: round " << ++round << "  holes " << r.holes << "  strokes " << r.strokes << "  par " << r.par
            << '\n';
    int strokes = 0, par = 0;
    for (const auto& h : m_bot.holes()) {
        // A hole still in play is left out of the lines and of the total.
        if (!h.finished && !h.gameOver) continue;
        out << "autoplay: " << h.scene << "  par " << h.par << "  strokes " << h.strokes
            << (h.holed         ? ""
                : h.gameOver    ? "  (game over)"
                : h.outOfBounds ? "  (out of bounds)"
                                : "  (not holed)")
            << '\n';
        strokes += h.strokes;
        par += h.par;
    }
    // With no hole listed par stays 0, and the total line is left out.
    if (par > 0) out << "autoplay: total " << strokes << "  par " << par << '\n';
}

}  // namespace mg
