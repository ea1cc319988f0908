#include "game/round_card.h"

#include "core/scene.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "core/translation.h"
#include "events/golf_manager.h"
#include "events/versus.h"
#include "game/game_script.h"
#include "game/leveling.h"
#include "game/time_trial.h"
#include "persistence/awards.h"
#include "persistence/hole_record.h"

namespace {

void setText(const mg::Ref<mg::UiText>& text, const std::string& value) {
    if (mg::UiText* t = text.get()) t->text = value;
}

}  // namespace

std::string RoundCard::toPar(int strokes, int par) {
    const int d = strokes - par;
    if (d == 0) return "E";
    // std::to_string brings the minus sign itself, so only the plus has to be added.
    return (d > 0 ? "+" : "") + std::to_string(d);
}

std::string RoundCard::bestRoundKey(int course) { return ::bestRoundKey(course); }

void RoundCard::OnCreate() {
    // A round starts over at a course's first hole (1, 19 ...), as that hole's stored strokes
    // do: the round so far is the hole before it. A later turn of a match goes on with it.
    const int hole = mg::Scenes::currentIndex();
    if (hole < 1 || GameScript::firstHoleOfCourse(hole) != hole || Versus::continuesHole(hole)) return;
    mg::Prefs::setInt(ROUND_HOLES_KEY, hole - 1);
    mg::Prefs::setInt(ROUND_RETRIED_KEY, 0);
    mg::Prefs::setInt(prefkeys::ROUND_WATER, 0);
}

void RoundCard::onWater() {
    mg::Prefs::updateInt(prefkeys::ROUND_WATER, 0, [](int balls) -> std::optional<int> { return balls + 1; });
}

void RoundCard::onRetryHole(int hole, bool lastHole) {
    if (hole <= GameScript::firstHoleOfCourse(hole)) return;
    const int played = mg::Prefs::getInt(ROUND_HOLES_KEY, 0);
    if (played == hole && lastHole) {
        // The round ended with this hole and was counted then.
        mg::Prefs::setInt(ROUND_HOLES_KEY, GameScript::firstHoleOfCourse(hole) - 1);
        return;
    }
    if (played != hole - 1 && played != hole) return;
    mg::Prefs::setInt(ROUND_HOLES_KEY, hole - 1);
    mg::Prefs::setInt(ROUND_RETRIED_KEY, 1);
}

void RoundCard::onSkipHole(int hole) {
    if (mg::Prefs::getInt(ROUND_HOLES_KEY, 0) == hole - 1) mg::Prefs::setInt(ROUND_RETRIED_KEY, 1);
}

void RoundCard::OnStart() {
    if (mg::SceneObject* game = scene().findWithTag("Game")) m_gameScript = game->get<GameScript>();
    GameScript* game = m_gameScript.get();
    const bool last = game && game->isLastHole();
    if (mg::SceneObject* panel = roundPanel.get()) panel->setActive(last);
    if (last) setText(continueLabelGT, lastHoleLabel);
    setText(awardsGT, "");
}

void RoundCard::OnEnabled() { GolfManager::onFinishHole.add<&RoundCard::onFinishHole>(this); }

void RoundCard::OnDisabled() { GolfManager::onFinishHole.remove<&RoundCard::onFinishHole>(this); }

void RoundCard::onFinishHole() {
    GameScript* game = m_gameScript.get();
    if (!game) return;
    const int hole = game->getHole();
    // The round goes on only from the hole before this one, as stored now.
    mg::Prefs::updateInt(ROUND_HOLES_KEY, 0, [hole](int played) -> std::optional<int> {
        if (played != hole - 1) return std::nullopt;
        return hole;
    });
    const int played = mg::Prefs::getInt(ROUND_HOLES_KEY, 0);
    if (!game->isLastHole()) return;
    if (!Versus::isMatch()) endRound(*game, played == hole && hole >= 1);
    else if (Versus::lastTurn()) endMatch(*game, played == hole && hole >= 1);
}

std::string RoundCard::roundText(int strokes, int par) {
    // TRANSLATORS: {toPar} is the round against par: "E", "+4", "-2".
    return mg::trf("ROUND  {strokes} strokes, par {par}  ({toPar})",
                   {{"strokes", strokes}, {"par", par}, {"toPar", toPar(strokes, par)}});
}

