// The ids and keys of the four ad networks, filled in by the scene that holds the ads object.
#pragma once

#include <string>

#include "core/component.h"
#include "core/ref.h"

class AdIds : public mg::Component {
public:
    static inline mg::Ref<AdIds> _instance;

    std::string BannerVideoAppId;
    std::string BannerVideoBannerId;
    std::string BannerVideoInterstitialId;
    std::string BannerVideoRewardedVideoId;
    std::string EngineVideoGameId;
    std::string MediationAppKey;
    std::string RewardedInterstitialSdkKey;

    void OnCreate() override {
        if (!_instance) _instance = this;
    }
};
