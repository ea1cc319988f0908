// The round on the score card of the course's last hole: total strokes, total par and the
// difference, and the best round. A round that was played hole by hole from hole 1 is counted
// in the match statistics against par (under par a win, at par a tie, over par a loss) and
// may become the best round and earns the course's awards, unless one of its holes was
// retried or skipped. The bot's rounds earn nothing; neither does a match.
#pragma once

#include <string>

#include "core/component.h"
#include "core/ref.h"
#include "core/translation.h"
#include "core/ui.h"
#include "persistence/pref_keys.h"

class GameScript;

class RoundCard : public mg::Component {
public:
    // Holes of the current round finished in order from hole 1; 0 again when hole 1 starts.
    inline static const std::string ROUND_HOLES_KEY = prefkeys::ROUND_HOLES;
    // Strokes of the best complete round; 0 while there is none.
    inline static const std::string BEST_ROUND_KEY = prefkeys::BEST_ROUND;
    // Where the best round of a course (0 the first) is stored.
    static std::string bestRoundKey(int course);
    // 1 once a hole of the current round was retried or skipped; 0 again when hole 1 starts.
    inline static const std::string ROUND_RETRIED_KEY = prefkeys::ROUND_RETRIED;

    mg::Ref<mg::SceneObject> roundPanel;  // shown on the last hole only
    mg::Ref<mg::UiText> roundGT;
    mg::Ref<mg::UiText> bestGT;
    mg::Ref<mg::UiText> continueLabelGT;  // the continue control's label
    std::string lastHoleLabel = mg::trMark("FINISH");
    // The card's best-round line for a round with a retried or skipped hole.
    std::string retriedRoundSTR = mg::trMark("RETRY OR SKIP: NO BEST ROUND");
    mg::Ref<mg::UiText> awardsGT;  // the awards this round earned, on one line
    std::string awardsLabel = mg::trMark("AWARDS");

    void OnCreate() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void onFinishHole();

    // "+3", "-2" or "E" (even): strokes against par as a golfer writes it.
    static std::string toPar(int strokes, int par);

    // A hole is played again from its tee. In a round that counts the round is marked and
    // steps back to the hole before, so the hole is finished in order once more; hole 1 just
    // starts the round afresh, and a round already ended on its last hole is not counted again.
    static void onRetryHole(int hole, bool lastHole);
    // A hole is skipped; called before it is finished at the stroke limit.
    static void onSkipHole(int hole);
    // The ball went into the water: a clean round is lost.
    static void onWater();

private:
    void endRound(GameScript& game, bool complete);
    void endMatch(GameScript& game, bool complete);
    static std::string roundText(int strokes, int par);
    // Keeps `strokes` as the best round when it beats the stored one; true when it did.
    static bool offerBestRound(int strokes, int course);
    // Judges the round by the course's awards, keeps the ones earned and shows them.
    void giveAwards(const GameScript& game, int strokes, int par);

    mg::Ref<GameScript> m_gameScript;
};
