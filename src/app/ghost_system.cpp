/*
 * Loads the stored best try of a hole and moves a translucent ball along its path. sceneLoaded
 * only resets the state; the next pollInput loads the try and places the ball at the path's start.
 * Entering ROLL sets it running, and from then on each fixedStep moves it one position further.
 */
#include "app/ghost_system.h"

#include <filesystem>

#include "ball/ball_script.h"
#include "core/render.h"
#include "core/scene.h"
#include "core/services.h"
#include "events/game_manager.h"
#include "events/versus.h"
#include "persistence/constants.h"
#include "persistence/ghost_files.h"

namespace mg {

// The subscription holds this object's address, so the destructor has to take it back.
GhostSystem::GhostSystem(Runtime& runtime) : m_runtime(runtime) {
    GameManager::onEnterState.add<&GhostSystem::onEnterState>(this);
}

GhostSystem::~GhostSystem() { GameManager::onEnterState.remove<&GhostSystem::onEnterState>(this); }

void GhostSystem::sceneLoaded() {
    m_sceneNew = true;
    m_running = false;
    m_ghost = nullptr;
    m_try = {};
}

// The flag is cleared before the checks, so a hole without a ghost is tried once and not again
// each frame.
void GhostSystem::pollInput(InputState& /*input*/) {
    if (!m_sceneNew) return;
    m_sceneNew = false;
    Scene* scene = Scenes::current();
    if (!scene || !scene->findObjectOfType<BallScript>()) return;
    // A match's turns are a race against the others, not against one's own best.
    if (Versus::isMatch() || !Constants::isGhostOn()) return;
    if (load(*scene)) place(*scene);
}

bool GhostSystem::load(Scene& scene) {
    const std::string dataDir = App::dataFolder();
    if (dataDir.empty()) return false;
    const std::string file = ghostfiles::fileFor(dataDir, scene.index());
    // With the error code a failed lookup does not throw and counts as no ghost stored.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        DebugLog::info("Ghost: none stored for " + scene.name());
        return false;
    }
    try {
        replay::Round stored = replay::readFile(file, replay::Kind::Ghost);
        replay::HoleRun& best = stored.holes.front();
        // A ghost of another hole, or of a course stepped at another rate, would not run true here.
        if (best.scene != scene.name() || best.buildIndex != scene.index() ||
            stored.fixedStep != m_runtime.clock().fixedDelta())
            throw replay::RunFileError(file + ": a ghost of " + best.scene + ", not of " + scene.name());
        // place and fixedStep rely on at least one position.
        if (best.path.empty()) throw replay::RunFileError(file + ": a ghost with no path");
        m_try = std::move(best);
        return true;
    } catch (const replay::RunFileError& e) {
        DebugLog::warning(std::string("Ghost ignored: ") + e.what());
        return false;
    }
}

void GhostSystem::place(Scene& scene) {
    const BallScript* ball = scene.findObjectOfType<BallScript>();
    SceneObject& ghost = scene.create(OBJECT_NAME);
    // As large as the ball looks: its sphere may be a child scaled apart from the body.
    const MeshRenderer* look0 = ball->object().getInChildren<MeshRenderer>();
    ghost.setLocalScale(look0 ? look0->object().lossyScale() : ball->object().lossyScale());
    ghost.setPosition(m_try.path.front());
    auto* look = ghost.add<MeshRenderer>();
    look->mesh = BuiltinMesh::Sphere;
    Material m = look->material();
    m.shader = Shader::find(Shader::TRANSPARENT_DIFFUSE);
    m.color = Rgba(1, 1, 1, ALPHA);
    look->setMaterial(m);
    m_ghost = &ghost;
    m_step = 0;
}

void GhostSystem::onEnterState(const std::string& stateID) {
    // Later strokes enter ROLL too but change nothing, as m_running stays set until the next
    // scene.
    if (m_ghost && stateID == GameManager::stateName(GameManager::State::ROLL)) m_running = true;
}

void GhostSystem::fixedStep(float /*dt*/) {
    SceneObject* ghost = m_ghost.get();
    // Stops on the last position: a path of 3 starts at index 0, moves to 1 and 2, then rests
    // there.
    if (!ghost || !m_running || m_step + 1 >= m_try.path.size()) return;
    ghost->setPosition(m_try.path[++m_step]);
}

}  // namespace mg
