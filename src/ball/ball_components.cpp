/*
 * Enters the ball folder's components in the registry, so that scene files can create them by name
 * and set their fields. Each entry ties a type name to a class, field names to its members, and
 * operation names to methods that can be called by name. The entries are split into four groups
 * that do not depend on one another, and registerBallComponents() runs them all. The strings are
 * the contract with the scene files: a member can be renamed freely in C++ as long as its string
 * stays.
 */
#include "ball/ball_components.h"

#include "ball/aim_guide.h"
#include "ball/ball_script.h"
#include "ball/constraint.h"
#include "ball/conveyor_trigger.h"
#include "ball/course_setup.h"
#include "ball/ground_trigger.h"
#include "ball/hill_trigger.h"
#include "ball/input_script.h"
#include "ball/joystick.h"
#include "ball/jump_span.h"
#include "ball/max_velocity.h"
#include "ball/one_way_gate.h"
#include "ball/rhythm_mover.h"
#include "ball/set_gravity.h"
#include "ball/touch_controls.h"
#include "ball/victory_trigger.h"
#include "ball/vj_handler.h"
#include "ball/water_trigger.h"
#include "events/ball_manager.h"

namespace {

// The ball itself and the guide drawn in front of it.
void registerBall(mg::Registry& registry) {
    // Several of these numbers, such as the roll times, the stopping speed and the slow-down
    // drags, have counterparts in ball_feel::Tuning. A value changed in a scene therefore alters
    // the predicted shots as well as the live one.
    registry
        .add<BallScript>("BallScript")
        // Scene files name the starting mode as it is announced.
        .field("m_ballMode", &BallScript::m_ballMode, {BallManager::MODE_NAMES.begin(), BallManager::MODE_NAMES.end()})
        .field("rotateSpeed", &BallScript::rotateSpeed)
        .field("fineAimFactor", &BallScript::fineAimFactor)
        .field("mouseTurnSpeed", &BallScript::mouseTurnSpeed)
        .field("m_currentPower", &BallScript::m_currentPower)
        .field("ballForce", &BallScript::ballForce)
        .field("powerSpeedChange", &BallScript::powerSpeedChange)
        .field("fallTime", &BallScript::fallTime)
        .field("minRollTime", &BallScript::minRollTime)
        .field("maxRollTime", &BallScript::maxRollTime)
        .field("minVelocity", &BallScript::minVelocity)
        .field("requiredStoppedTime", &BallScript::requiredStoppedTime)
        .field("slowDownDrag", &BallScript::slowDownDrag)
        .field("slowDownAngularDrag", &BallScript::slowDownAngularDrag)
        .field("onTeeSpeed", &BallScript::onTeeSpeed)
        .field("teeBounds", &BallScript::teeBounds)
        .field("aimDisabled", &BallScript::aimDisabled)
        .field("greenTex", &BallScript::greenTex)
        .field("redTex", &BallScript::redTex)
        .field("strokeAC", &BallScript::strokeAC)
        .field("wallHitAC", &BallScript::wallHitAC)
        .field("onWallHitGO", &BallScript::onWallHitGO)
        .field("onWaterHitGO", &BallScript::onWaterHitGO)
        .op("victory", &BallScript::victory)
        .op("fallout", &BallScript::fallout)
        .op("respawn", &BallScript::respawn)
        .op("OnButtonPress", &BallScript::OnButtonPress)
        .op("lookAtHole", &BallScript::lookAtHole)
        .op("changePower", &BallScript::changePower)
        .op("fireBall", &BallScript::fireBall)
        .op("stopBall", &BallScript::stopBall);
    // The count, size and colour are read when the dashes are built in OnStart(), so a scene must
    // set them before then. The spacing is read again whenever the dashes are placed. The defaults
    // of 40 and 0.45 reach about 18 units.
    registry.add<AimGuide>("AimGuide")
        .field("dashes", &AimGuide::dashes)
        .field("spacing", &AimGuide::spacing)
        .field("dashSize", &AimGuide::dashSize)
        .field("color", &AimGuide::color);
}

// The volumes that act on the ball and the small physics helpers beside them.
void registerTriggers(mg::Registry& registry) {
    // The material, the gizmo switch and its colour are set for each hill, so two hills in one
    // scene can differ.
    registry.add<HillTrigger>("HillTrigger")
        .field("hillPhysXMat", &HillTrigger::hillPhysXMat)
        .field("drawGizmos", &HillTrigger::drawGizmos)
        .field("color", &HillTrigger::color);
    // In ball_feel::Ground a drag of zero or more replaces the ball's own, and a negative one
    // leaves it alone; zero is therefore a real value, not "unset".
    registry.add<GroundTrigger>("GroundTrigger").field("drag", &GroundTrigger::drag);
    // A belt differs from other ground in that it moves, which is why it has a speed beside its
    // grip.
    registry.add<ConveyorTrigger>("ConveyorTrigger")
        .field("speed", &ConveyorTrigger::speed)
        .field("grip", &ConveyorTrigger::grip);
    // The share called `kept` has the same meaning in ball_feel::turnedBack(): at 0.5, a ball
    // coming the wrong way at 4 goes back at 2.
    registry.add<OneWayGate>("OneWayGate")
        .field("kept", &OneWayGate::kept)
        .field("swing", &OneWayGate::swing)
        .field("fallSpeed", &OneWayGate::fallSpeed);
    // Only fields are offered here, so a button or an animation has no operation to call on it.
    registry.add<RhythmMover>("RhythmMover")
        .field("travel", &RhythmMover::travel)
        .field("turn", &RhythmMover::turn)
        .field("period", &RhythmMover::period)
        .field("hold", &RhythmMover::hold)
        .field("phase", &RhythmMover::phase);
    // A limit only ever lowers a speed: capSpeed() leaves a slower ball, or one exactly at the
    // limit, as it is.
    registry.add<MaxVelocity>("MaxVelocity").field("maxSpeed", &MaxVelocity::maxSpeed);
    registry.add<SetGravity>("SetGravity").field("gravity", &SetGravity::gravity);
    registry.add<Constraint>("Constraint")
        .field("constraintX", &Constraint::constraintX)
        .field("constraintY", &Constraint::constraintY)
        .field("constraintZ", &Constraint::constraintZ)
        .field("xAxis", &Constraint::xAxis)
        .field("yAxis", &Constraint::yAxis)
        .field("zAxis", &Constraint::zAxis);
    // It has no fields, but needs its entry all the same for scene files to name it.
    registry.add<VictoryTrigger>("VictoryTrigger");
    // The key repeats the member's spelling, capital included, and scene files have to match it.
    registry.add<WaterTrigger>("WaterTrigger").field("Lifes", &WaterTrigger::Lifes);
    registry.add<JumpSpan>("JumpSpan");
}

// What a hole sets up around the ball: spawned pieces, platform filters, shadow and gizmos.
void registerCourseSetup(mg::Registry& registry) {
    registry.add<FlagCreator>("FlagCreator").field("flagPrefab", &FlagCreator::flagPrefab);
    // The two spawn names stand for the values of the enum, so a new spawn type needs its name
    // added here in the enum's order.
    registry.add<Creator>("Creator")
        .field("objectToSpawn", &Creator::objectToSpawn)
        .field("objectsToSpawn", &Creator::objectsToSpawn)
        .field("spawnType", &Creator::spawnType, {"POINT", "SPHERE"})
        .field("zeroXPos", &Creator::zeroXPos)
        .field("zeroYPos", &Creator::zeroYPos)
        .field("zeroZPos", &Creator::zeroZPos)
        .field("useCreatorScale", &Creator::useCreatorScale)
        .field("gizmoColor", &Creator::gizmoColor);
    // This entry lists three prefab fields of its own and none of those of Creator above.
    registry.add<CreatorEx>("CreatorEx")
        .field("prefabDroid", &CreatorEx::prefabDroid)
        .field("prefabIOS", &CreatorEx::prefabIOS)
        .field("prefab", &CreatorEx::prefab);
    // Field names belong to their type's entry, so this and the next can both use `others`.
    registry.add<DestroyIfMobile>("DestroyIfMobile").field("others", &DestroyIfMobile::others);
    registry.add<DestroyNonMobile>("DestroyNonMobile").field("others", &DestroyNonMobile::others);
    // The second key is spelt as the member is; altering the string alone would cut off scenes
    // that set it.
    registry.add<ShadowFollow>("ShadowFollow")
        .field("shadowHeight", &ShadowFollow::shadowHeight)
        .field("m_initalRotX", &ShadowFollow::m_initalRotX);
    registry.add<GizmoDrawHole>("GizmoDrawHole")
        .field("size", &GizmoDrawHole::size)
        .field("color", &GizmoDrawHole::color)
        .field("drawGizmo", &GizmoDrawHole::drawGizmo);
}

// The touch controls: the stick, the fire control and the older joystick.
void registerTouchInput(mg::Registry& registry) {
    registry.add<VJHandler>("VJHandler");
    registry.add<TouchControls>("TouchControls").field("controls", &TouchControls::controls);
    // BallScript has an operation of the same name; each is looked up on its own type, so they do
    // not clash.
    registry.add<InputScript>("InputScript").op("OnButtonPress", &InputScript::OnButtonPress);
    // The operation names differ in their capitals, and callers must use them exactly as written.
    registry.add<Joystick>("Joystick")
        .field("touchPad", &Joystick::touchPad)
        .field("deadZone", &Joystick::deadZone)
        .field("normalize", &Joystick::normalize)
        .op("ResetJoystick", &Joystick::ResetJoystick)
        .op("setColor", &Joystick::setColor)
        .op("turnOff", &Joystick::turnOff)
        .op("Disable", &Joystick::Disable)
        .op("clear", &Joystick::clear)
        .op("LatchedFinger", &Joystick::LatchedFinger);
}

}  // namespace

// A new component has to be added to one of these groups, or scene files cannot name it.
void registerBallComponents(mg::Registry& registry) {
    registerBall(registry);
    registerTriggers(registry);
    registerCourseSetup(registry);
    registerTouchInput(registry);
}
