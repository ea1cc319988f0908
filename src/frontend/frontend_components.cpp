#include "frontend/frontend_components.h"

#include "core/registry.h"
#include "frontend/tarn_constants.h"

void registerFrontendComponents(mg::Registry& registry) { registry.add<Tarn::Constants>("Tarn::Constants"); }
