// A hub raise to five handlers against a plain loop over five std::functions doing the same
// work. The trace is off, as in a game run without --trace.
#include <benchmark/benchmark.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "events/game_manager.h"

namespace {

class Listener {
public:
    void onEnterState(const std::string& stateID) { m_seen += stateID.size(); }
    size_t seen() const { return m_seen; }

private:
    size_t m_seen = 0;
};

const std::string STATE = "PLAY";

void HubRaiseOurs(benchmark::State& state) {
    std::array<Listener, 5> listeners;
    for (Listener& l : listeners) GameManager::onEnterState.add<&Listener::onEnterState>(&l);
    for (auto _ : state) {
        GameManager::enterState(STATE);
        benchmark::ClobberMemory();
    }
    for (Listener& l : listeners) GameManager::onEnterState.remove<&Listener::onEnterState>(&l);
    benchmark::DoNotOptimize(listeners[0].seen());
}
BENCHMARK(HubRaiseOurs)->Name("HubRaise/ours");

void HubRaiseBaseline(benchmark::State& state) {
    std::array<Listener, 5> listeners;
    std::vector<std::function<void(const std::string&)>> handlers;
    for (Listener& l : listeners) handlers.emplace_back([&l](const std::string& id) { l.onEnterState(id); });
    for (auto _ : state) {
        for (const auto& h : handlers) h(STATE);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(listeners[0].seen());
}
BENCHMARK(HubRaiseBaseline)->Name("HubRaise/baseline");

}  // namespace

namespace {

// N subscribers come and go as a scene's do: all added, then all removed, last first (as a
// component that leaves again at once does) or first first (a scene unloading in order).
void HubSubscribers(benchmark::State& state, bool firstLeavesFirst) {
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (Listener& l : listeners) GameManager::onEnterState.add<&Listener::onEnterState>(&l);
        if (firstLeavesFirst)
            for (Listener& l : listeners) GameManager::onEnterState.remove<&Listener::onEnterState>(&l);
        else
            for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
                GameManager::onEnterState.remove<&Listener::onEnterState>(&*it);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(HubSubscribers, lastLeavesFirst, false)->RangeMultiplier(4)->Range(1000, 16000)->Complexity();
BENCHMARK_CAPTURE(HubSubscribers, firstLeavesFirst, true)->RangeMultiplier(4)->Range(1000, 16000)->Complexity();

}  // namespace
