// Registration and removal from several threads while the main thread raises. Run under
// ThreadSanitizer (test_tsan) and in the plain build (test_events).
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "events/game_manager.h"
#include "events/golf_manager.h"

namespace hubstress {

// Counted on the main thread (handlers run where the raise runs).
class Counter {
public:
    void onState(const std::string&) { ++calls; }
    int score(int) {
        ++calls;
        return 7;
    }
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

// Every worker keeps one standing registration of `a` and of `b` and, in each round, adds
// and removes more around them. A lost addition makes a later removal take a standing one,
// a lost removal leaves one too many: either shows in the final list. Between its steps the
// worker's registrations are one of these (count of a, count of b), so any raise that calls
// them another number of times read a list no worker ever stored.
inline const std::set<std::pair<long, long>> WORKER_STATES = {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}};

struct Worker {
    Counter a, b, never;  // `never` is only ever removed
};

inline void runRegistrationStress(int threadCount, int rounds) {
    Counter permanent;
    GameManager::onEnterState.add<&Counter::onState>(&permanent);

    std::atomic<int> running{threadCount};
    std::atomic<bool> go{false};
    std::vector<Worker> workers(static_cast<size_t>(threadCount));
    std::vector<std::thread> threads;
    for (Worker& w : workers) {
        threads.emplace_back([&running, &go, &w, rounds] {
            while (!go.load()) std::this_thread::yield();
            GameManager::onEnterState.add<&Counter::onState>(&w.a);
            GameManager::onEnterState.add<&Counter::onState>(&w.b);
            for (int i = 0; i < rounds; ++i) {
                GameManager::onEnterState.add<&Counter::onState>(&w.a);
                GameManager::onEnterState.add<&Counter::onState>(&w.b);
                GameManager::onEnterState.add<&Counter::onState>(&w.a);
                GolfManager::onGetOtherScore.add<&Counter::score>(&w.b);
                GameManager::onEnterState.remove<&Counter::onState>(&w.a);
                GameManager::onEnterState.remove<&Counter::onState>(&w.b);
                GolfManager::onGetOtherScore.remove<&Counter::score>(&w.b);
                GameManager::onEnterState.remove<&Counter::onState>(&w.a);
                GameManager::onEnterState.remove<&Counter::onState>(&w.never);
            }
            running.fetch_sub(1);
        });
    }

    long raises = 0;
    long selfRemovers = 0;
    long selfRemoverCalls = 0;
    long inconsistentRaises = 0;
    std::vector<std::pair<long, long>> before(workers.size());
    go.store(true);
    while (running.load() > 0) {
        // Now and then a handler that removes itself, racing the workers' registrations.
        SelfRemover once;
        if (raises % 8 == 0) {
            GameManager::onEnterState.add<&SelfRemover::onState>(&once);
            ++selfRemovers;
        }
        for (size_t i = 0; i < workers.size(); ++i) before[i] = {workers[i].a.calls, workers[i].b.calls};
        GameManager::enterState("ROLL");
        ++raises;
        selfRemoverCalls += once.calls;
        for (size_t i = 0; i < workers.size(); ++i) {
            std::pair<long, long> seen{workers[i].a.calls - before[i].first, workers[i].b.calls - before[i].second};
            if (!WORKER_STATES.count(seen)) {
                ++inconsistentRaises;
                ADD_FAILURE() << "raise " << raises << " called worker " << i << ": a " << seen.first << " times, b "
                              << seen.second << " times";
            }
        }
        int answer = GolfManager::getOtherScore(0);
        EXPECT_TRUE(answer == -1 || answer == 7) << answer;
        if (inconsistentRaises > 5) break;
    }
    for (auto& th : threads) th.join();

    EXPECT_EQ(permanent.calls, raises);
    EXPECT_EQ(selfRemoverCalls, selfRemovers);
    EXPECT_EQ(GolfManager::onGetOtherScore.size(), 0u);
    // What stays: the permanent handler and each worker's two standing registrations.
    EXPECT_EQ(GameManager::onEnterState.size(), 1u + 2u * workers.size());

    for (size_t i = 0; i < workers.size(); ++i) before[i] = {workers[i].a.calls, workers[i].b.calls};
    GameManager::enterState("ROLL");
    for (size_t i = 0; i < workers.size(); ++i) {
        EXPECT_EQ(workers[i].a.calls - before[i].first, 1) << "worker " << i;
        EXPECT_EQ(workers[i].b.calls - before[i].second, 1) << "worker " << i;
        EXPECT_EQ(workers[i].never.calls, 0) << "worker " << i;
    }

    for (Worker& w : workers) {
        GameManager::onEnterState.remove<&Counter::onState>(&w.a);
        GameManager::onEnterState.remove<&Counter::onState>(&w.b);
    }
    GameManager::onEnterState.remove<&Counter::onState>(&permanent);
    EXPECT_EQ(GameManager::onEnterState.size(), 0u);
}

// Each worker registers its K handlers in order and takes them off again, first added first in
// even rounds and last added first in odd ones, while the main thread raises. Whatever a raise
// reads, a worker's handlers in it are a run of consecutive ones, called in order: a removal
// that took the wrong one, or a list that lost or doubled one, breaks the run.
class Numbered {
public:
    void onState(const std::string&) { calls->push_back(number); }
    int number = 0;
    std::vector<int>* calls = nullptr;
};

inline void runRemovalOrderStress(int threadCount, int handlersEach, int rounds) {
    std::vector<int> calls;  // main thread: what the last raise called
    std::vector<std::vector<Numbered>> sets(static_cast<size_t>(threadCount));
    for (size_t w = 0; w < sets.size(); ++w) {
        sets[w].resize(static_cast<size_t>(handlersEach));
        for (int i = 0; i < handlersEach; ++i)
            sets[w][static_cast<size_t>(i)] = {static_cast<int>(w) * handlersEach + i, &calls};
    }

    std::atomic<int> running{threadCount};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (std::vector<Numbered>& set : sets) {
        threads.emplace_back([&running, &go, &set, rounds] {
            while (!go.load()) std::this_thread::yield();
            for (int r = 0; r < rounds; ++r) {
                for (Numbered& n : set) GameManager::onEnterState.add<&Numbered::onState>(&n);
                if (r % 2 == 0)
                    for (Numbered& n : set) GameManager::onEnterState.remove<&Numbered::onState>(&n);
                else
                    for (auto it = set.rbegin(); it != set.rend(); ++it)
                        GameManager::onEnterState.remove<&Numbered::onState>(&*it);
            }
            running.fetch_sub(1);
        });
    }

    int broken = 0;
    go.store(true);
    while (running.load() > 0 && broken < 5) {
        calls.clear();
        GameManager::enterState("ROLL");
        std::vector<int> last(sets.size(), -1);
        for (int number : calls) {
            auto w = static_cast<size_t>(number / handlersEach);
            if (last[w] != -1 && number != last[w] + 1) {
                ++broken;
                ADD_FAILURE() << "worker " << w << ": handler " << number << " called after " << last[w];
                break;
            }
            last[w] = number;
        }
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(GameManager::onEnterState.size(), 0u);
}

}  // namespace hubstress
