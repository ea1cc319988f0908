// Registers the engine's sound component, AudioSource, with its scene fields:
//   {"type": "AudioSource", "clip": {"clip": "music"}, "volume": 0.8, "loop": true,
//    "mute": false, "playOnStart": true}
// and the bound operations "play" and "stop".
#pragma once

#include "core/registry.h"

namespace mg {

void registerAudioComponents(Registry& registry);

}  // namespace mg
