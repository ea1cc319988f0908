#include "game/score_state.h"

#include <cstdio>

#include "core/scene.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "core/translation.h"
#include "events/base_game_manager.h"
#include "events/golf_manager.h"
#include "events/versus.h"
#include "frontend/tarn_constants.h"
#include "game/time_trial.h"
#include "persistence/hole_record.h"

namespace {

std::string twoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// Written only when it differs: the card refreshes every frame and mostly shows the same.
void setText(const mg::Ref<mg::UiText>& text, const std::string& value) {
    if (mg::UiText* t = text.get(); t && t->text != value) t->text = value;
}

// The entry of a term or clip list for strokes − par: the over-par list from par upwards,
// the under-par list from one under downwards.
template <class T>
const T* termEntry(int handicap, const std::vector<T>& over, const std::vector<T>& under) {
    if (handicap >= 0 && static_cast<size_t>(handicap) < over.size()) return &over[static_cast<size_t>(handicap)];
    if (handicap < 0 && static_cast<size_t>(-handicap - 1) < under.size())
        return &under[static_cast<size_t>(-handicap - 1)];
    return nullptr;
}

}  // namespace

std::string ScoreState::strokesTextName(int hole) { return "Hole" + twoDigits(hole) + "gt"; }

std::string ScoreState::parTextName(int hole) { return "Par" + twoDigits(hole); }

std::string ScoreState::numberTextName(int hole) { return "Number" + twoDigits(hole); }

// The grid texts by name; an entry found once is kept while its object lives, since the card
// refreshes every frame and the names never change.
void ScoreState::findGridText(std::array<mg::Ref<mg::UiText>, GRID_HOLES>& texts, size_t i, const std::string& name) {
    if (!texts[i])
        if (mg::SceneObject* o = scene().find(name, true)) texts[i] = o->get<mg::UiText>();
}

void ScoreState::OnStart() {
    m_audioSource = object().get<mg::AudioSource>();
    if (mg::SceneObject* multiplayer = scene().find("D_Multiplayer", true)) multiplayer->destroy();
    // The second total is the other player's, so it shows in a game of two.
    const bool two = Versus::seats().size() == 2;
    if (mg::UiText* t = total2GT.get()) t->object().setActive(two);
    if (mg::SceneObject* o = totalBackground2.get()) o->setActive(two);
    if (mg::SceneObject* game = scene().findWithTag("Game")) m_gameScript = game->get<GameScript>();
}

void ScoreState::OnEnabled() {
    GolfManager::onEveryoneFinishedHole.add<&ScoreState::onEveryoneFinishedHole>(this);
    BaseGameManager::onGameOver.add<&ScoreState::onGameOver>(this);
}

void ScoreState::OnDisabled() {
    GolfManager::onEveryoneFinishedHole.remove<&ScoreState::onEveryoneFinishedHole>(this);
    BaseGameManager::onGameOver.remove<&ScoreState::onGameOver>(this);
}

void ScoreState::OnFrame() {
    m_tick -= mg::Clock::delta();
    // The card panel stays hidden until the hole ends, so its texts are looked up hidden too.
    static const auto names = [] {
        std::array<std::array<std::string, 3>, GRID_HOLES> n;
        for (int h = 1; h <= GRID_HOLES; ++h)
            n[static_cast<size_t>(h - 1)] = {strokesTextName(h), parTextName(h), numberTextName(h)};
        return n;
    }();
    for (size_t i = 0; i < names.size(); ++i) {
        findGridText(scoreGTs, i, names[i][0]);
        findGridText(parGTs, i, names[i][1]);
        findGridText(numberGTs, i, names[i][2]);
    }
    GameScript* game = m_gameScript.get();
    if (!game) {
        for (size_t i = 0; i < GRID_HOLES; ++i) {
            setText(scoreGTs[i], "");
            setText(parGTs[i], "");
        }
        return;
    }
    // In a match the card is the player's whose turn it is; alone, the stored round's.
    const int player = Versus::turn();
    const int total = Versus::isMatch() ? Versus::total(player) : game->getTotalScore();
    if (total2GT) setText(total2GT, std::to_string(GolfManager::getOtherScore(player)));
    setText(totalGT, std::to_string(total));
    setText(resultGT, resultText(*game));
    showScore();
}

