// Registers the bot's scene components (the aim guide and its options switch).
#pragma once

#include "core/registry.h"

void registerBotComponents(mg::Registry& registry);
