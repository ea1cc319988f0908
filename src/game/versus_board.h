// What a match shows on the hole: whose turn it is (name, colour, strokes) beside the top bar,
// the ball in that player's colour, and on the card every player's strokes on the hole and
// their totals, leader first (on the course's last hole, the round's ranking). Alone, it
// shows nothing and leaves the ball as it is.
#pragma once

#include <string>
#include <vector>

#include "core/component.h"
#include "core/ref.h"
#include "core/ui.h"

class GameScript;

class VersusBoard : public mg::Component {
public:
    mg::Ref<mg::SceneObject> turnBadge;  // shown in a match only
    mg::Ref<mg::UiText> turnGT;
    mg::Ref<mg::UiText> turnStrokesGT;
    mg::Ref<mg::SceneObject> standingsPanel;  // on the card, shown in a match only
    mg::Ref<mg::UiText> standingsGT;
    // What the players' lines stand in for in a match (the round's one-player lines), and the
    // round's result, written there and shown as the lines' last.
    std::vector<mg::Ref<mg::SceneObject>> hideInMatch;
    mg::Ref<mg::UiText> resultGT;
    std::string notPlayedSTR = "–";

    void OnStart() override;
    void OnFrame() override;

    // The card's lines: two players a line, leader first, "Ann  HOLE 4  TOTAL 23"; a player yet
    // to play the hole reads notPlayedSTR there. On the last hole once all have played, the
    // ranking ("1. Ann  TOTAL 54").
    std::string standingsText(int hole, bool roundOver) const;

private:
    void colourBall();

    mg::Ref<GameScript> m_game;
    bool m_match = false;
};
