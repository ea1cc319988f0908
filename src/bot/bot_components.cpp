/*
 * Ties the aim guide type and four of its members to names in the registry.
 */
#include "bot/bot_components.h"

#include "bot/aim_guide.h"

void registerBotComponents(mg::Registry& registry) {
    // These strings are separate from the C++ names, so renaming a member leaves them unchanged.
    registry.add<bot::AimGuide>("AimGuide")
        .field("dashes", &bot::AimGuide::dashes)
        .field("spacing", &bot::AimGuide::spacing)
        .field("dashSize", &bot::AimGuide::dashSize)
        .field("color", &bot::AimGuide::color);
}
