#include "app/settings_system.h"

#include "persistence/key_prefs.h"
#include "persistence/pref_keys.h"

namespace mg {

namespace {
// Smaller than this, or larger than any screen, a stored size is a hand-edit's, not a window's.
constexpr int SMALLEST = 16, LARGEST = 16384;
}  // namespace

SettingsSystem::SettingsSystem(Runtime& runtime, std::optional<bool> fullscreen, Window* window, bool sizeGiven)
    : m_runtime(runtime), m_window(window) {
    PrefsStore& prefs = m_runtime.prefs();
    m_fullscreen = prefs.getInt(prefkeys::FULLSCREEN, 0) == 1;
    m_vsync = prefs.getInt(prefkeys::VSYNC, 1) != 0;
    m_graphicsLevel = prefs.getInt(prefkeys::GRAPHICS_LEVEL, -1);
    // A level the project no longer has (or a hand-edited one) hands the choice back.
    const int levels = static_cast<int>(m_runtime.qualityNames().size());
    if (m_graphicsLevel >= levels) m_graphicsLevel = -1;
    m_runtime.setFullscreen(m_fullscreen);
    m_runtime.setVsync(m_vsync);
    if (m_graphicsLevel >= 0) m_runtime.setQualityLevel(m_graphicsLevel);
    if (fullscreen) m_runtime.setFullscreen(*fullscreen);
    m_width = prefs.getInt(prefkeys::WINDOW_WIDTH, 0);
    m_height = prefs.getInt(prefkeys::WINDOW_HEIGHT, 0);
    const bool usable = m_width >= SMALLEST && m_height >= SMALLEST && m_width <= LARGEST && m_height <= LARGEST;
    if (m_window && !sizeGiven && usable) m_window->setSize(m_width, m_height);
    // The player's keys; the options' KEYS panel stores its changes itself.
    m_runtime.input().setBindings(KeyPrefs::load());
    store();
    m_runtime.addSystem(this);
}

SettingsSystem::~SettingsSystem() {
    store();  // a change made in the last frame is kept too
    m_runtime.removeSystem(this);
}

int SettingsSystem::graphicsLevel() const { return m_runtime.qualityAutomatic() ? -1 : m_runtime.qualityLevel(); }

void SettingsSystem::store() {
    PrefsStore& prefs = m_runtime.prefs();
    if (m_runtime.fullscreen() != m_fullscreen) {
        m_fullscreen = m_runtime.fullscreen();
        prefs.setInt(prefkeys::FULLSCREEN, m_fullscreen ? 1 : 0);
    }
    if (m_runtime.vsync() != m_vsync) {
        m_vsync = m_runtime.vsync();
        prefs.setInt(prefkeys::VSYNC, m_vsync ? 1 : 0);
    }
    // The size in a window only: a screen-filling one has the screen's.
    if (m_window && !m_window->fillsScreen()) {
        int w = 0, h = 0;
        m_window->windowSize(w, h);
        if (w != m_width || h != m_height) {
            m_width = w;
            m_height = h;
            prefs.setInt(prefkeys::WINDOW_WIDTH, w);
            prefs.setInt(prefkeys::WINDOW_HEIGHT, h);
        }
    }
    if (const int level = graphicsLevel(); level != m_graphicsLevel) {
        m_graphicsLevel = level;
        prefs.setInt(prefkeys::GRAPHICS_LEVEL, level);
    }
}

}  // namespace mg
