#include "ball/ball_script.h"

#include "ball/gui_helper.h"
#include "ball/joystick.h"
#include "ball/max_velocity.h"
#include "ball/vj_handler.h"
#include "core/audio.h"
#include "core/gui.h"
#include "core/physics.h"
#include "core/render.h"
#include "core/scene.h"
#include "core/services.h"
#include "core/ui.h"
#include "events/ball_manager.h"
#include "events/game_config.h"
#include "events/game_manager.h"
#include "persistence/misc.h"
#include "persistence/pref_keys.h"

namespace {

constexpr float MIN_POWER = 0.001f;
constexpr float MAX_POWER = 1.0f;
constexpr float EFFECT_SECONDS = 2.0f;
// The power bar, in fractions of the screen: a tall thin bar near the left edge.
constexpr float BAR_LEFT = 0.025f, BAR_TOP = 0.25f, BAR_WIDTH = 0.045f, BAR_HEIGHT = 0.5f;

// The keys and pad buttons of play, named in content/project.json ("input").
const char* const AIM_AXIS = "Horizontal";
const char* const FIRE_BUTTON = "Fire";
const char* const OVERVIEW_BUTTON = "Overview";
const char* const FINE_AIM_BUTTON = "FineAim";

// The player's key (Tab unless rebound) or the map's pad button (Y).
bool overviewPressed() { return mg::Input::buttonDown(OVERVIEW_BUTTON); }

// The live body as the ball's rules see it.
class LiveBody final : public ball_feel::Body {
public:
    // Keeps only a reference, so an adapter is made on the stack for one contact and must not
    // outlive the body.
    explicit LiveBody(mg::PhysicsBody& body) : m_body(body) {}
    mg::Vec3 velocity() const override { return m_body.velocity(); }
    void setVelocity(mg::Vec3 v) override { m_body.setVelocity(v); }
    mg::Vec3 angularVelocity() const override { return m_body.angularVelocity(); }
    void setAngularVelocity(mg::Vec3 w) override { m_body.setAngularVelocity(w); }

private:
    mg::PhysicsBody& m_body;
};

}  // namespace

// Null when the object has no body, so callers test the result each time.
mg::PhysicsBody* BallScript::body() const { return object().get<mg::PhysicsBody>(); }

mg::Collider* BallScript::collider() const { return object().get<mg::Collider>(); }

// Paired with the removal in OnDisabled, so a disabled ball gets no state announcements.
void BallScript::OnEnabled() { GameManager::onEnterState.add<&BallScript::onEnterState>(this); }

void BallScript::OnDisabled() { GameManager::onEnterState.remove<&BallScript::onEnterState>(this); }

void BallScript::OnStart() {
    // The old touch joystick has no part in a hole.
    if (auto* joystick = scene().findObjectOfType<Joystick>()) joystick->object().destroy();
    mg::PhysicsBody* b = body();
    mg::Collider* c = collider();
    if (b && c) m_initalMaterial = c->material();
    m_hole = scene().findWithTag("Hole");
    holdStill();
    m_invertedX = mg::Prefs::getInt(prefkeys::INVERT_AIM, 0);
    m_deafultPos = object().position();
    m_deafultRot = object().rotation();
    if (b) {
        m_initalLinearDrag = b->drag();
        m_initalAngularDrag = b->angularDrag();
    }
    m_holeFlow = scene().findObjectOfType<HoleFlow>();
    m_trail = object().findChild("TrailNode/Trail");
    m_contactLayers = ball_feel::ContactLayers::fromProject();
    setAimIndicator(false);
    lookAtHole();
}

void BallScript::OnFrame() { checkOutOfBounds(); }

