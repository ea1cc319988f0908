/*
 * Prints a line for each hole while summing strokes and par, then the total.
 */
#include "app/card_text.h"

namespace mg {

void printCardHoles(std::ostream& out, const std::string& who, const std::vector<CardHole>& holes) {
    int strokes = 0, par = 0;
    for (const CardHole& h : holes) {
        // One reason at most is printed: holed beats game over, which beats out of bounds.
        out << who << ": " << h.scene << "  par " << h.par << "  strokes " << h.strokes
            << (h.holed         ? ""
                : h.gameOver    ? "  (game over)"
                : h.outOfBounds ? "  (out of bounds)"
                                : "  (not holed)")
            << '\n';
        strokes += h.strokes;
        par += h.par;
    }
    // No total without par, as with an empty list.
    if (par > 0) out << who << ": total " << strokes << "  par " << par << '\n';
}

}  // namespace mg
