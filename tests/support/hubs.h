// The handlers still registered on the game's process-wide hubs. A component takes its
// handlers off when it is disabled, so once a scene has unloaded there must be none.
#pragma once

#include <cstddef>
#include <string>

namespace mgtest {

// How many handlers are registered on all the hubs together.
size_t registeredHandlers();
// The hubs that still hold handlers, as "BaseGameManager::onGameStart (1), ...", or "".
std::string leftoverHandlers();

}  // namespace mgtest
