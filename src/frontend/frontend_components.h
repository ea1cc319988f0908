#pragma once

namespace mg {
class Registry;
}

void registerFrontendComponents(mg::Registry& registry);
