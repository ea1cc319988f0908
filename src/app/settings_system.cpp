#include "app/settings_system.h"

#include "persistence/pref_keys.h"

namespace mg {

SettingsSystem::SettingsSystem(Runtime& runtime, std::optional<bool> fullscreen) : m_runtime(runtime) {
    PrefsStore& prefs = m_runtime.prefs();
    m_fullscreen = prefs.getInt(prefkeys::FULLSCREEN, 0) == 1;
    m_graphicsLevel = prefs.getInt(prefkeys::GRAPHICS_LEVEL, -1);
    // A level the project no longer has (or a hand-edited one) hands the choice back.
    const int levels = static_cast<int>(m_runtime.qualityNames().size());
    if (m_graphicsLevel >= levels) m_graphicsLevel = -1;
    m_runtime.setFullscreen(m_fullscreen);
    if (m_graphicsLevel >= 0) m_runtime.setQualityLevel(m_graphicsLevel);
    if (fullscreen) m_runtime.setFullscreen(*fullscreen);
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
    if (const int level = graphicsLevel(); level != m_graphicsLevel) {
        m_graphicsLevel = level;
        prefs.setInt(prefkeys::GRAPHICS_LEVEL, level);
    }
}

}  // namespace mg
