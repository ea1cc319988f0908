// The aim guide: while the player aims, a line of dashes in front of the ball shows where a
// shot at the power now on the bar would roll, up to its first bounce, fading as it goes. It
// is the shot simulation the bot plays with, run on the player's shot, so it shows what the
// shot does (the hill turning it back, the slope, the cup catching it). On unless the player
// turns it off in the options ("Aim guide: On/Off", the preference AimGuide).
#pragma once

#include <memory>
#include <vector>

#include "core/component.h"
#include "core/math.h"
#include "core/ref.h"

class BallScript;

namespace ball_feel {
class ShotSimulator;
}  // namespace ball_feel

class AimGuide : public mg::Component {
public:
    int dashes = 40;        // at most this many
    float spacing = 0.45f;  // world units from one dash to the next
    mg::Vec3 dashSize{0.13f, 0.015f, 0.28f};
    mg::Rgba color{1, 1, 1, 0.85f};  // of the first dash; the last fades to nothing

    AimGuide();
    ~AimGuide() override;

    void OnStart() override;
    void OnDisabled() override;
    void OnLateFrame() override;

    // The dashes shown now (tests, screenshots).
    int shownDashes() const { return m_shown; }
    const std::vector<mg::Vec3>& path() const { return m_path; }

private:
    bool wanted(const BallScript& ball) const;
    void place(const BallScript& ball);
    void hide();

    mg::Ref<BallScript> m_ball;
    mg::Ref<mg::SceneObject> m_line;
    std::vector<mg::Ref<mg::SceneObject>> m_dashObjects;
    std::unique_ptr<ball_feel::ShotSimulator> m_sim;
    std::vector<mg::Vec3> m_path;
    float m_power = -1, m_yaw = 0;
    mg::Vec3 m_from;
    int m_shown = 0;
};