void BallScript::OnLateFrame() {
    if (!m_holeFlow) m_holeFlow = scene().findObjectOfType<HoleFlow>();
    m_prevDir = m_dir;
    m_dir = getVelocity();
    switch (m_ballMode) {
        case BallMode::AIM:
        case BallMode::ACTION:
        case BallMode::FALL:
        case BallMode::BIRDS_EYE: break;
        default: mg::App::setCursorLocked(false);
    }
    if (mg::Clock::timeScale() == 0.0f) mg::App::setCursorLocked(false);

    if (m_ballMode == BallMode::INIT || m_ballMode == BallMode::WIN || GameConfig::getPaused()) return;
    const float dt = mg::Clock::delta();
    switch (m_ballMode) {
        case BallMode::ON_TEE: onTee(dt); break;
        case BallMode::AIM: aim(dt); break;
        case BallMode::ACTION: roll(dt); break;
        case BallMode::FALL: fall(dt); break;
        case BallMode::BIRDS_EYE: birdsEye(); break;
        default: break;
    }
}

void BallScript::setMode(BallMode mode) {
    // Every request is announced, also the ones a finished ball no longer follows.
    BallManager::enterState(BallManager::modeName(mode));
    if (m_ballMode == BallMode::WIN) {
        if (mg::PhysicsBody* b = body()) b->setKinematic(true);
        m_won = true;
    } else if (!m_won) {
        m_ballMode = mode;
    }
}

void BallScript::onEnterState(const std::string& stateID) {
    if (stateID == GameManager::stateName(GameManager::State::SHOWSCORE)) setMode(BallMode::WIN);
}

void BallScript::aim(float dt) {
    if (!isNotAiming()) {
        setAimIndicator(false);
        return;
    }
    if (m_won || aimDisabled) return;
    // Behind the game-over panel time stands still: a key still held there must not shoot.
    if (isGameOver || mg::Clock::timeScale() == 0.0f) return;
    if (overviewPressed()) setMode(BallMode::BIRDS_EYE);

    object().setRotation(mg::Quat::euler(0.0f, object().eulerAngles().y, 0.0f));
    setAimIndicator(true);

    // On the desktop the mouse is the pointer of play: held still, and moved sideways to aim.
    if (!Misc::isMobilePlatform()) mg::App::setCursorLocked(true);
    // The on-screen stick and the "Horizontal" axis (arrows, A / D, a pad's stick) turn alike,
    // and the mouse by how far it moved.
    float x = 0.0f;
    if (auto* stick = scene().findObjectOfType<VJHandler>()) x = stick->InputDirection.x;
    x = mg::clamp(x + mg::Input::axis(AIM_AXIS), -1.0f, 1.0f);
    float turn = x * turnStep(dt) + mouseTurn();
    if (m_invertedX == 1) turn = -turn;
    object().setRotation(object().rotation() * mg::Quat::angleAxis(turn, mg::Vec3::up()));

    // The shot takes the power as it stood before this frame's charging.
    const float power = m_currentPower;
    const float force = ballForce;
    mg::PhysicsBody* b = body();
    if (b) b->setKinematic(true);

    const bool held = chargeHeld();
    if (held) {
        m_fireStart = true;
        changePower(dt);
    } else if (m_fireStart) {
        m_fireStart = false;
        fireBall(power * force);
    }
}

bool BallScript::chargeHeld() {
    // A key or pad button charges only from a press made while aiming: the press that started
    // the hole (a pad's A is also START) must not charge a shot once the glide is over.
    if (mg::Input::buttonDown(FIRE_BUTTON)) m_fireHeld = true;
    else if (!mg::Input::button(FIRE_BUTTON)) m_fireHeld = false;
    if (Misc::isMobilePlatform()) return isPress || m_fireHeld;
    // On the desktop the right button charges, and so does the left one pressed on the course
    // (on the on-screen controls it is theirs); the on-screen fire control works as well.
    if (mg::Input::mouseButtonDown(0) && !mg::Ui::objectAt(mg::Input::mousePosition())) m_mouseHeld = true;
    else if (!mg::Input::mouseButton(0)) m_mouseHeld = false;
    return mg::Input::mouseButton(1) || m_mouseHeld || isPress || m_fireHeld;
}

float BallScript::fineFactor() const { return mg::Input::button(FINE_AIM_BUTTON) ? fineAimFactor : 1.0f; }

float BallScript::turnStep(float dt) const { return rotateSpeed * dt * fineFactor(); }