void ScoreState::onGameOver(bool) {
    if (m_tick >= 0) return;
    Tarn::Constants::fadeInFadeOut(nullptr, playState.get());
    if (mg::SceneObject* panel = scorePanel.get()) panel->setActive(true);
    for (const mg::Ref<mg::SceneObject>& covered : hideWithCard)
        if (mg::SceneObject* o = covered.get()) o->setActive(false);
    if (mg::AudioSource* source = m_audioSource.get()) {
        const mg::ClipRef clip = getAudioClip();
        if (!clip.empty()) source->playOneShot(clip);
    }
    m_tick = 1;
}

void ScoreState::onEveryoneFinishedHole() {
    if (mg::SceneObject* o = waitGO.get()) o->setActive(false);
    if (mg::SceneObject* o = startButtonGO.get()) o->setActive(true);
}

std::string ScoreState::resultText(const GameScript& game) const {
    const int strokes = game.getNomStrokes();
    // The card's terms are looked up here, as they are shown, so a scene may set them in English.
    std::string term = game.hasGivenUp() ? mg::tr(givenUpSTR) : getTerm(strokes, strokes - game.getPar());
    const TimeTrial* trial = game.object().get<TimeTrial>();
    if (!trial || !trial->isOn()) return game.isNewBest() ? withNewBest(term) : term;
    if (trial->timedOut()) return mg::tr(timesUpSTR);
    // Against the clock the time is the score: it stands in for the term (both would not fit).
    if (trial->timeTaken() <= 0) return term;
    // TRANSLATORS: a hole's time on the card, {seconds} as "12.3".
    const std::string time = mg::trf("{seconds}s", {{"seconds", HoleRecord::timeText(trial->timeTaken())}});
    return trial->isNewBest() ? withNewBest(time) : time;
}

std::string ScoreState::withNewBest(const std::string& result) const {
    // TRANSLATORS: the card's result ("Birdie", "12.3s") and the words for a new best ("NEW BEST").
    return mg::trf("{result}  {newBest}", {{"result", result}, {"newBest", mg::tr(newBestSTR)}});
}

std::string ScoreState::getTerm(int nomStrokes, int handicap) const {
    if (nomStrokes == 1) return mg::tr(holeInOneSTR);
    const std::string* term = termEntry(handicap, strokeStrings, negStrokes);
    return term ? mg::tr(*term) : std::string();
}

mg::ClipRef ScoreState::getAudioClip() const {
    const GameScript* game = m_gameScript.get();
    if (!game) return {};
    if (game->hasGivenUp()) return {};
    const int strokes = game->getNomStrokes();
    if (strokes == 1) return holeInOneAC;
    const mg::ClipRef* clip = termEntry(strokes - game->getPar(), strokeACs, negStrokesAC);
    return clip ? *clip : mg::ClipRef{};
}

void ScoreState::showScore() {
    const GameScript* game = m_gameScript.get();
    if (!game) return;
    const int hole = game->getHoleNomUsingCourse();
    // The card is the course's: its columns are the holes of the course this one is in.
    const int first = GameScript::firstHoleOfCourse(hole);
    // Holes after this one stay empty; earlier ones never played (a round begun from the
    // level select) say so rather than read as a hole of par 0 in no strokes.
    for (int h = 1; h <= GRID_HOLES; ++h) {
        const size_t i = static_cast<size_t>(h - 1);
        const int n = first + h - 1;
        std::string parText, strokesText;
        if (n <= hole) {
            const int holePar = GameScript::getParForHole(n);
            parText = holePar > 0 ? std::to_string(holePar) : notPlayedSTR;
            const int played =
                Versus::isMatch() ? Versus::strokes(Versus::turn(), n) : GameScript::getTotalScoreAtHole(n);
            strokesText = holePar > 0 ? std::to_string(played) : notPlayedSTR;
        }
        // The headings are the course's own hole numbers: 19 to 36 on the second course.
        setText(numberGTs[i], std::to_string(n));
        setText(parGTs[i], parText);
        setText(scoreGTs[i], strokesText);
    }
}
