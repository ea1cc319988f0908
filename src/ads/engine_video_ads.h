// Adapter of the engine maker's video ad service. All of it is static but the start-up, since
// the service itself is one per application.
#pragma once

#include <functional>
#include <string>

#include "core/ad_sdks.h"
#include "core/component.h"

class EngineVideoAds : public mg::Component {
public:
    bool enableTestMode = false;

    // True while the placement last passed to TryShowAd is "video", which earns no reward.
    static inline bool isNative = false;
    // The callbacks of the last ShowAd, run when the shown ad ends.
    static inline std::function<void()> _handleFinished;
    static inline std::function<void()> _handleSkipped;
    static inline std::function<void()> _handleFailed;
    static inline std::function<void()> _onContinue;

    void OnStart() override;

    static bool isShowing();
    static bool isSupported();
    static bool isInitialized();

    static bool IsReady() { return IsReady(std::string()); }
    // An empty placement is the service's default one.
    static bool IsReady(const std::string& zoneID);

    // Shows the placement (empty: the default one) and keeps the callbacks for its end.
    static void ShowAd(const std::string& zoneID = {}, std::function<void()> handleFinished = {},
                       std::function<void()> handleSkipped = {}, std::function<void()> handleFailed = {},
                       std::function<void()> onContinue = {});

    // Shows the placement if it has an ad ready; "video" earns no reward.
    static bool TryShowAd(const std::string& zoneID);

    static void HandleShowResult(mg::ShowResult result);

private:
    double m_initStartedAt = 0;
};