// The first seat's round against the others: a person's game is counted (won, tied or lost
// against the best of the others) and may be the best round; a bot's counts for nobody.
void RoundCard::endMatch(GameScript& game, bool complete) {
    const int strokes = Versus::total(0);
    const bool person = !Versus::seats().front().bot();
    const bool retried = complete && mg::Prefs::getInt(ROUND_RETRIED_KEY, 0) != 0;
    std::string result;
    bool newBest = false;
    if (complete && person) {
        result = LevelingManager::setResults(strokes);
        if (!retried) newBest = offerBestRound(strokes, game.getCourseIndex());
    } else {
        result = LevelingManager::resultText(LevelingManager::resultOf(strokes, GolfManager::getOtherScore(0)));
    }
    const std::string bot = Versus::shownName(0);
    // TRANSLATORS: a bot's match result: its seat's name, then "You Won!" or the like.
    const std::string who = person ? result : mg::trf("{name}: {result}", {{"name", bot}, {"result", result}});
    setText(bestGT, newBest ? mg::trf("{result}  NEW BEST ROUND!", {{"result", who}}) : who);
}

bool RoundCard::offerBestRound(int strokes, int course) {
    // Against the stored best: another game may have set a better one meanwhile.
    return mg::Prefs::updateInt(bestRoundKey(course), 0,
                                [strokes](int best) -> std::optional<int> {
                                    if (best != 0 && strokes >= best) return std::nullopt;
                                    return strokes;
                                })
        .has_value();
}

void RoundCard::endRound(GameScript& game, bool complete) {
    const int strokes = game.getTotalScore();
    const int par = game.getTotalPar();
    bool newBest = false;
    const bool retried = complete && mg::Prefs::getInt(ROUND_RETRIED_KEY, 0) != 0;
    if (complete) {
        using Stats = LevelingStats::Stats;
        const Stats result = strokes < par    ? Stats::TOTAL_WINS
                             : strokes == par ? Stats::TOTAL_TIES
                                              : Stats::TOTAL_LOSES;
        LevelingManager::increaseGamesPlayed(LevelingStats::statName(result));
        // Against the stored best: another game may have set a better one meanwhile. A round
        // with a retried or skipped hole is no best round.
        // A time trial's round is played for the clock: its strokes are no best round and earn
        // no awards.
        const TimeTrial* trial = game.object().get<TimeTrial>();
        if (!retried && !HoleRecord::botPlaying && !(trial && trial->isOn())) {
            newBest = offerBestRound(strokes, game.getCourseIndex());
            giveAwards(game, strokes, par);
        }
    }
    const int best = mg::Prefs::getInt(bestRoundKey(game.getCourseIndex()), 0);
    setText(roundGT, roundText(strokes, par));
    if (newBest) setText(bestGT, mg::tr("NEW BEST ROUND!"));
    else if (retried) setText(bestGT, retriedRoundSTR);
    else if (best > 0) setText(bestGT, mg::trf("BEST ROUND  {strokes}", {{"strokes", best}}));
    else setText(bestGT, "");
}

void RoundCard::giveAwards(const GameScript& game, int strokes, int par) {
    Awards::Round round{game.getCourseIndex(), strokes - par, 0, mg::Prefs::getInt(prefkeys::ROUND_WATER, 0)};
    for (int h = GameScript::firstHoleOfCourse(game.getHole()); h <= game.getHole(); ++h)
        if (GameScript::getTotalScoreAtHole(h) == 1) ++round.holesInOne;
    const std::vector<AchivementEx*> found = scene().findObjectsOfType<AchivementEx>(true);
    const std::vector<const AchivementEx*> records(found.begin(), found.end());
    const std::vector<const AchivementEx*> won = Awards::earned(records, round);
    Awards::store(records, won, round.course);
    if (won.empty()) return;
    const std::string label = mg::tr(awardsLabel);
    // TRANSLATORS: the round card's awards line: "AWARDS" and the titles won, joined by dots.
    setText(awardsGT, mg::trf("{label}  {titles}", {{"label", label}, {"titles", Awards::titles(won)}}));
}
