/*
 * Sets up and tears down the world each ball test runs in. The constructor registers components
 * and writes the scene, project settings and assets, and start() then brings up the runtime with
 * the input feed attached. A test makes its objects after start().
 */
#include "ball_fixture.h"

#include "platform/audio/fixture.h"

namespace balltest {

BallFixture::BallFixture() {
    mg::registerPhysicsComponents(registry);
    mg::registerAudioComponents(registry);
    registerBallComponents(registry);
    oneScene(R"({"objects": []})", "empty");
    content.write("project.json", R"({"physics": {"fixedStep": 0.02},
        "tags": ["Player", "Hole", "Game"],
        "layers": {"8": "Wall", "9": "triangle", "10": "PaperMache", "11": "Ball", "12": "Rock"},
        "input": {"axes": {"Mouse X": {"mouse": "x", "sensitivity": 1},
                           "Mouse Y": {"mouse": "y", "sensitivity": 1}}}})");
    content.write("assets/clips/stroke.wav", mgtest::sineWav(0.1, 440, 0.5));
    content.write("assets/clips/wall.wav", mgtest::sineWav(0.1, 440, 0.5));
    content.write("assets/physics/bouncy.json",
                  R"({"bounciness": 1, "friction": 0, "bounceCombine": "maximum", "frictionCombine": "minimum"})");
    content.write("assets/physics/grass.json", R"({"friction": 0.9})");
    content.write("assets/physics/ice.json", R"({"friction": 0.05})");
    content.tmpl("Spark", R"({"name": "Spark"})");
}

BallFixture::~BallFixture() {
    // The runtime is null if start() was not called. The feed is a member here and is destroyed
    // before the World base, so it must be detached first.
    if (runtime) runtime->removeSystem(&feed);
    end();
    // The pause flag is static and would carry over into the next test.
    GameConfig::setPaused(false);
}

mg::Runtime& BallFixture::start(mg::RunPlatform platform) {
    // audioPlays() counts trace lines, so recording is switched on before the run starts.
    options.recordTrace = true;
    options.platform = platform;
    World::start(0);
    runtime->addSystem(&feed);
    return *runtime;
}

}  // namespace balltest
