// Registers the front end's components: menus, level select, music and volume.
#pragma once

namespace mg {
class Registry;
}

void registerFrontendComponents(mg::Registry& registry);
