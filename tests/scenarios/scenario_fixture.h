// Real scenes played headless. A scenario's content folder sees the game's own project,
// assets, templates and scenes ("scenes/..."), and the small holes of this folder
// ("test/..."), under a build list the scenario chooses; the game then runs in-process with
// scripted input, exactly as `minigolf --input` would play it.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ball/ball_script.h"
#include "core/scene_object.h"
#include "core/ui.h"
#include "game/game_script.h"
#include "support/content_dir.h"
#include "support/world.h"

namespace mgtest {

inline const std::string GAME_CONTENT = std::string(MG_SOURCE_DIR) + "/content";
inline const std::string TEST_SCENES = std::string(MG_SOURCE_DIR) + "/tests/scenarios/scenes";

// A content folder of links to the game's content and to this folder's scenes.
class ScenarioContent {
public:
    // `scenes`: paths, or a whole entry ({"name": ..., "file": ...}) for a file listed twice.
    explicit ScenarioContent(const std::vector<std::string>& scenes);
    const std::string& path() const { return m_dir.path(); }
    // A scratch file beside the content (input scripts, ad and remote-config files).
    std::string file(const std::string& name, const std::string& text) const {
        return m_dir.write("scratch/" + name, text);
    }

private:
    ContentDir m_dir;
};

// One headless game: the runtime, its trace, and the pieces of a hole a scenario looks at.
class Game : public World {
public:
    struct Setup {
        mg::RunPlatform platform = mg::RunPlatform::Desktop;
        std::string adsFile;                  // the stand-in ad networks (--ads)
        std::string remoteConfigFile;         // --remote-config
        std::vector<std::string> localeDirs;  // folders of compiled catalogues
        std::string dataDir;                  // a store kept in a folder (a later Game restarts on it)
        uint64_t seed = 7;
    };
    Game(const std::string& contentDir, const std::string& inputScript) : Game(contentDir, inputScript, Setup{}) {}
    Game(const std::string& contentDir, const std::string& inputScript, const Setup& setup);

    mg::Runtime& rt() { return *runtime; }
    // Plays on until `seconds` of unscaled time have passed since the start.
    void playUntil(double seconds);

    template <class T>
    T& part(const std::string& path) {
        return component<T>(path);
    }
    BallScript& ball() { return part<BallScript>("Ball"); }
    GameScript& game() { return part<GameScript>("Game"); }
    std::string text(const std::string& path) { return part<mg::UiText>(path).text; }
    bool shown(const std::string& path);
    // The panel's animation has it on screen (a panel stays active while it slides out).
    bool slidIn(const std::string& panel);

    // The frame of the first trace line that reads `line` (frame number left out), if any.
    std::optional<int> frameOf(const std::string& line, int fromFrame = 0) const;
    bool traced(const std::string& line) const { return frameOf(line).has_value(); }
    int count(const std::string& line) const { return static_cast<int>(World::traced(line)); }
    bool logged(const std::string& text) const { return World::logged(text) > 0; }
};

// Lines of an input script: a key (tapped for 0.05 s, or held as long as asked) or a pad
// button tapped, a click, at `t` seconds.
inline std::string at(double t) { return std::to_string(t); }
inline std::string key(double t, const std::string& k, double held = 0.05) {
    return at(t) + " key_down " + k + "\n" + at(t + held) + " key_up " + k + "\n";
}
// A stroke's charge from the empty bar (0.7 a second) that sends the ball straight down a
// small test hole into its cup, 0.54 of power.
inline constexpr double INTO_THE_CUP = 0.77;
// A hole in one on a small test hole that starts at `t` seconds: Return starts, Space shoots
// straight into the cup, Return continues from the card.
inline std::string holeInOne(double t) {
    return key(t + 0.3, "Return") + key(t + 1.5, "Space", INTO_THE_CUP) + key(t + 9.72, "Return");
}
inline std::string pad(double t, const std::string& b) {
    return at(t) + " pad_down " + b + "\n" + at(t + 0.05) + " pad_up " + b + "\n";
}
inline std::string click(double t, const std::string& path) { return at(t) + " click " + path + "\n"; }

// Where an object faces, in degrees about the vertical (0 along +z).
inline float yawOf(const mg::SceneObject& o) {
    const mg::Vec3 f = o.forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

// A game on a phone: the consent panel, the store links and the save-me video are there.
inline Game::Setup onAPhone() {
    Game::Setup phone;
    phone.platform = mg::RunPlatform::Android;
    return phone;
}

}  // namespace mgtest
