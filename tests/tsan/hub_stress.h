// Registration and removal from several threads while the main thread raises. Run under
// ThreadSanitizer (test_tsan) and in the plain build (test_events).
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "events/game_manager.h"
#include "events/golf_manager.h"

namespace hubstress {

// Counted on the main thread (handlers run where the raise runs), read after the join.
class Counter {
public:
    void onState(const std::string&) { ++calls; }
    int score(int) { ++calls; return 7; }
    long calls = 0;
};

// Takes itself off the list from inside the call, as a component disabled by a handler does.
class SelfRemover {
public:
    void onState(const std::string&) {
        ++calls;
        GameManager::onEnterState.remove<&SelfRemover::onState>(this);
    }
    long calls = 0;
};

inline void runRegistrationStress(int threadCount, int rounds) {
    Counter permanent;
    GameManager::onEnterState.add<&Counter::onState>(&permanent);

    std::atomic<int> running{threadCount};
    std::atomic<bool> go{false};
    std::vector<Counter> owned(static_cast<size_t>(threadCount) * 2);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            Counter& a = owned[static_cast<size_t>(t) * 2];
            Counter& b = owned[static_cast<size_t>(t) * 2 + 1];
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < rounds; ++i) {
                GameManager::onEnterState.add<&Counter::onState>(&a);
                GameManager::onEnterState.add<&Counter::onState>(&b);
                GameManager::onEnterState.add<&Counter::onState>(&a);
                GolfManager::onGetOtherScore.add<&Counter::score>(&b);
                GameManager::onEnterState.remove<&Counter::onState>(&a);
                GameManager::onEnterState.remove<&Counter::onState>(&b);
                GolfManager::onGetOtherScore.remove<&Counter::score>(&b);
                GameManager::onEnterState.remove<&Counter::onState>(&a);
                GameManager::onEnterState.remove<&Counter::onState>(&b);  // already gone
            }
            running.fetch_sub(1);
        });
    }

    long raises = 0;
    long selfRemoverCalls = 0;
    go.store(true);
    long selfRemovers = 0;
    while (running.load() > 0) {
        // Now and then a handler that removes itself, racing the workers' registrations.
        SelfRemover once;
        if (raises % 8 == 0) {
            GameManager::onEnterState.add<&SelfRemover::onState>(&once);
            ++selfRemovers;
        }
        GameManager::enterState("ROLL");
        ++raises;
        selfRemoverCalls += once.calls;
        int answer = GolfManager::getOtherScore(0);
        EXPECT_TRUE(answer == -1 || answer == 7) << answer;
    }
    for (auto& th : threads) th.join();

    EXPECT_EQ(permanent.calls, raises);
    EXPECT_EQ(selfRemoverCalls, selfRemovers);
    EXPECT_EQ(GameManager::onEnterState.size(), 1u);
    EXPECT_EQ(GolfManager::onGetOtherScore.size(), 0u);

    std::vector<long> before;
    for (const Counter& c : owned) before.push_back(c.calls);
    GameManager::enterState("ROLL");
    for (size_t i = 0; i < owned.size(); ++i) EXPECT_EQ(owned[i].calls, before[i]) << "handler " << i;

    GameManager::onEnterState.remove<&Counter::onState>(&permanent);
    EXPECT_EQ(GameManager::onEnterState.size(), 0u);
}

}  // namespace hubstress
