/*
 * Fills the given registry by calling the register function of each module in turn, and keeps no
 * state of its own.
 */
#include "app/game_components.h"

#include "ads/ads_components.h"
#include "app/ui_demo.h"
#include "ball/ball_components.h"
#include "cameras/cameras_components.h"
#include "events/events_components.h"
#include "frontend/frontend_components.h"
#include "game/game_components.h"
#include "persistence/persistence_components.h"
#include "platform/audio/components.h"
#include "platform/physics/components.h"
#include "platform/render/world.h"
#include "platform/ui/components.h"
#include "shell/shell_components.h"

namespace mg {

// The program calls this before it builds the Runtime on the same registry. A type added to a
// listed module belongs in that module's own function; a new module needs its include above and a
// call here.
void registerGameComponents(Registry& registry) {
    registerAdsComponents(registry);
    registerAudioComponents(registry);
    registerBallComponents(registry);
    registerCameraComponents(registry);
    registerEventsComponents(registry);
    registerFrontendComponents(registry);
    registerGameFlowComponents(registry);
    registerPersistenceComponents(registry);
    registerPhysicsComponents(registry);
    registerRenderComponents(registry);
    registerShellComponents(registry);
    registerUiComponents(registry);
    registerUiDemoComponents(registry);
}

}  // namespace mg
