// The ghost: on a hole with a stored best try (and the option on), a translucent ball that
// plays that try beside the player's, one recorded position a physics step, from the moment
// the player strikes the first stroke. The stored try is shown as recorded, never simulated.
#pragma once

#include <cstddef>
#include <string>

#include "core/ref.h"
#include "game/replay_file.h"
#include "platform/runtime/runtime.h"

namespace mg {

class GhostSystem final : public FrameSystem {
public:
    static constexpr const char* OBJECT_NAME = "Ghost";
    static constexpr float ALPHA = 0.4f;

    explicit GhostSystem(Runtime& runtime);
    ~GhostSystem() override;
    GhostSystem(const GhostSystem&) = delete;
    GhostSystem& operator=(const GhostSystem&) = delete;

    void pollInput(InputState& input) override;
    void fixedStep(float dt) override;
    void sceneLoaded() override;

    // ROLL starts the ghost with the player's first stroke.
    void onEnterState(const std::string& stateID);

    // The ghost's ball in the current hole, or null.
    SceneObject* ghost() const { return m_ghost.get(); }

private:
    // The stored try of this hole when it is one for this hole; null with one log line otherwise.
    bool load(Scene& scene);
    void place(Scene& scene);

    Runtime& m_runtime;
    replay::HoleRun m_try;
    Ref<SceneObject> m_ghost;
    size_t m_step = 0;
    bool m_sceneNew = false;
    bool m_running = false;
};

}  // namespace mg
