/*
 * Declares the call that registers the game-flow components; a forward declaration of mg::Registry
 * is enough for a reference.
 */
#pragma once

namespace mg {
class Registry;
}

void registerGameFlowComponents(mg::Registry& registry);
