// The engine maker's video ad service: it initialises in a while, then keeps every placement
// loaded by itself; a shown placement has its next ad once its load time has passed again.
#include "platform/standins/ad_sdks.h"

namespace mg {

StandInVideoService::StandInVideoService(const AdNetworkBehaviour& behaviour, AdScreen& screen,
                                         std::function<double()> now)
    : m_behaviour(behaviour), m_screen(screen), m_now(std::move(now)) {}

bool StandInVideoService::isInitialized() const { return m_initializedAt && m_now() >= *m_initializedAt; }

void StandInVideoService::initialize(const std::string& gameId, bool testMode) {
    m_calls.push_back("initialize " + gameId + (testMode ? " test" : ""));
    if (!m_behaviour.supported) throw AdSdkError("video ad service: not supported on this platform");
    // Only the first call sets the time, so a repeated initialize does not send the placements
    // back to waiting. The call is logged above even when the service then throws.
    if (!m_initializedAt) m_initializedAt = m_now() + m_behaviour.initSeconds;
}

const AdFormatBehaviour& StandInVideoService::behaviourOf(const std::string& placement) const {
    return m_behaviour.format(placement);
}

// The clock time from which the placement has an ad. Until a show has written its own entry in
// m_nextReady, the time counts from initialisation: initialize at 10 with initSeconds 2 and
// loadSeconds 3 gives 15.
double StandInVideoService::readyAt(const std::string& placement) const {
    if (!m_initializedAt) return NEVER;
    const AdFormatBehaviour& b = behaviourOf(placement);
    if (!b.ready) return NEVER;
    auto it = m_nextReady.find(placement);
    return it != m_nextReady.end() ? it->second : *m_initializedAt + b.loadSeconds;
}

bool StandInVideoService::isReady(const std::optional<std::string>& placement) const {
    return isInitialized() && m_now() >= readyAt(placement.value_or(""));
}

void StandInVideoService::show(const std::optional<std::string>& placement, std::function<void(ShowResult)> onResult) {
    const std::string name = placement.value_or("");
    m_calls.push_back("show " + (placement ? name : std::string("(default)")));
    // The result is queued, not called here, so onResult runs from a later update() and not inside
    // the caller's own show().
    auto finish = [this, onResult](ShowResult r) {
        m_results.push_back([onResult, r] {
            if (onResult) onResult(r);
        });
    };
    if (!isReady(placement)) {
        finish(ShowResult::Failed);
        return;
    }
    const AdFormatBehaviour& b = behaviourOf(name);
    if (b.ending == AdEnding::Failed) {
        // This ad never reaches the screen, but the attempt uses it up: the placement is not ready
        // again until loadSeconds have passed.
        m_nextReady[name] = m_now() + b.loadSeconds;
        finish(ShowResult::Failed);
        return;
    }
    m_nextReady[name] = NEVER;  // this ad is in use; the next one loads once it is over
    m_showing = true;
    m_screen.showAd("Test video ad\nvideo network", b.showSeconds,
                    [this, name, b, finish] {
                        m_showing = false;
                        m_nextReady[name] = m_now() + b.loadSeconds;
                        finish(b.ending == AdEnding::Finished ? ShowResult::Finished : ShowResult::Skipped);
                    },
                    {});
}

void StandInVideoService::update(double) {
    // The queue is moved out before it runs. A callback that calls show() may queue another
    // result, which then waits for the next update instead of growing the vector being walked.
    auto results = std::move(m_results);
    m_results.clear();
    for (auto& r : results) r();
}

}  // namespace mg
