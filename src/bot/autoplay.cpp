#include "bot/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <span>

#include "ball/ball_script.h"
#include "ball/shot_simulator.h"
#include "ball/vj_handler.h"
#include "bot/shot_chooser.h"
#include "core/physics.h"
#include "core/scene.h"
#include "core/services.h"
#include "core/ui.h"
#include "events/game_config.h"
#include "game/game_script.h"
#include "persistence/pref_keys.h"

namespace bot {

namespace {

constexpr int SETTLE_FRAMES = 6;
constexpr float FRAME = 1.0f / 60.0f;
constexpr const char* FIRE_BUTTON = "HUD/PlayPanel/FireButton";
constexpr float YAW_TOLERANCE = 0.02f;  // degrees

// The panels' buttons the bot presses, in the order it looks at them.
constexpr const char* CONTINUE_BUTTON = "HUD/ScorePanel/ContinueButton";
constexpr const char* GAME_OVER_BUTTON = "HUD/GameOverPanel/MainMenuButton";
const char* const PANEL_BUTTONS[] = {CONTINUE_BUTTON, "HUD/SaveMePanel/NoButton", "HUD/IntroPanel/StartButton",
                                     GAME_OVER_BUTTON};
// A seat beside people presses only what belongs to its own turn.
const char* const SEAT_BUTTONS[] = {"HUD/SaveMePanel/NoButton", "HUD/IntroPanel/StartButton"};
// On the menu, the way a player starts a round: the consent asked on a first start, then the
// first hole of the level select, else START on the players panel before it, else PLAY.
const char* const MENU_BUTTONS[] = {"Menu/ConsentPanel/YesButton", "Menu/LevelSelectPanel/Page1/Level1",
                                    "Menu/PlayersPanel/StartButton", "Menu/MainPanel/PlayButton"};

// A hole neither finished nor lost is left out. Three holes of 3 strokes (par 3, finished), 7 (par
// 4, lost) and 2 (left midway) sum to 2 holes, 10 strokes, par 7.
bot::AutoplayBot::RoundRecord sum(const std::vector<bot::AutoplayBot::HoleRecord>& holes) {
    bot::AutoplayBot::RoundRecord r;
    for (const auto& h : holes) {
        if (!h.finished && !h.gameOver) continue;
        ++r.holes;
        r.strokes += h.strokes;
        r.par += h.par;
    }
    return r;
}

// Brings an angle into (-180, 180], so a turn goes the short way round: from heading -170 to 170
// the difference 340 becomes -20.
float wrap(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees <= -180) degrees += 360;
    return degrees;
}

// An object counts as within itself, and a null object is within nothing, so a point with no UI
// under it fails the test.
bool within(const mg::SceneObject* o, const mg::SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The centre of a button that a click would reach now: shown, interactable, on top.
template <class T>
const T* liveComponent(const mg::SceneObject& o) {
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<const T*>(c.get()); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

// Whether a group on the way up to the button's canvas lets the pointer through (a panel
// faded out): then no pointer lands on the button, whatever lies over it, and the look
// through the whole screen is spared on every frame of a hole.
bool letsPointerThrough(const mg::SceneObject& button) {
    bool through = false, below = false;
    for (const mg::SceneObject* o = &button; o; o = o->parent()) {
        if (const auto* group = liveComponent<mg::UiGroup>(*o); group && !group->blocksPointer) below = true;
        // The outermost canvas is the one laid out: groups above it do not count.
        if (liveComponent<mg::UiCanvas>(*o)) through = below;
    }
    return through;
}

std::optional<mg::Vec2> clickable(mg::Scene& scene, const char* path) {
    mg::SceneObject* o = scene.find(path);
    if (!o || !o->activeInHierarchy()) return std::nullopt;
    const auto* button = o->get<mg::UiButton>();
    const auto* rect = o->get<mg::UiRect>();
    if (!button || !rect || !button->interactable || letsPointerThrough(*o)) return std::nullopt;
    const mg::ScreenRect r = rect->screenRect();
    const mg::Vec2 centre(r.x + r.width / 2, r.y + r.height / 2);
    if (!within(mg::Ui::objectAt(centre), o)) return std::nullopt;
    return centre;
}

}  // namespace

bool AutoplayBot::touchScreen() const { return mg::App::platform() != mg::RunPlatform::Desktop; }

void AutoplayBot::pointerDown(mg::Vec2 p, mg::InputState& input) {
    m_pointer = p;
    m_pointerHeld = true;
    if (touchScreen()) {
        input.touchEvent(0, p, mg::TouchPhase::Began);
    } else {
        // The move comes before the press, so that the button goes down at the new place and not
        // at the old one.
        input.mouseMoveEvent(p);
        input.mouseButtonEvent(0, true);
    }
}

void AutoplayBot::pointerMove(mg::Vec2 p, mg::InputState& input) {
    if (p == m_pointer) return;
    m_pointer = p;
    if (touchScreen()) input.touchEvent(0, p, mg::TouchPhase::Moved);
    else input.mouseMoveEvent(p);
}

void AutoplayBot::pointerUp(mg::InputState& input) {
    // Without a held pointer this does nothing, so callers may release without asking first and no
    // stray end event is sent.
    if (!m_pointerHeld) return;
    m_pointerHeld = false;
    if (touchScreen()) input.touchEvent(0, m_pointer, mg::TouchPhase::Ended);
    else input.mouseButtonEvent(0, false);
}

void AutoplayBot::feed(mg::InputState& input) {
    mg::Scene* scene = mg::Scenes::current();
    if (!scene) return;
    if (m_releaseNext) {
        m_releaseNext = false;
        pointerUp(input);
        return;
    }
    BallScript* ball = scene->findObjectOfType<BallScript>();
    // The ball of the hole left is gone with its scene, so a scene without one (the menu after
    // a course's last hole) is told apart from the hole by what was played last.
    if (ball != m_ball.get() || (!ball && m_onHole)) {
        // A new scene: whatever was held belongs to the old one.
        if (m_firePressed && !touchScreen()) input.mouseButtonEvent(1, false);
        m_firePressed = false;
        pointerUp(input);
        m_phase = Phase::Idle;
        if (!ball && !m_holes.empty() && m_holes.back().finished) courseOver();
        if (ball) {
            // A hole after the course was over begins the next round.
            if (m_courseFinished) {
                m_pastRounds.push_back(sum(m_holes));
                m_holes.clear();
            }
            newHole(*scene);
            m_courseFinished = false;
        }
        m_ball = ball;
        m_onHole = ball != nullptr;
    }
    if (ball) countWater(*ball);
    if (ball && (ball->hasWon() || ball->isGameOver)) finishRecord(*scene, *ball);
    if (clickPanels(*scene, input, !ball && m_playsMenus)) return;
    if (ball) playBall(*scene, *ball, input);
}

void AutoplayBot::letGo(mg::InputState& input) {
    if (m_firePressed && !touchScreen()) input.mouseButtonEvent(1, false);
    m_firePressed = false;
    m_releaseNext = false;
    pointerUp(input);
    m_phase = Phase::Idle;
}

void AutoplayBot::courseOver() {
    if (m_courseFinished) return;
    m_courseFinished = true;
    const RoundRecord r = sum(m_holes);
    mg::DebugLog::info("Autoplay: round " + std::to_string(m_pastRounds.size() + 1) +
                       " over: " + std::to_string(r.holes) + " holes, " + std::to_string(r.strokes) + " strokes, par " +
                       std::to_string(r.par));
}

void AutoplayBot::newHole(mg::Scene& scene) {
    HoleRecord r;
    r.buildIndex = scene.index();
    r.scene = scene.name();
    if (const auto* par = scene.findObjectOfType<ParScript>()) r.par = par->par;
    if (const auto* game = scene.findObjectOfType<GameScript>()) r.limit = game->maxNomStrokes;
    m_holes.push_back(r);
    m_map.reset();
    m_avoided.clear();
    m_lastShot.reset();
    m_phase = Phase::Idle;
    m_settle = 0;
    m_falling = false;
}

void AutoplayBot::countWater(const BallScript& ball) {
    const bool falling = ball.getMode() == BallScript::BallMode::FALL;
    if (falling && !m_falling && !m_holes.empty()) ++m_holes.back().water;
    m_falling = falling;
}

void AutoplayBot::finishRecord(mg::Scene& scene, BallScript& ball) {
    if (m_holes.empty()) return;
    HoleRecord& r = m_holes.back();
    if (const auto* game = scene.findObjectOfType<GameScript>()) r.strokes = game->currentNumberOfStrokes;
    // Winning past the limit is not holing: with a limit of 8, a ball that drops on stroke 9
    // leaves this false.
    r.holed = ball.hasWon() && r.strokes <= r.limit;
    // Tested before the flag is set below, so the warning comes once although this runs every
    // frame while the game is over.
    if (ball.isGameOver && !r.outOfBounds) {
        const mg::Vec3 at = ball.getPos();
        char line[120];
        std::snprintf(line, sizeof line, "Autoplay: the ball is out of bounds at (%.2f, %.2f, %.2f)", at.x, at.y, at.z);
        mg::DebugLog::warning(line);
    }
    r.outOfBounds = ball.isGameOver;
}

bool AutoplayBot::clickPanels(mg::Scene& scene, mg::InputState& input, bool onMenu) {
    using Buttons = std::span<const char* const>;
    const Buttons buttons = onMenu ? Buttons(MENU_BUTTONS) : m_seat ? Buttons(SEAT_BUTTONS) : Buttons(PANEL_BUTTONS);
    for (const char* path : buttons) {
        const std::optional<mg::Vec2> centre = clickable(scene, path);
        if (!centre) continue;
        const double now = mg::Clock::unscaledTime();
        if (m_panelSeen != path) {
            m_panelSeen = path;
            m_panelSince = now;
        }
        if (now - m_panelSince < PANEL_PAUSE) return true;
        const std::string button = path;
        // The card of a hole already continued from, or the game over already left, stays up
        // only if the next scene could not load: nothing more to press there.
        if (!m_holes.empty() && ((button == CONTINUE_BUTTON && m_holes.back().finished) ||
                                 (button == GAME_OVER_BUTTON && m_holes.back().gameOver)))
            return true;
        if (m_firePressed) pressFire(false, scene, input);
        pointerUp(input);
        if (button == GAME_OVER_BUTTON && !m_holes.empty()) recordGameOver(scene);
        if (button == CONTINUE_BUTTON && !m_holes.empty()) recordContinued(scene);
        pointerDown(*centre, input);
        m_releaseNext = true;
        m_panelSeen.clear();
        return true;
    }
    m_panelSeen.clear();
    return false;
}

void AutoplayBot::recordGameOver(mg::Scene& scene) {
    // The hole is lost and the round with it; a player goes back to the menu.
    HoleRecord& r = m_holes.back();
    r.gameOver = true;
    if (const auto* game = scene.findObjectOfType<GameScript>()) r.strokes = game->currentNumberOfStrokes;
    mg::DebugLog::info("Autoplay: " + r.scene + ": game over after " + std::to_string(r.strokes) + " strokes, par " +
                       std::to_string(r.par));
    courseOver();
}

void AutoplayBot::recordContinued(mg::Scene& scene) {
    HoleRecord& r = m_holes.back();
    if (r.finished) return;
    r.finished = true;
    if (const auto* game = scene.findObjectOfType<GameScript>()) r.strokes = game->currentNumberOfStrokes;
    mg::DebugLog::info("Autoplay: " + r.scene + ": " + std::to_string(r.strokes) + " strokes, par " +
                       std::to_string(r.par) + (r.holed ? "" : ", not holed"));
    if (r.buildIndex >= mg::Scenes::count() - 1) courseOver();
}

void AutoplayBot::plan(mg::Scene& scene, BallScript& ball) {
    HoleRecord* record = m_holes.empty() ? nullptr : &m_holes.back();
    const mg::Vec3 at = ball.getPos();
    const auto* collider = ball.object().get<mg::Collider>();
    if (!m_map) {
        const mg::SceneObject* cup = scene.findWithTag("Hole");
        m_map = std::make_unique<CourseMap>(CourseMap::build(cup ? cup->position() : at, collider));
    }
    if (record && m_map->distance(at) == CourseMap::UNREACHABLE && ball_feel::groundBelow(at, collider)) {
        ++record->outOfReach;
        mg::DebugLog::warning("Autoplay: the ball rests out of reach of the cup at (" + std::to_string(at.x) + ", " +
                              std::to_string(at.y) + ", " + std::to_string(at.z) + ")");
    }
    ShotPlan plan;
    plan.yaw = ball_feel::yawOf(m_map->cup() - at);
    // The game's own frame, so the rolls foreseen are the rolls played (headless exactly).
    const ball_feel::ShotSimulator::Timing timing{FRAME, mg::Clock::fixedDelta()};
    // Struck from here before and back here again: that shot is not played a second time.
    if (m_lastShot && (at - m_lastShot->start).length() < SAME_SPOT)
        m_avoided.push_back({m_lastShot->yaw, m_lastShot->power, m_lastShot->foreseen});
    else m_avoided.clear();
    if (auto sim = ball_feel::ShotSimulator::forBall(ball, timing)) {
        ShotChooser chooser(*sim, *m_map);
        chooser.checkAgainst(m_hand.checkYaw, m_hand.checkPower);
        chooser.avoid(m_avoided);
        plan = chooser.choose(at);
    }
    m_lastShot = LastShot{at, plan.yaw, plan.power, plan.predicted.rest};
    if (record) {
        record->shotsTried += plan.tried;
        ++record->decisions;
    }
    static const char* const ENDS[] = {"rest", "cup", "water", "out of bounds"};
    char line[160];
    std::snprintf(line, sizeof line, "Autoplay: heading %.1f, power %.3f, foreseen: %s at (%.2f, %.2f)", plan.yaw,
                  plan.power, ENDS[static_cast<int>(plan.predicted.end)], plan.predicted.rest.x, plan.predicted.rest.z);
    mg::DebugLog::info(line);
    // The hand's miss, drawn in the same order every time for a seed.
    m_targetYaw = plan.yaw + m_random.range(-m_hand.aimError, m_hand.aimError);
    m_targetPower = std::clamp(plan.power + m_random.range(-m_hand.powerError, m_hand.powerError), 0.005f, 1.0f);
}

void AutoplayBot::pressFire(bool down, mg::Scene& scene, mg::InputState& input) {
    m_firePressed = down;
    if (!touchScreen()) {
        input.mouseButtonEvent(1, down);
        return;
    }
    if (!down) {
        pointerUp(input);
        return;
    }
    if (const mg::SceneObject* fire = scene.find(FIRE_BUTTON))
        if (const auto* rect = fire->get<mg::UiRect>()) {
            const mg::ScreenRect r = rect->screenRect();
            pointerDown(mg::Vec2(r.x + r.width / 2, r.y + r.height / 2), input);
        }
}

void AutoplayBot::playBall(mg::Scene& scene, BallScript& ball, mg::InputState& input) {
    if (GameConfig::getPaused() || mg::Clock::timeScale() == 0.0f) return;
    const BallScript::BallMode mode = ball.getMode();
    if (mode == BallScript::BallMode::ON_TEE && !m_pointerHeld) {
        // Placed where it stands.
        pointerDown(m_pointer, input);
        m_releaseNext = true;
        return;
    }
    if (mode != BallScript::BallMode::AIM || ball.hasWon()) {
        if (m_firePressed) pressFire(false, scene, input);
        if (m_pointerHeld) pointerUp(input);
        m_phase = Phase::Idle;
        m_settle = 0;
        return;
    }
    if (!ball.isNotAiming()) return;  // the aim camera is still gliding in
    if (m_phase == Phase::Idle) {
        if (++m_settle < SETTLE_FRAMES) return;
        plan(scene, ball);
        m_phase = Phase::Turning;
    }
    if (m_phase == Phase::Turning) {
        const float diff = wrap(m_targetYaw - ball_feel::yawOf(ball.object().forward()));
        auto* stick = scene.findObjectOfType<VJHandler>();
        const float fullTurn = ball.turnStep(mg::Clock::delta());
        if (std::fabs(diff) <= YAW_TOLERANCE || !stick || fullTurn <= 0) {
            m_phase = Phase::Charging;
            if (m_pointerHeld) {
                pointerUp(input);
                return;
            }
        } else {
            float x = std::clamp(diff / fullTurn, -1.0f, 1.0f);
            if (mg::Prefs::getInt(prefkeys::INVERT_AIM, 0) == 1) x = -x;
            if (!m_pointerHeld) pointerDown(stick->pointFor(mg::Vec3(0, 0, 0)), input);
            else pointerMove(stick->pointFor(mg::Vec3(x, 0, 0)), input);
            return;
        }
    }
    if (m_phase == Phase::Charging) {
        if (!m_firePressed) {
            pressFire(true, scene, input);
            return;
        }
        const float perFrame = ball.powerSpeedChange * mg::Clock::delta();
        if (std::fabs(ball.m_currentPower - m_targetPower) <= perFrame * 0.5f + 1e-5f) {
            pressFire(false, scene, input);
            m_phase = Phase::Rolling;
        }
    }
}

}  // namespace bot
