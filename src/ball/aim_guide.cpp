/*
 * Draws the predicted roll of the shot being aimed. The dashes are created once at the start,
 * under one parent line, and then only moved, recoloured and switched on or off. Each late frame
 * checks whether the guide is wanted, simulates again if the shot has changed enough, and lays the
 * dashes along the stored path. The simulator holds a copy of the world, kept for one spell of
 * aiming and dropped when the ball leaves that mode.
 */
#include "ball/aim_guide.h"

#include <cmath>
#include <string>

#include "ball/ball_script.h"
#include "ball/shot_simulator.h"
#include "core/render.h"
#include "core/scene.h"
#include "core/services.h"
#include "persistence/constants.h"

namespace {

// Below this the bar is empty: nothing worth drawing.
constexpr float MIN_POWER = 0.01f;
// A new run is simulated when the shot changes by more than this.
constexpr float POWER_CHANGE = 0.002f;
constexpr float YAW_CHANGE = 0.05f;
// Dashes lie on the felt, just above it.
constexpr float ABOVE_FELT = 0.008f;

}  // namespace

AimGuide::AimGuide() = default;
AimGuide::~AimGuide() = default;

void AimGuide::OnStart() {
    // The guide may sit on the ball itself or elsewhere in the scene.
    m_ball = object().get<BallScript>();
    if (!m_ball) m_ball = scene().findObjectOfType<BallScript>();
    mg::SceneObject& line = scene().create("AimGuideLine");
    m_line = &line;
    for (int i = 0; i < dashes; ++i) {
        mg::SceneObject& dash = scene().create("Dash" + std::to_string(i), &line);
        dash.setLocalScale(dashSize);
        auto* r = dash.add<mg::MeshRenderer>();
        r->mesh = mg::BuiltinMesh::Cube;
        mg::Material m;
        m.shader = mg::Shader::find(mg::Shader::TRANSPARENT_DIFFUSE);
        if (!m.shader.valid()) m.shader = mg::Shader::find(mg::Shader::UNLIT);
        m.color = color;
        r->setMaterial(m);
        m_dashObjects.emplace_back(&dash);
    }
    hide();
}

void AimGuide::OnDisabled() {
    hide();
    // Enabling the guide again then starts from a fresh copy of the world.
    m_sim.reset();
}

bool AimGuide::wanted(const BallScript& ball) const {
    return Constants::isAimGuideOn() && ball.getMode() == BallScript::BallMode::AIM && !ball.hasWon() &&
           !ball.aimDisabled && ball.isNotAiming() && mg::Clock::timeScale() != 0.0f &&
           ball.m_currentPower >= MIN_POWER;
}

void AimGuide::hide() {
    // Only the parent is switched off; the dashes keep their own flags, and place() turns the
    // parent on again.
    if (mg::SceneObject* line = m_line.get(); line && line->activeSelf()) line->setActive(false);
    m_shown = 0;
}

void AimGuide::OnLateFrame() {
    BallScript* ball = m_ball.get();
    if (!ball || !wanted(*ball)) {
        hide();
        // The next aim copies the world afresh: what moves on the course has moved.
        if (ball && ball->getMode() != BallScript::BallMode::AIM) m_sim.reset();
        return;
    }
    if (!m_sim) {
        m_sim = ball_feel::ShotSimulator::forBall(*ball, {1.0f / 60, mg::Clock::fixedDelta()});
        // No real power is near -1, so the comparison below is sure to ask for a run with the new
        // simulator.
        m_power = -1;
        if (!m_sim) return;
    }
    const float power = ball->m_currentPower;
    const float yaw = ball_feel::yawOf(ball->object().forward());
    const mg::Vec3 from = ball->getPos();
    // The comparison is with the last simulated shot, not the last frame, so a slow drift adds up
    // until it passes a limit.
    if (std::fabs(power - m_power) > POWER_CHANGE || std::fabs(yaw - m_yaw) > YAW_CHANGE ||
        (from - m_from).length() > 0.01f) {
        // Dashes go no further than their number allows: the rest of the run is not played.
        const float shown = spacing * static_cast<float>(dashes + 1);
        // With 40 dashes 0.45 apart the run is cut at 18.45 units, just past the last dash at
        // 17.91.
        m_path = m_sim->simulate(from, yaw, power, true, shown).path;
        m_power = power;
        m_yaw = yaw;
        m_from = from;
    }
    place(*ball);
}

void AimGuide::place(const BallScript& ball) {
    mg::SceneObject* line = m_line.get();
    if (!line) return;
    // The path follows the ball's centre, so dashes are lowered by its radius; 0.2 stands in when
    // it has no sphere collider.
    float drop = 0.2f;
    if (const auto* sphere = ball.object().get<mg::SphereCollider>()) drop = sphere->radius();
    // Dashes every `spacing` along the run, the first a little ahead of the ball.
    int shown = 0;
    // Both are distances from the start of the path: `along` is where the next dash goes, `walked`
    // where the current segment begins. A dash due at 0.36 on a segment from 0.30 to 0.50 gets t =
    // 0.3. One segment may take several dashes or none.
    float along = spacing * 0.8f, walked = 0;
    for (size_t k = 1; k < m_path.size() && shown < static_cast<int>(m_dashObjects.size()); ++k) {
        const mg::Vec3 a = m_path[k - 1], b = m_path[k];
        const float len = (b - a).length();
        // The length test also keeps repeated points from dividing by zero below.
        while (len > 0 && along <= walked + len && shown < static_cast<int>(m_dashObjects.size())) {
            const float t = (along - walked) / len;
            mg::SceneObject* dash = m_dashObjects[static_cast<size_t>(shown)].get();
            if (dash) {
                const mg::Vec3 p = a + (b - a) * t;
                dash->setPosition({p.x, p.y - drop + ABOVE_FELT, p.z});
                dash->setRotation(mg::Quat::euler(0, ball_feel::yawOf(b - a), 0));
                dash->setActive(true);
            }
            // Counted even if the dash object is gone, so the later ones keep their places.
            ++shown;
            along += spacing;
        }
        walked += len;
    }
    // Fading towards the end of what is shown; the rest hidden.
    for (size_t i = 0; i < m_dashObjects.size(); ++i) {
        mg::SceneObject* dash = m_dashObjects[i].get();
        if (!dash) continue;
        if (static_cast<int>(i) >= shown) {
            if (dash->activeSelf()) dash->setActive(false);
            continue;
        }
        if (auto* r = dash->get<mg::MeshRenderer>()) {
            // With 40 shown, the first keeps its full alpha and the last has 0.025 of it.
            const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(std::max(shown, 1));
            r->material().color = mg::Rgba(color.r, color.g, color.b, color.a * fade);
        }
    }
    m_shown = shown;
    if (!line->activeSelf()) line->setActive(shown > 0);
    if (shown == 0) line->setActive(false);
}
