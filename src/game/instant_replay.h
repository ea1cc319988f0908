// The score card's REPLAY: the hole's shots shown again from a chase view, at normal or double
// speed, from the ball's path as it was recorded (one position a physics step), never simulated
// again. Any key, button or touch ends it; so does the path's end, where the shots ended. The
// card hides meanwhile and comes back as it was, the ball and the camera where they stood.
#pragma once

#include <cstddef>
#include <vector>

#include "core/component.h"
#include "core/math.h"
#include "core/ref.h"
#include "game/replay_file.h"

class InstantReplay : public mg::Component {
public:
    // The hole last finished as its recorder kept it; the recorder sets it as the card comes up.
    static inline replay::HoleRun tape;
    // A rest between strokes is shown this long at most, not the whole time the shot was aimed.
    static constexpr float MAX_REST_SECONDS = 0.5f;

    mg::Ref<mg::SceneObject> scorePanel;
    float chaseDistance = 5.0f;  // behind the ball, along its travel
    float chaseHeight = 1.5f;    // above it
    float lookSlerp = 4.0f;      // per second, how fast the view turns after the ball

    // The replay at normal speed, and at double; nothing without a tape of this hole.
    void play();
    void playDouble();
    bool playing() const { return m_speed > 0; }
    // The ball's place in the replay: the sample shown now.
    size_t shown() const { return m_frames.empty() ? 0 : m_frames[m_at]; }

    void OnLateFrame() override;
    void OnDisabled() override;

private:
    void start(int speed);
    void stop();
    void showSample(bool snap);

    int m_speed = 0;
    double m_time = 0;
    size_t m_at = 0;
    std::vector<size_t> m_frames;  // the samples to show, long rests cut short
    bool m_started = false;        // the frame the replay began in has passed
    mg::Ref<mg::SceneObject> m_ball;
    mg::Ref<mg::SceneObject> m_camera;
    mg::Vec3 m_ballAt;
    mg::Vec3 m_cameraAt;
    mg::Quat m_cameraTurn;
    mg::Vec3 m_facing{0, 0, 1};
    mg::Vec3 m_viewAt;  // the chase view as it follows the ball
    mg::Quat m_viewTurn;
};
