// Removal from long lists, in every order, against a plain model of the list: a vector from
// which a removal takes the last equal handler. Long enough that the lists outgrow their first
// storage, slide along one as handlers leave at the front, and are copied by middle removals.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "events/hub_fixture.h"

namespace {

using hubtest::HubTest;

// Subscriber `id` writes its handler's code (2 id, or 2 id + 1 for the second operation).
class Coded {
public:
    void onState(const std::string&) { log->push_back(2 * id); }
    void onOther(const std::string&) { log->push_back(2 * id + 1); }
    int id = 0;
    std::vector<int>* log = nullptr;
};

struct Step {
    bool add;
    int code;
};

class ModelledHub {
public:
    explicit ModelledHub(int subscribers) : m_subscribers(static_cast<size_t>(subscribers)) {
        for (size_t i = 0; i < m_subscribers.size(); ++i) {
            m_subscribers[i].id = static_cast<int>(i);
            m_subscribers[i].log = &m_log;
        }
    }

    void apply(const Step& step) {
        Coded* who = &m_subscribers[static_cast<size_t>(step.code / 2)];
        auto handler = step.code % 2 ? GameManager::EnterState::bind<&Coded::onOther>(who)
                                     : GameManager::EnterState::bind<&Coded::onState>(who);
        if (step.add) {
            GameManager::onEnterState.add(handler);
            m_model.push_back(step.code);
            return;
        }
        GameManager::onEnterState.remove(handler);
        auto last = std::find(m_model.rbegin(), m_model.rend(), step.code);
        if (last != m_model.rend()) m_model.erase(std::next(last).base());
    }

    // Whether a raise calls what the model holds, in its order.
    ::testing::AssertionResult matches() {
        m_log.clear();
        GameManager::enterState("X");
        if (m_log == m_model && GameManager::onEnterState.size() == m_model.size())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "raised " << m_log.size() << " handlers, the model holds " << m_model.size();
    }

    void clear() {
        while (!m_model.empty()) apply({false, m_model.back()});
    }

private:
    std::vector<Coded> m_subscribers;
    std::vector<int> m_model;
    std::vector<int> m_log;
};

struct OrderCase {
    const char* name;
    std::vector<Step> (*steps)();
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

constexpr int N = 150;  // subscribers, each with two operations

std::vector<Step> addAll(int copies) {
    std::vector<Step> steps;
    for (int c = 0; c < copies; ++c)
        for (int i = 0; i < N; ++i) steps.push_back({true, 2 * i});
    return steps;
}

class RemovalOrder : public HubTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RemovalOrder, EveryRaiseCallsWhatTheModelHolds) {
    ModelledHub hub(N);
    const std::vector<Step> steps = GetParam().steps();
    for (size_t i = 0; i < steps.size(); ++i) {
        hub.apply(steps[i]);
        ASSERT_TRUE(hub.matches()) << "after step " << i;
    }
    hub.clear();
    EXPECT_EQ(GameManager::onEnterState.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Hubs, RemovalOrder,
    ::testing::Values(OrderCase{"FirstAddedLeaveFirst",
                                [] {
                                    auto steps = addAll(1);
                                    for (int i = 0; i < N; ++i) steps.push_back({false, 2 * i});
                                    return steps;
                                }},
                      OrderCase{"LastAddedLeaveFirst",
                                [] {
                                    auto steps = addAll(1);
                                    for (int i = N; i-- > 0;) steps.push_back({false, 2 * i});
                                    return steps;
                                }},
                      // A queue: the list slides along its storage, and more come while the first leave.
                      OrderCase{"ComeAndGoLikeAQueue",
                                [] {
                                    std::vector<Step> steps;
                                    for (int i = 0; i < N; ++i) {
                                        steps.push_back({true, 2 * i});
                                        steps.push_back({true, 2 * i + 1});
                                        steps.push_back({false, 2 * (i / 2) + (i % 2)});
                                    }
                                    return steps;
                                }},
                      // Each pair three times over: every removal takes the last copy, from the end first.
                      OrderCase{"CopiesLeaveLastFirst",
                                [] {
                                    auto steps = addAll(3);
                                    for (int c = 0; c < 3; ++c)
                                        for (int i = N; i-- > 0;) steps.push_back({false, 2 * i});
                                    return steps;
                                }},
                      // The last copy of the first subscriber is in the last third: removals from the middle.
                      OrderCase{"CopiesLeaveFirstFirst",
                                [] {
                                    auto steps = addAll(3);
                                    for (int c = 0; c < 3; ++c)
                                        for (int i = 0; i < N; ++i) steps.push_back({false, 2 * i});
                                    return steps;
                                }},
                      // Taken off the end, then asked for again: the storage still holds them past the end.
                      OrderCase{"RemovedTwiceFromEitherEnd",
                                [] {
                                    auto steps = addAll(1);
                                    for (int i = 0; i < N / 2; ++i) {
                                        steps.push_back({false, 2 * (N - 1 - i)});
                                        steps.push_back({false, 2 * (N - 1 - i)});
                                        steps.push_back({false, 2 * i});
                                        steps.push_back({false, 2 * i});
                                        steps.push_back({false, 2 * i + 1});  // never added
                                    }
                                    return steps;
                                }},
                      OrderCase{"FromTheMiddleOut",
                                [] {
                                    auto steps = addAll(1);
                                    for (int d = 0; d < N / 2; ++d) {
                                        steps.push_back({false, 2 * (N / 2 + d)});
                                        steps.push_back({false, 2 * (N / 2 - 1 - d)});
                                    }
                                    return steps;
                                }},
                      // Anything at all among few pairs, so that copies and absent removals are common.
                      OrderCase{"Shuffled",
                                [] {
                                    std::mt19937 random(26);
                                    std::vector<Step> steps;
                                    for (int i = 0; i < 3000; ++i)
                                        steps.push_back({random() % 100 < 55, static_cast<int>(random() % 24)});
                                    return steps;
                                }}),
    [](const ::testing::TestParamInfo<OrderCase>& p) { return std::string(p.param.name); });

}  // namespace
