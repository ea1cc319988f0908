// Adapter of the engine maker's video ad service.
#pragma once

#include <string>

#include "core/component.h"

class EngineVideoAds : public mg::Component {
public:
    bool enableTestMode = false;

    // Shows the placement if it has an ad ready; "video" earns no reward.
    static bool _ShowAd(const std::string& zoneID);
};
