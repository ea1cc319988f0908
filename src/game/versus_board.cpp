/*
 * Fills a match's turn badge, ball colour and standings from Versus and GameScript. OnStart
 * decides once whether this is a match and sets the name and colours; OnFrame then rebuilds the
 * strokes and standings, and returns at once when the player is alone.
 */
#include "game/versus_board.h"

#include "core/render.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "core/translation.h"
#include "events/versus.h"
#include "game/game_script.h"

namespace {

void setText(const mg::Ref<mg::UiText>& text, const std::string& value) {
    if (mg::UiText* t = text.get(); t && t->text != value) t->text = value;
}

void setActive(const mg::Ref<mg::SceneObject>& object, bool active) {
    if (mg::SceneObject* o = object.get()) o->setActive(active);
}

}  // namespace

void VersusBoard::OnStart() {
    // Read once, like the turn's name and colour below: a later change of turn is not picked up
    // until the component starts again.
    m_match = Versus::isMatch();
    setActive(turnBadge, m_match);
    setActive(standingsPanel, m_match);
    if (!m_match) return;
    if (mg::SceneObject* game = scene().findWithTag("Game")) m_game = game->get<GameScript>();
    colourBall();
    if (mg::UiText* t = turnGT.get()) {
        t->text = Versus::shownName(Versus::turn());
        t->color = Versus::colour(Versus::turn());
    }
}

void VersusBoard::colourBall() {
    mg::SceneObject* ball = scene().findWithTag("Player");
    mg::SceneObject* mesh = ball ? ball->findChild("Mesh") : nullptr;
    // A missing ball, mesh child or renderer leaves the colour unchanged.
    if (auto* renderer = mesh ? mesh->get<mg::MeshRenderer>() : nullptr)
        renderer->material().color = Versus::colour(Versus::turn());
}

void VersusBoard::OnFrame() {
    if (!m_match) return;
    // The round card shows its own panel on the last hole; in a match these lines stand for it.
    for (const mg::Ref<mg::SceneObject>& o : hideInMatch) setActive(o, false);
    const GameScript* game = m_game.get();
    if (!game) return;
    setText(turnStrokesGT, mg::trf("STROKES {strokes}", {{"strokes", game->getNomStrokes()}}));
    // Finishing the last hole is not enough: the last player must have finished it too, or the
    // ranking would appear while others still have to play.
    const bool over = game->isLastHole() && game->hasFinishedHole() && Versus::lastTurn();
    std::string lines = standingsText(game->getHole(), over);
    if (const mg::UiText* result = resultGT.get(); over && result && !result->text.empty())
        lines += "\n" + result->text;
    setText(standingsGT, lines);
}

std::string VersusBoard::standingsText(int hole, bool roundOver) const {
    std::string text;
    int rank = 0;
    const bool everyonePlayed = Versus::lastTurn() && m_game && m_game->hasFinishedHole();
    for (int seat : Versus::standings(everyonePlayed ? 0 : hole)) {
        // Two a line: the second after a wide gap, the next line for the third.
        if (rank > 0) text += rank % 2 == 0 ? "\n" : "          ";
        ++rank;
        // Seats play in ascending order. With turn 1, seat 0 has played, seat 1 counts once the
        // hole is finished, and seat 2 shows notPlayedSTR.
        const bool played = seat < Versus::turn() || (seat == Versus::turn() && m_game && m_game->hasFinishedHole());
        std::string line = roundOver ? std::to_string(rank) + ". " : std::string();
        line += Versus::shownName(seat) + "  ";
        const std::string strokes = played ? std::to_string(Versus::strokes(seat, hole)) : notPlayedSTR;
        if (!roundOver) line += mg::trf("HOLE {strokes}", {{"strokes", strokes}}) + "  ";
        line += mg::trf("TOTAL {strokes}", {{"strokes", Versus::total(seat)}});
        text += line;
    }
    return text;
}
