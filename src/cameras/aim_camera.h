// The aim view behind the ball, reached by a glide; objects between camera and ball turn
// see-through.
#pragma once

#include <map>
#include <string>

#include "ball/ball_peers.h"
#include "core/math.h"
#include "core/ref.h"
#include "core/render.h"

// An object made see-through, with the shader to give back to it.
struct RendererEx {
    // The scene owns the renderer; the reference reads empty once its object is destroyed.
    mg::Ref<mg::MeshRenderer> renderer;
    mg::Shader shader;
};

class AimCamera : public AimView {
public:
    static constexpr float RAY_LENGTH = 2000.0f;

    mg::Vec3 cameraOffset{4.0f, 4.0f, 0.0f};
    mg::Vec3 targetOffset{-2.0f, 2.0f, 0.0f};
    float rotateTowardsTime = 1.0f;
    float alphaColor = 0.3f;
    // The mouse wheel moves the camera along its line to the ball: the distance as a share of
    // cameraOffset's, within these limits, by zoomStep a notch.
    float minZoom = 0.6f;
    float maxZoom = 1.6f;
    float zoomStep = 0.1f;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    void onEnterState(const std::string& stateID);
    void turnOn();
    // The glide to the aim pose has run its full time.
    bool isNotAiming() const override { return rotateTowardsTime <= m_time; }
    bool isOn() const { return m_on; }
    float zoom() const { return m_zoom; }
    // The camera's place relative to the ball in the ball's frame, zoomed.
    mg::Vec3 zoomedOffset() const;

    void rotateTransCam(float dt);
    void rotateCam(float dt);
    void raycastCamera();
    void raycastClearCamera();

    // The objects currently see-through, by scene-object name.
    const std::map<std::string, RendererEx>& seeThrough() const { return m_renderers; }

private:
    bool m_on = false;
    float m_time = 0.0f;
    float m_zoom = 1.0f;  // kept from stroke to stroke of the hole
    mg::Vec3 m_cameraPos;
    mg::Quat m_cameraRot;
    bool m_cleared = false;
    std::map<std::string, RendererEx> m_renderers;
    std::map<std::string, RendererEx> m_renderers2;
};
