// The golf ball: its mode, aiming and power, the shot, stop detection, contacts with the
// course, the fall out of the course and the return, the cup, and the power bar.
#pragma once

#include <cstdint>
#include <string>

#include "ball/ball_feel.h"
#include "ball/ball_peers.h"
#include "ball/ball_trigger.h"
#include "core/component.h"
#include "core/math.h"
#include "core/ref.h"
#include "core/registry.h"
#include "events/ball_manager.h"

namespace mg {
class Collider;
class PhysicsBody;
}  // namespace mg

class BallScript : public mg::Component, public ball_feel::Ball {
public:
    // The modes and their names belong to the hub that announces them.
    using BallMode = BallManager::Mode;

    // Configuration (a hole scene may override every one of these).
    BallMode m_ballMode = BallMode::INIT;
    float rotateSpeed = 600.0f;    // degrees per second at full stick deflection
    float fineAimFactor = 0.25f;   // share of that rate while the fine-aim control is held
    float mouseTurnSpeed = 0.15f;  // degrees per pixel the mouse moves sideways (desktop)
    float m_currentPower = 0.0f;   // every stroke, the first too, starts with an empty bar
    float ballForce = 2200.0f;
    float powerSpeedChange = 10.0f;  // power per second while charging
    float fallTime = 2.0f;
    float minRollTime = 1.2f;
    float maxRollTime = 5.0f;  // twice this is the hard stop
    float minVelocity = 1.5f;
    float requiredStoppedTime = 0.15f;
    float slowDownDrag = 1.0f;
    float slowDownAngularDrag = 0.5f;
    float onTeeSpeed = 4.0f;
    mg::Vec4 teeBounds{-2.0f, 2.0f, -1.0f, 1.0f};  // x min, x max, z min, z max
    bool aimDisabled = false;
    mg::TextureRef greenTex;
    mg::TextureRef redTex;
    mg::ClipRef strokeAC;
    mg::ClipRef wallHitAC;
    mg::TemplateRef onWallHitGO;
    mg::TemplateRef onWaterHitGO;

private:
    mg::Ref<HoleFlow> m_holeFlow;
    mg::Ref<mg::SceneObject> m_hole;
    mg::Ref<mg::SceneObject> m_trail;
    mg::Vec3 m_deafultPos{};
    mg::Quat m_deafultRot{};
    mg::Quat m_ballRotation{};
    float m_initalLinearDrag = 0.0f;
    float m_initalAngularDrag = 0.0f;
    mg::PhysicsMaterialRef m_initalMaterial;
    int m_invertedX = 0;
    float m_powerDir = 1.0f;
    bool m_fireStart = false;
    bool m_fireHeld = false;   // the "Fire" input button, pressed while aiming and still held
    bool m_mouseHeld = false;  // the primary mouse button, pressed on the course while aiming

public:
    bool isPress = false;  // the on-screen fire control is held

private:
    ball_feel::Roll m_roll;  // the roll clock, the hill and the direction bumpers reflect
    ball_feel::ContactLayers m_contactLayers;
    float m_fallTime = 0.0f;
    mg::Vec3 m_dir{}, m_prevDir{};
    mg::Vec3 m_fireDir2{};  // direction of the last shot
    mg::Vec3 m_teeOffset{};
    bool m_won = false;

public:
    bool isGameOver = false;  // the out-of-bounds game over was raised; never cleared

    void setMode(BallMode mode);
    // What the course's volumes do to the ball (ball_trigger.h).
    void victory() override;
    void fallout() override;
    void setOnHill(bool onHill) override;
    // Only a ball with a body and a collider changes its surface.
    void setSurface(const mg::PhysicsMaterialRef& surface) override;
    // The surface the ball has off the hills.
    const mg::PhysicsMaterialRef& ownSurface() const override { return m_initalMaterial; }
    void setGround(const ball_feel::Ground& ground) override;
    void turnBack(mg::Vec3 way, float kept) override;
    void respawn();
    void OnButtonPress(bool value);
    void lookAtHole();
    mg::Vec3 getPos() const;

    // One step of the power swing between 0.001 and 1.
    void changePower(float dt);
    // The shot: a continuous force `force` along the ball's facing for the next physics step.
    void fireBall(float force);
    void stopBall();
    // Bumper bounce: the recorded travel direction mirrored about `normal`, at the current speed.
    void changeAngle(mg::Vec3 normal);
    // GameManager state announcements; "SHOWSCORE" freezes the ball.
    void onEnterState(const std::string& stateID);

    BallMode getMode() const { return m_ballMode; }
    bool hasWon() const { return m_won; }
    mg::Vec3 getVelocity() const;
    mg::Vec3 getDir() const { return m_dir; }
    mg::Vec3 getPrevDir() const { return m_prevDir; }
    mg::Vec3 getFireDir() const { return m_fireDir2; }
    mg::Quat getBallRotation() const { return m_ballRotation; }
    mg::Vec3 getHolePos() const;
    // Degrees the ball turns this frame at full deflection, the fine-aim control held or not.
    float turnStep(float dt) const;
    // Degrees the mouse turns the ball this frame (0 on a phone, and while the primary button
    // works the on-screen controls).
    float mouseTurn() const;
    // The feel of this ball as the shot simulation needs it: the swing, the stop rules, the
    // drags it runs with and the speed limit of its MaxVelocity.
    ball_feel::Tuning tuning() const;
    mg::Vec3 teePosition() const { return m_deafultPos; }
    bool isNotAiming() const;
    bool isNotBirdWatching() const;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnGui(mg::Gui& gui) override;
    void OnContactBegin(const mg::Contact& contact) override;
    void OnContactStay(const mg::Contact& contact) override;
    void OnContactEnd(const mg::Contact& contact) override;

private:
    mg::PhysicsBody* body() const;
    mg::Collider* collider() const;
    void setAimIndicator(bool shown);
    // The steps of a shot: the push along the ball's facing that starts the roll, the body
    // made dynamic again, the drags it rolls with (as the roll and the ground under it say).
    void push(float force);
    void releaseBody();
    void restoreDrags();
    // Stops a dynamic body dead; a kinematic one is left as it is.
    void holdStill();
    void playClip(const mg::ClipRef& clip);
    // A copy of `effect` at the ball, removed again 2 s later.
    void spawnEffect(const mg::TemplateRef& effect);
    void onTee(float dt);
    void aim(float dt);
    // Whether a mouse button or key holds the shot this frame.
    bool chargeHeld();
    // The share of the turn rate: fineAimFactor while the fine-aim control is held, else 1.
    float fineFactor() const;
    void roll(float dt);
    void fall(float dt);
    void birdsEye();
    void checkOutOfBounds();

    int m_effectCount = 0;  // names the removal timers of spawned effects
};
