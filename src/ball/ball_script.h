// The golf ball: its mode, aiming and power, the shot, stop detection, contacts with the
// course, the fall out of the course and the return, the cup, and the power bar.
#pragma once

#include <string>

#include "core/component.h"
#include "core/math.h"
#include "core/ref.h"
#include "core/registry.h"

class GameScript;

class BallScript : public mg::Component {
public:
    enum class BallMode : int32_t {
        INIT = 0,
        ON_TEE = 1,
        AIM = 2,
        ACTION = 3,
        FALL = 4,
        NULL_MODE = 5,  // announced and configured as "NULL"
        WIN = 6,
        BIRDS_EYE = 7,
    };
    static const char* modeName(BallMode mode);

    BallMode m_ballMode = BallMode::INIT;
    float rotateSpeed = 10.0f;
    float m_currentPower = 0.5f;
    float ballForce = 2200.0f;
    float powerSpeedChange = 10.0f;
    float fallTime = 2.0f;
    float minRollTime = 1.2f;
    float maxRollTime = 5.0f;
    float minVelocity = 1.5f;
    float requiredStoppedTime = 0.15f;
    float slowDownDrag = 1.0f;
    float slowDownAngularDrag = 0.5f;
    float onTeeSpeed = 4.0f;
    mg::Vec4 teeBounds{-2.0f, 2.0f, -1.0f, 1.0f};
    bool aimDisabled = false;
    mg::TextureRef greenTex;
    mg::TextureRef redTex;
    mg::ClipRef strokeAC;
    mg::ClipRef wallHitAC;
    mg::TemplateRef onWallHitGO;
    mg::TemplateRef onWaterHitGO;

    bool isPress = false;
    bool isGameOver = false;

    void setMode(BallMode mode);
    void victory();
    void fallout();
    void respawn();
    void onHill(bool onHill, const mg::PhysicsMaterialRef& hillMAT);
    void OnButtonPress(bool value);
    void lookAtHole();
    mg::Vec3 getPos() const;

    BallMode getMode() const { return m_ballMode; }
    bool hasWon() const { return m_won; }
    mg::Vec3 getVelocity() const;
    mg::Vec3 getDir() const { return m_dir; }
    mg::Vec3 getPrevDir() const { return m_prevDir; }
    mg::Vec3 getFireDir() const { return m_fireDir2; }
    mg::Quat getBallRotation() const { return m_ballRotation; }
    mg::Vec3 getHolePos() const;
    bool isNotAiming() const;
    bool isNotBirdWatching() const;

private:
    bool m_won = false;
    mg::Vec3 m_dir{}, m_prevDir{}, m_fireDir{}, m_fireDir2{};
    mg::Quat m_ballRotation{};
};
