#include "app/autoplay_system.h"

namespace mg {

void AutoplaySystem::printCard(std::ostream& out) const {
    int strokes = 0, par = 0;
    for (const auto& h : m_bot.holes()) {
        if (!h.finished) continue;
        out << "autoplay: " << h.scene << "  par " << h.par << "  strokes " << h.strokes
            << (h.holed ? "" : h.outOfBounds ? "  (out of bounds)" : "  (not holed)") << '\n';
        strokes += h.strokes;
        par += h.par;
    }
    if (par > 0) out << "autoplay: total " << strokes << "  par " << par << '\n';
}

}  // namespace mg
