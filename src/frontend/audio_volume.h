// Volume components: a sound source beside one follows the game's sound setting
// ("AudioVolume", 0 off, 1 on) and the music or effects level, while keeping its own level
// relative to them. A source is an effect unless its component says it is the music.
//
// Two kinds exist because scenes use both: AudioVolume follows the setting on its own every
// frame; Tarn::AudioVolume only when created and when the options menu asks it to.
#pragma once

#include "core/component.h"

// The source's volume is the setting times volScalar.
class AudioVolume : public mg::Component {
public:
    float volScalar = 1;
    bool useUpdate = true;  // re-apply the setting every frame
    bool music = false;     // follows the music level, not the effects one

    void OnCreate() override;
    // After every frame's logic, so a change made by any button or key this frame is heard
    // in the same frame.
    void OnLateFrame() override;
    void apply();
};

namespace Tarn {

// The source's volume is the setting times the volume the source had when this was made.
class AudioVolume : public mg::Component {
public:
    void OnCreate() override;
    // Re-reads the setting; the options menu calls it on every active one after a toggle.
    void updateVolume();
    // Makes the source follow the music level; the music object's component is made so.
    void setMusic(bool music);

    float initialVolume() const { return m_initalVol; }

private:
    float m_initalVol = 1;
    bool m_music = false;
};

}  // namespace Tarn
