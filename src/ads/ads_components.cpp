#include "ads/ads_components.h"

#include "core/registry.h"

void registerAdsComponents(mg::Registry& registry) {
    (void)registry;
}
