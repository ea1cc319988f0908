/*
 * Binds the text names of the aim guide and its options switch to their public members, so the
 * registry can reach them by name; toggle is bound as an operation, the rest as fields.
 */
#include "bot/bot_components.h"

#include "bot/aim_guide.h"
#include "core/ui.h"

void registerBotComponents(mg::Registry& registry) {
    registry.add<bot::AimGuide>("AimGuide")
        .field("dashes", &bot::AimGuide::dashes)
        .field("spacing", &bot::AimGuide::spacing)
        .field("dashSize", &bot::AimGuide::dashSize)
        .field("color", &bot::AimGuide::color);
    registry.add<bot::AimGuideSwitch>("AimGuideSwitch")
        .field("label", &bot::AimGuideSwitch::label)
        .field("prefix", &bot::AimGuideSwitch::prefix)
        .field("on", &bot::AimGuideSwitch::on)
        .field("off", &bot::AimGuideSwitch::off)
        .op("toggle", &bot::AimGuideSwitch::toggle);
}