float BallScript::mouseTurn() const {
    if (Misc::isMobilePlatform()) return 0.0f;
    // The primary button pressing, dragging or letting go of the on-screen stick moves the
    // pointer for the stick, not for the mouse's own aim.
    if (mg::Input::mouseButton(0) || mg::Input::mouseButtonUp(0)) {
        if (!m_mouseHeld) return 0.0f;
    }
    return mg::Input::mouseDelta().x * mouseTurnSpeed * fineFactor();
}

void BallScript::changePower(float dt) {
    // At the default speed a 0.02 s frame moves the power by 0.2. From 0.9 it would reach 1.1, so
    // it is held at 1 and the swing turns downward; the excess is lost. The direction survives a
    // shot: if it was downward, the first step from 0 lands on the minimum and turns upward.
    m_currentPower += m_powerDir * powerSpeedChange * dt;
    if (m_currentPower > MAX_POWER) {
        m_currentPower = MAX_POWER;
        m_powerDir = -1.0f;
    } else if (m_currentPower < MIN_POWER) {
        m_currentPower = MIN_POWER;
        m_powerDir = 1.0f;
    }
}

void BallScript::fireBall(float force) {
    // Where the ball comes back to if this shot ends in the water.
    m_deafultPos = object().position();
    playClip(strokeAC);
    releaseBody();
    m_ballRotation = object().rotation();
    GameManager::enterState(GameManager::stateName(GameManager::State::ROLL));
    push(force);
    if (m_holeFlow) m_holeFlow->onRollMode();
    setAimIndicator(false);
    restoreDrags();
    setMode(BallMode::ACTION);
}

void BallScript::push(float force) {
    // Read before the rotation is reset below, which would otherwise lose the aim.
    const mg::Vec3 d = mg::normalize(object().forward());
    // The power also sets how long the ball runs before slowing. With the defaults 0.5 gives 2.5
    // s, while 0.1 gives 0.5 s and is raised to the 1.2 s minimum.
    m_roll.start(tuning(), m_currentPower, d);
    m_fireDir2 = d;
    object().setRotation(mg::Quat::identity());
    if (mg::PhysicsBody* b = body()) b->addForce(d * force);
}

void BallScript::releaseBody() {
    // A ball in the cup stays frozen there.
    if (mg::PhysicsBody* b = body(); b && !m_won) b->setKinematic(false);
}

void BallScript::holdStill() {
    if (mg::PhysicsBody* b = body(); b && !b->isKinematic()) {
        b->setVelocity(mg::Vec3::zero());
        b->setAngularVelocity(mg::Vec3::zero());
    }
}

void BallScript::restoreDrags() {
    if (mg::PhysicsBody* b = body()) {
        const ball_feel::Drags d = m_roll.drags(tuning());
        b->setDrag(d.linear);
        b->setAngularDrag(d.angular);
        b->setGroundVelocity(m_roll.ground().velocity);
    }
}

void BallScript::playClip(const mg::ClipRef& clip) {
    auto* audio = object().get<mg::AudioSource>();
    if (audio && !clip.empty()) audio->playOneShot(clip);
}

void BallScript::roll(float dt) {
    const ball_feel::Roll::FrameResult r = m_roll.frame(tuning(), dt, getVelocity().length());
    if (r.slowDownDrags) restoreDrags();
    if (r.stop) stopBall();
}

ball_feel::Tuning BallScript::tuning() const {
    ball_feel::Tuning t;
    t.ballForce = ballForce;
    t.minRollTime = minRollTime;
    t.maxRollTime = maxRollTime;
    t.minVelocity = minVelocity;
    t.requiredStoppedTime = requiredStoppedTime;
    t.slowDownDrag = slowDownDrag;
    t.slowDownAngularDrag = slowDownAngularDrag;
    t.drag = m_initalLinearDrag;
    t.angularDrag = m_initalAngularDrag;
    if (const auto* limit = object().get<MaxVelocity>(); limit && limit->isActiveAndEnabled())
        t.maxSpeed = limit->maxSpeed;
    return t;
}

void BallScript::stopBall() {
    holdStill();
    m_currentPower = 0.0f;
    m_roll.clearSlowDown();
    if (m_holeFlow) m_holeFlow->onStrokeEnd();
    if (m_ballMode != BallMode::WIN) setMode(BallMode::AIM);
}

