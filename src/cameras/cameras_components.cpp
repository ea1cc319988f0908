/*
 * Enters the eight camera behaviours in a component registry, each under its class name, with the
 * fields that can be set and the operations that can be called by name. Each binding pairs a
 * string with a member pointer, so renaming a member leaves its registered name as it was.
 * Run-time state such as clocks, angles and on flags is not bound.
 */
#include "cameras/cameras_components.h"

#include "cameras/aim_camera.h"
#include "cameras/birds_eye_camera.h"
#include "cameras/face_camera.h"
#include "cameras/follow_player.h"
#include "cameras/init_camera.h"
#include "cameras/roll_camera.h"
#include "cameras/simple_camera.h"
#include "cameras/water_camera.h"
#include "core/registry.h"

void registerCameraComponents(mg::Registry& registry) {
    // Has no fields to bind: its one threshold is a constant in its source file.
    registry.add<FaceCamera>("FaceCamera");
    // The zoom limits may be set in either order, since OnFrame sorts them before clamping. The
    // current zoom is not bound, and new limits reach it only at the next wheel movement.
    registry.add<AimCamera>("AimCamera")
        .field("cameraOffset", &AimCamera::cameraOffset)
        .field("targetOffset", &AimCamera::targetOffset)
        .field("rotateTowardsTime", &AimCamera::rotateTowardsTime)
        .field("alphaColor", &AimCamera::alphaColor)
        .field("minZoom", &AimCamera::minZoom)
        .field("maxZoom", &AimCamera::maxZoom)
        .field("zoomStep", &AimCamera::zoomStep)
        .op("turnOn", &AimCamera::turnOn)
        .op("onEnterState", &AimCamera::onEnterState);
    registry.add<InitCamera>("InitCamera")
        .field("spinSpeed", &InitCamera::spinSpeed)
        .field("cameraOffset", &InitCamera::cameraOffset)
        .op("onEnterState", &InitCamera::onEnterState)
        .op("onGameStart", &InitCamera::onGameStart);
    registry.add<RollCamera>("RollCamera")
        .field("lookSlerp", &RollCamera::lookSlerp)
        .field("zOffset", &RollCamera::zOffset)
        .field("yOffset", &RollCamera::yOffset)
        .op("onEnterState", &RollCamera::onEnterState)
        .op("updateLookAt", &RollCamera::updateLookAt);
    registry.add<WaterCamera>("WaterCamera")
        .field("spinSpeed", &WaterCamera::spinSpeed)
        .field("cameraOffset", &WaterCamera::cameraOffset)
        .op("onEnterState", &WaterCamera::onEnterState);
    // rotateTransCam does not check whether the view is on, so a call by name moves the camera and
    // advances the clock regardless. clearTime rewinds that clock without turning the view on.
    registry.add<BirdsEyeCamera>("BirdsEyeCamera")
        .field("rotateTowardsTime", &BirdsEyeCamera::rotateTowardsTime)
        .field("cameraOffset", &BirdsEyeCamera::cameraOffset)
        .op("onEnterState", &BirdsEyeCamera::onEnterState)
        .op("rotateTransCam", &BirdsEyeCamera::rotateTransCam)
        .op("clearTime", &BirdsEyeCamera::clearTime);
    registry.add<FollowPlayer>("FollowPlayer")
        .field("useXOffset", &FollowPlayer::useXOffset)
        .field("useYOffset", &FollowPlayer::useYOffset)
        .field("useZOffset", &FollowPlayer::useZOffset)
        .field("playerTag", &FollowPlayer::playerTag)
        .field("useYaw", &FollowPlayer::useYaw)
        .op("handleFollowPlayer", &FollowPlayer::handleFollowPlayer);
    registry.add<SimpleCamera>("SimpleCamera")
        .field("playerTag", &SimpleCamera::playerTag)
        .field("zeroXOffset", &SimpleCamera::zeroXOffset)
        .field("zeroYOffset", &SimpleCamera::zeroYOffset)
        .field("zeroZOffset", &SimpleCamera::zeroZOffset)
        .field("lerpSpeed", &SimpleCamera::lerpSpeed)
        .op("updateOffset", &SimpleCamera::updateOffset);
}
