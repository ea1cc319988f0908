// The score card between holes: the golf term of the hole, its sound, the running total and
// the grid of par and strokes for the 18 holes of the course.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/audio.h"
#include "core/component.h"
#include "core/ref.h"
#include "core/registry.h"
#include "core/translation.h"
#include "core/ui.h"
#include "game/game_script.h"

class ScoreState : public mg::Component {
public:
    static constexpr int GRID_HOLES = GameScript::HOLES_PER_COURSE;

    mg::ClipRef holeInOneAC;
    std::string holeInOneSTR = mg::trMark("Hole in one");
    std::vector<mg::ClipRef> strokeACs;  // par, one over, two over, ...
    // The terms as golfers spell them; "Quintuple Bogey" is eight strokes on a par 3.
    std::vector<std::string> strokeStrings{
        mg::trMark("Par"),          mg::trMark("Bogey"),           mg::trMark("Double Bogey"),
        mg::trMark("Triple Bogey"), mg::trMark("Quadruple Bogey"), mg::trMark("Quintuple Bogey")};
    std::vector<mg::ClipRef> negStrokesAC;  // one under, two under, ...
    std::vector<std::string> negStrokes{mg::trMark("Birdie"), mg::trMark("Eagle"), mg::trMark("Albatross")};
    // A hole given up reads so on any par, whatever it is scored at; its sound is the
    // controller's fail, so the card plays none of its own.
    std::string givenUpSTR = mg::trMark("Given up");
    // After the term when this play beat the hole's stored best.
    std::string newBestSTR = mg::trMark("NEW BEST");
    // A time trial whose clock ran out (it is given up at the stroke limit).
    std::string timesUpSTR = mg::trMark("Time's up");
    // What the card stands over (the HOLE, STROKES and PAR badges): hidden while it shows.
    std::vector<mg::Ref<mg::SceneObject>> hideWithCard;
    // A grid entry of a hole with no stored par: never played.
    std::string notPlayedSTR = "–";
    mg::Ref<mg::UiText> total2GT;
    mg::Ref<mg::SceneObject> totalBackground2;
    mg::Ref<mg::SceneObject> startButtonGO;
    mg::Ref<mg::SceneObject> waitGO;
    mg::Ref<mg::SceneObject> scorePanel;
    mg::Ref<mg::SceneObject> playState;
    mg::Ref<mg::UiText> resultGT;
    mg::Ref<mg::UiText> totalGT;

    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    void onGameOver(bool vic);
    void onEveryoneFinishedHole();
    std::string getTerm(int nomStrokes, int handicap) const;
    // The card's heading: the term, or in a time trial holed out the time ("42.31s"), then
    // "NEW BEST" when it is one.
    std::string resultText(const GameScript& game) const;
    // `result` followed by the words for a new best, in the player's language.
    std::string withNewBest(const std::string& result) const;
    mg::ClipRef getAudioClip() const;
    void showScore();

    // Grid object names: "Hole01gt", "Par01" and the column's heading "Number01" for the
    // course's first hole.
    static std::string strokesTextName(int hole);
    static std::string parTextName(int hole);
    static std::string numberTextName(int hole);

private:
    mg::Ref<GameScript> m_gameScript;
    std::array<mg::Ref<mg::UiText>, GRID_HOLES> scoreGTs;
    std::array<mg::Ref<mg::UiText>, GRID_HOLES> parGTs;
    std::array<mg::Ref<mg::UiText>, GRID_HOLES> numberGTs;
    mg::Ref<mg::AudioSource> m_audioSource;
    float m_tick = 0;  // seconds before another game over is accepted

    void findGridText(std::array<mg::Ref<mg::UiText>, GRID_HOLES>& texts, size_t i, const std::string& name);
};