void BallScript::onTee(float dt) {
    const float mx = mg::Input::axis("Mouse X");
    const float my = mg::Input::axis("Mouse Y");
    mg::App::setCursorLocked(true);
    mg::PhysicsBody* b = body();
    if (b) b->setUseGravity(false);
    m_teeOffset.x = mg::clamp(m_teeOffset.x - mx * dt * onTeeSpeed, teeBounds.x, teeBounds.y);
    m_teeOffset.y = 1.0f;
    m_teeOffset.z = mg::clamp(m_teeOffset.z - my * dt * onTeeSpeed, teeBounds.z, teeBounds.w);
    // The ball hovers one unit above the tee at the chosen offset until it is placed.
    object().setPosition(m_deafultPos + m_teeOffset);
    if (mg::Input::mouseButton(0)) {
        if (b) b->setUseGravity(true);
        m_deafultPos = object().position() - mg::Vec3(0.0f, 1.0f, 0.0f);
        object().setPosition(m_deafultPos);
        // The placing click must not start a charge as well.
        if (mg::InputState* input = mg::services().input) input->releaseAll();
        if (m_holeFlow) m_holeFlow->placeBall();
        lookAtHole();
    }
}

void BallScript::birdsEye() {
    if (!overviewPressed()) return;
    // The aim camera faces the ball to the cup when it turns on; back from the overview the
    // player keeps the aim they had.
    const mg::Quat aim = object().rotation();
    setMode(BallMode::AIM);
    object().setRotation(aim);
}

void BallScript::victory() {
    m_won = true;
    if (mg::PhysicsBody* b = body()) b->setKinematic(true);
    if (HoleFlow* flow = m_holeFlow.get()) {
        flow->onStrokeEnd();
        flow->victory();
    }
    m_ballMode = BallMode::WIN;
}

void BallScript::fallout() {
    if (m_ballMode == BallMode::FALL || m_won) return;
    HoleFlow* flow = m_holeFlow.get();
    mg::DebugLog::info("FALLOUT" + std::to_string(flow ? flow->getNomStrokes() : 0));
    if (flow) flow->onFallOutStart();
    spawnEffect(onWaterHitGO);
    if (m_ballMode != BallMode::WIN) {
        m_ballMode = BallMode::FALL;
        m_fallTime = fallTime;
    }
}

void BallScript::fall(float dt) {
    m_fallTime -= dt;
    if (m_fallTime < 0.0f) {
        if (m_holeFlow) m_holeFlow->onStrokeEnd();
        respawn();
    }
}

void BallScript::respawn() {
    m_roll.clearSlowDown();
    if (HoleFlow* flow = m_holeFlow.get(); flow && flow->getNomStrokes() <= 9) flow->onAimMode();
    object().setPose(m_deafultPos, m_deafultRot);
    releaseBody();
    holdStill();
    m_currentPower = 0.0f;
    lookAtHole();
    m_fallTime = 0.0f;
}

void BallScript::checkOutOfBounds() {
    if (isGameOver || m_ballMode != BallMode::AIM) return;
    if (ball_feel::groundBelow(object().position(), collider())) return;
    isGameOver = true;
    mg::DebugLog::info("Out Of Bound: Game Over");
    if (PlayScreen* screen = PlayScreen::instance.get()) screen->GameOver();
}

void BallScript::setOnHill(bool onHill) { m_roll.setOnHill(onHill); }

void BallScript::setGround(const ball_feel::Ground& ground) {
    m_roll.setGround(ground);
    restoreDrags();
}

void BallScript::turnBack(mg::Vec3 way, float kept) {
    mg::PhysicsBody* b = body();
    if (!b) return;
    const mg::Vec3 v = ball_feel::turnedBack(b->velocity(), way, kept);
    if (v == b->velocity()) return;
    b->setVelocity(v);
    m_roll.setTravel(mg::normalize(v));
}

void BallScript::setSurface(const mg::PhysicsMaterialRef& surface) {
    mg::Collider* c = collider();
    if (body() && c) c->setMaterial(surface);
}

void BallScript::OnButtonPress(bool value) { isPress = value; }

