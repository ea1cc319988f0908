/*
 * Declares the ad registration, with Registry only forward-declared to keep includes light.
 */
#pragma once

namespace mg {
class Registry;
}

void registerAdsComponents(mg::Registry& registry);
