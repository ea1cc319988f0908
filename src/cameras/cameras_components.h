/*
 * Declares the one call that registers the camera components.
 */
#pragma once

namespace mg {
class Registry;
}

void registerCameraComponents(mg::Registry& registry);
