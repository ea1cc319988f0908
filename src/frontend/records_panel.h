// The records panel of the main menu: the games counted, the best round against the course's
// par, and each hole's best strokes beside its par and its best time trial. Read afresh each
// time the panel opens.
#pragma once

#include <string>

#include "core/component.h"
#include "core/ref.h"
#include "core/ui.h"

namespace Tarn {

class RecordsPanel : public mg::Component {
public:
    mg::Ref<mg::UiText> gamesText;
    mg::Ref<mg::UiText> bestRoundText;
    mg::Ref<mg::UiText> holesText;  // the grid, in a fixed-width font
    std::string noRoundLine = "no round yet";
    int holesPerCourse = 18;

    void OnEnabled() override;
    void refresh();

    // "GAMES 12   WINS 3   TIES 2   LOSSES 7".
    static std::string gamesLine();
    // "BEST ROUND 58 (par 54, +4)", or `noRound` while there is none.
    static std::string bestRoundLine(int holes, const std::string& noRound);
    // Rows of HOLE, PAR, BEST (strokes) and TIME (the time trial's, in seconds), nine holes
    // to a block; "–" where there is nothing yet.
    static std::string holesGrid(int holes);
};

}  // namespace Tarn