mg::Vec3 BallScript::getHolePos() const {
    const mg::Vec3 ball = object().position();
    mg::SceneObject* hole = m_hole.get();
    if (!hole) return ball;
    const mg::Vec3 cup = hole->position();
    // The cup is taken at the ball's height so that lookAt gives a level heading. A ball at (0, 2,
    // 0) and a cup at (3, 1, 4) give (3, 2, 4).
    return {cup.x, ball.y, cup.z};
}

void BallScript::lookAtHole() {
    // Without a cup there is nothing to face; the ball keeps its heading.
    if (m_hole) object().lookAt(getHolePos(), mg::Vec3::up());
}

mg::Vec3 BallScript::getPos() const { return object().position(); }

mg::Vec3 BallScript::getVelocity() const {
    mg::PhysicsBody* b = body();
    return b ? b->velocity() : mg::Vec3::zero();
}

bool BallScript::isNotAiming() const {
    const AimView* view = scene().findObjectOfType<AimView>();
    return view && view->isNotAiming();
}

bool BallScript::isNotBirdWatching() const {
    const OverviewView* view = scene().findObjectOfType<OverviewView>();
    return view && view->isNotAiming();
}

void BallScript::setAimIndicator(bool shown) {
    // Switches only the renderer, so the trail object itself stays active.
    if (mg::SceneObject* trail = m_trail.get())
        if (auto* renderer = trail->get<mg::MeshRenderer>()) renderer->setEnabled(shown);
}

void BallScript::spawnEffect(const mg::TemplateRef& effect) {
    if (effect.empty()) return;
    mg::SceneObject* copy = scene().instantiate(effect, object().position(), mg::Quat::identity());
    if (!copy) return;
    // The timer holds a Ref and not the raw pointer, because the copy may be gone before the time
    // is up.
    mg::Ref<mg::SceneObject> spawned(copy);
    // The counter gives each copy its own timer name, so hits in quick succession are removed
    // separately.
    startTimer("removeEffect" + std::to_string(m_effectCount++), EFFECT_SECONDS, 0.0f, [spawned] {
        if (mg::SceneObject* o = spawned.get()) o->destroy();
    });
}

void BallScript::OnGui(mg::Gui& gui) {
    // The exact comparison hides the bar in slow motion as well as when time stands still.
    if (m_ballMode != BallMode::AIM || mg::Clock::timeScale() != 1.0f || m_won) return;
    GUIHelper::drawHealthbar(gui, GUIHelper::screenRect(BAR_LEFT, BAR_TOP, BAR_WIDTH, BAR_HEIGHT), greenTex, redTex,
                             m_currentPower);
}

void BallScript::OnContactBegin(const mg::Contact& contact) {
    mg::PhysicsBody* b = body();
    if (!b) return;
    LiveBody live(*b);
    if (!m_roll.contact(m_contactLayers, ball_feel::ContactPhase::Begin, contact.otherLayer, contact.normal, live))
        return;
    spawnEffect(onWallHitGO);
    playClip(wallHitAC);
}

void BallScript::OnContactStay(const mg::Contact& contact) {
    if (mg::PhysicsBody* b = body()) {
        LiveBody live(*b);
        // Goes on clearing the spin for as long as the ball touches a bumper; other layers are
        // unaffected.
        m_roll.contact(m_contactLayers, ball_feel::ContactPhase::Stay, contact.otherLayer, contact.normal, live);
    }
}

void BallScript::OnContactEnd(const mg::Contact& contact) {
    mg::PhysicsBody* b = body();
    if (!b || b->isKinematic()) return;
    LiveBody live(*b);
    m_roll.contact(m_contactLayers, ball_feel::ContactPhase::End, contact.otherLayer, contact.normal, live);
}

void BallScript::changeAngle(mg::Vec3 normal) {
    if (mg::PhysicsBody* b = body()) {
        LiveBody live(*b);
        // Travel (1, 0, 0) against a normal of (-1, 0, 0) becomes (-1, 0, 0), and a ball at speed
        // 6 leaves with (-6, 0, 0).
        m_roll.bounce(normal, live);
    }
}
