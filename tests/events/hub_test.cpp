// Registration, removal and raising on the hubs, the enemy counter and the trace of raises.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/scene.h"
#include "events/hub_fixture.h"

namespace {

using hubtest::HubTest;
using Log = std::vector<std::string>;

// A subscriber that writes "<name>:<argument>" for each call; `react` runs inside the call.
class Listener {
public:
    // Listeners given the same log write into one sequence, which is how the tests see the order
    // of calls between them. The log is held by reference and must outlive the listener.
    Listener(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
    virtual ~Listener() = default;

    // The line is written before react runs, so when react raises again, the nested calls are
    // logged after this one.
    void onState(const std::string& id) {
        m_log.push_back(m_name + ":" + id);
        if (react) react(id);
    }
    // The ".other" mark lets a test tell which of two operations on the same listener was called.
    void onOther(const std::string& id) { m_log.push_back(m_name + ".other:" + id); }
    // The ".base" text would appear in the log if a call failed to reach an override.
    virtual void onVirtual(const std::string& id) { m_log.push_back(m_name + ".base:" + id); }
    // Logs the player number as well as answering, so a test can see that the handler ran even
    // when its value is not the one returned.
    int answer(int player) {
        m_log.push_back(m_name + ":" + std::to_string(player));
        return value;
    }
    int answerConst(int) const { return value; }

    // Empty unless a test sets it. onState checks first, because calling an empty std::function
    // throws.
    std::function<void(const std::string&)> react;
    int value = 0;

protected:
    std::string m_name;
    Log& m_log;
};

class DerivedListener : public Listener {
public:
    using Listener::Listener;
    void onVirtual(const std::string& id) override { m_log.push_back(m_name + ".derived:" + id); }
};

// A virtual destructor and data give this base a size of its own, which pushes a base listed after
// it away from the start of the object.
struct Padding {
    virtual ~Padding() = default;
    int filler[3] = {};
};
// The Listener part of this object does not start at the object's address.
class SecondBaseListener : public Padding, public Listener {
public:
    using Listener::Listener;
};

// Hub lists outlive the test, and the fixture's TearDown expects them empty, so leftovers must go
// before the listeners leave scope. Four passes clear up to four copies of each pair; the tables
// leave at most three. Removing a handler that is absent does nothing, so the spare passes do no
// harm.
void removeAll(Listener& l) {
    for (int i = 0; i < 4; ++i) {
        GameManager::onEnterState.remove<&Listener::onState>(&l);
        GameManager::onEnterState.remove<&Listener::onOther>(&l);
    }
}

// ---- registration and removal ----

struct RegistrationStep {
    enum Kind { Add, Remove } kind;
    char subscriber;  // 'A' or 'B'
    bool other;       // the second operation of the subscriber
};

// The expected calls serve twice: as the exact sequence the raise must log, and by their number as
// the size the hub must report.
struct RegistrationCase {
    const char* name;
    std::vector<RegistrationStep> steps;
    Log calls;  // on the raise that follows
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of dumping
// the struct's bytes.
void PrintTo(const RegistrationCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to HubTest. TestWithParam would bring in a second
// testing::Test base beside the fixture's.
class Registration : public HubTest, public ::testing::WithParamInterface<RegistrationCase> {};

TEST_P(Registration, CallsWhatTheStepsLeftInOrder) {
    Log log;
    Listener a("A", log), b("B", log);
    for (const RegistrationStep& s : GetParam().steps) {
        Listener* who = s.subscriber == 'A' ? &a : &b;
        // Both branches yield the hub's one handler type, so the steps can choose the operation at
        // run time although it is a template argument.
        auto handler = s.other ? GameManager::EnterState::bind<&Listener::onOther>(who)
                               : GameManager::EnterState::bind<&Listener::onState>(who);
        if (s.kind == RegistrationStep::Add) GameManager::onEnterState.add(handler);
        else GameManager::onEnterState.remove(handler);
    }
    // A single raise after all the steps, so the log shows the final list and nothing from the
    // states between.
    GameManager::enterState("X");
    EXPECT_EQ(log, GetParam().calls);
    // Checked apart from the log, so that the size the hub keeps cannot drift from the handlers it
    // calls.
    EXPECT_EQ(GameManager::onEnterState.size(), GetParam().calls.size());
    removeAll(a);
    removeAll(b);
}

constexpr auto Add = RegistrationStep::Add;
constexpr auto Remove = RegistrationStep::Remove;

// RemoveTakesTheLastRegistration adds A, B, A and removes A, leaving A, B; taking the first copy
// would leave B, A. GrowingPastTheFirstRoom makes nine adds, then its removal takes the second
// plain B, the sixth entry, and the other eight keep their order.
INSTANTIATE_TEST_SUITE_P(
    Hubs, Registration,
    ::testing::Values(
        RegistrationCase{"InOrderOfRegistration", {{Add, 'B', false}, {Add, 'A', false}}, {"B:X", "A:X"}},
        RegistrationCase{"TwiceIsCalledTwice", {{Add, 'A', false}, {Add, 'A', false}}, {"A:X", "A:X"}},
        RegistrationCase{"RemoveTakesTheLastRegistration",
                         {{Add, 'A', false}, {Add, 'B', false}, {Add, 'A', false}, {Remove, 'A', false}},
                         {"A:X", "B:X"}},
        RegistrationCase{"RemoveOneOfTwo", {{Add, 'A', false}, {Add, 'A', false}, {Remove, 'A', false}}, {"A:X"}},
        RegistrationCase{"RemoveNeverAdded", {{Add, 'A', false}, {Remove, 'B', false}}, {"A:X"}},
        RegistrationCase{"RemoveFromEmpty", {{Remove, 'A', false}}, {}},
        RegistrationCase{"RemoveTwiceAfterOneAdd",
                         {{Add, 'A', false}, {Add, 'B', false}, {Remove, 'A', false}, {Remove, 'A', false}},
                         {"B:X"}},
        RegistrationCase{"OtherOperationOfSameSubscriberStays",
                         {{Add, 'A', false}, {Add, 'A', true}, {Remove, 'A', false}},
                         {"A.other:X"}},
        RegistrationCase{"SameOperationOfOtherSubscriberStays", {{Add, 'A', false}, {Remove, 'B', false}}, {"A:X"}},
        RegistrationCase{"AddAgainAfterRemove",
                         {{Add, 'A', false}, {Remove, 'A', false}, {Add, 'B', false}, {Add, 'A', false}},
                         {"B:X", "A:X"}},
        // Lists share their room for handlers: taking either end off, or adding after the
        // end, makes no copy, so these walk each way a list can grow or shrink.
        RegistrationCase{
            "FirstRemovedThenMoreAdded",
            {{Add, 'A', false}, {Add, 'B', false}, {Remove, 'A', false}, {Add, 'A', true}, {Add, 'A', false}},
            {"B:X", "A.other:X", "A:X"}},
        RegistrationCase{"LastRemovedThenAnotherAdded",
                         {{Add, 'A', false}, {Add, 'B', false}, {Remove, 'B', false}, {Add, 'B', true}},
                         {"A:X", "B.other:X"}},
        RegistrationCase{
            "MiddleRemovedThenAnotherAdded",
            {{Add, 'A', false}, {Add, 'B', false}, {Add, 'A', true}, {Remove, 'B', false}, {Add, 'B', true}},
            {"A:X", "A.other:X", "B.other:X"}},
        RegistrationCase{"GrowingPastTheFirstRoom",
                         {{Add, 'A', false},
                          {Add, 'B', false},
                          {Add, 'A', true},
                          {Add, 'B', true},
                          {Add, 'A', false},
                          {Add, 'B', false},
                          {Add, 'A', true},
                          {Add, 'B', true},
                          {Add, 'A', false},
                          {Remove, 'B', false}},
                         {"A:X", "B:X", "A.other:X", "B.other:X", "A:X", "A.other:X", "B.other:X", "A:X"}}),
    [](const ::testing::TestParamInfo<RegistrationCase>& p) { return std::string(p.param.name); });

TEST_F(HubTest, VirtualOperationCallsTheOverrideAndIsRemovedByTheSamePair) {
    Log log;
    DerivedListener d("D", log);
    // Names the base's operation but binds a derived object, so the call must go through virtual
    // dispatch. The raise of "Y" after the removal must leave no line.
    GameManager::onEnterState.add<&Listener::onVirtual>(&d);
    GameManager::enterState("X");
    GameManager::onEnterState.remove<&Listener::onVirtual>(&d);
    GameManager::enterState("Y");
    EXPECT_EQ(log, (Log{"D.derived:X"}));
}

TEST_F(HubTest, OperationNamedThroughADerivedClassIsTheSameOperation) {
    Log log;
    DerivedListener d("D", log);
    // onState is inherited, so both spellings name the same member and have the type of a Listener
    // member pointer. Removal through the base name must therefore find what was added through the
    // derived one.
    GameManager::onEnterState.add<&DerivedListener::onState>(&d);
    GameManager::onEnterState.remove<&Listener::onState>(&d);
    EXPECT_EQ(GameManager::onEnterState.size(), 0u);
}

// Empty operations compile to the same code; the optimiser must not make them one handler.
struct Quiet {
    void first(const std::string&) {}
    void second(const std::string&) {}
};

TEST_F(HubTest, DistinctOperationsWithTheSameCodeStayDistinct) {
    Quiet q;
    GameManager::onEnterState.add<&Quiet::first>(&q);
    GameManager::onEnterState.add<&Quiet::second>(&q);
    // Removing first twice is the point: the second removal must find nothing. If the hub took the
    // two operations for one handler, it would take second away as well and the size would be 0.
    GameManager::onEnterState.remove<&Quiet::first>(&q);
    GameManager::onEnterState.remove<&Quiet::first>(&q);
    EXPECT_EQ(GameManager::onEnterState.size(), 1u);
    GameManager::onEnterState.remove<&Quiet::second>(&q);
}

TEST_F(HubTest, SubscriberThatIsNotTheFirstBaseIsCalledAndRemoved) {
    Log log;
    SecondBaseListener s("S", log);
    // The operation belongs to Listener but the pointer is to the whole object, so it has to be
    // adjusted to the Listener part. Adding and removing must adjust it alike, or the removal
    // would not match.
    GameManager::onEnterState.add<&Listener::onState>(&s);
    GameManager::enterState("X");
    GameManager::onEnterState.remove<&Listener::onState>(&s);
    GameManager::enterState("Y");
    EXPECT_EQ(log, (Log{"S:X"}));
}

TEST_F(HubTest, HandlerTypeOfTheHubRegistersAndRemoves) {
    Log log;
    Listener a("A", log);
    // The removal below binds a fresh handler instead of keeping this one, so handlers must
    // compare by subscriber and operation, not by identity.
    GameManager::onEnterState.add(GameManager::EnterState::bind<&Listener::onState>(&a));
    GameManager::enterState("X");
    GameManager::onEnterState.remove(GameManager::EnterState::bind<&Listener::onState>(&a));
    EXPECT_EQ(log, (Log{"A:X"}));
}

TEST_F(HubTest, SameListenerOnTwoHubsIsIndependent) {
    Log log;
    Listener a("A", log);
    GameManager::onEnterState.add<&Listener::onState>(&a);
    BallManager::onEnterState.add<&Listener::onState>(&a);
    // Takes the listener off one hub while the other still holds the same pair. SHOWSCORE must
    // then go unheard and AIM must arrive.
    GameManager::onEnterState.remove<&Listener::onState>(&a);
    GameManager::enterState("SHOWSCORE");
    BallManager::enterState("AIM");
    BallManager::onEnterState.remove<&Listener::onState>(&a);
    EXPECT_EQ(log, (Log{"A:AIM"}));
}

// ---- changes made during a raise ----

TEST_F(HubTest, HandlerRemovingItselfDoesNotStopTheRaise) {
    Log log;
    Listener a("A", log), b("B", log);
    // The list changes while it is being walked. B, next in line, must be neither skipped nor
    // called twice, and A must be absent from the second raise.
    a.react = [&](const std::string&) { GameManager::onEnterState.remove<&Listener::onState>(&a); };
    GameManager::onEnterState.add<&Listener::onState>(&a);
    GameManager::onEnterState.add<&Listener::onState>(&b);
    GameManager::enterState("1");
    GameManager::enterState("2");
    EXPECT_EQ(log, (Log{"A:1", "B:1", "B:2"}));
    removeAll(b);
}

TEST_F(HubTest, HandlerRemovingALaterOneStillLetsItRunThisTime) {
    Log log;
    Listener a("A", log), b("B", log);
    // B is still called in raise 1 because a raise works through the list as it stood when it
    // began. In raise 2 this removal runs again and finds nothing.
    a.react = [&](const std::string&) { GameManager::onEnterState.remove<&Listener::onState>(&b); };
    GameManager::onEnterState.add<&Listener::onState>(&a);
    GameManager::onEnterState.add<&Listener::onState>(&b);
    GameManager::enterState("1");
    GameManager::enterState("2");
    EXPECT_EQ(log, (Log{"A:1", "B:1", "A:2"}));
    removeAll(a);
}

TEST_F(HubTest, HandlerAddedDuringARaiseRunsFromTheNextRaise) {
    Log log;
    Listener a("A", log), c("C", log);
    bool added = false;
    a.react = [&](const std::string&) {
        // The flag keeps the registration to one. Without it the second raise would add C again,
        // leaving another copy behind.
        if (!added) GameManager::onEnterState.add<&Listener::onState>(&c);
        added = true;
    };
    GameManager::onEnterState.add<&Listener::onState>(&a);
    GameManager::enterState("1");
    GameManager::enterState("2");
    EXPECT_EQ(log, (Log{"A:1", "A:2", "C:2"}));
    removeAll(a);
    removeAll(c);
}

TEST_F(HubTest, NestedRaiseSeesTheNewListAndTheOuterRaiseKeepsItsOwn) {
    Log log;
    Listener a("A", log), b("B", log);
    a.react = [&](const std::string& id) {
        // The test on the id ends the recursion: the nested raise calls A again with "inner",
        // which raises nothing further.
        if (id == "outer") GameManager::enterState("inner");
    };
    b.react = [&](const std::string& id) {
        // B leaves during the inner raise, before the outer one has reached it. The outer raise
        // still calls it, since it keeps the list it started with.
        if (id == "inner") GameManager::onEnterState.remove<&Listener::onState>(&b);
    };
    GameManager::onEnterState.add<&Listener::onState>(&a);
    GameManager::onEnterState.add<&Listener::onState>(&b);
    GameManager::enterState("outer");
    GameManager::enterState("after");
    // A logs "outer" and raises "inner", which runs A and then B; control returns and B gets
    // "outer". Only A is left for "after".
    EXPECT_EQ(log, (Log{"A:outer", "A:inner", "B:inner", "B:outer", "A:after"}));
    // The outer line comes before the inner one, so a raise is traced before its handlers run.
    EXPECT_EQ(trace.lines,
              (Log{"GameManager::enterState outer", "GameManager::enterState inner", "GameManager::enterState after"}));
    removeAll(a);
}

// ---- getOtherScore ----

TEST_F(HubTest, GetOtherScoreWithNoHandlerIsMinusOne) {
    // -1 is the answer when nobody is registered, whichever player is asked about.
    EXPECT_EQ(GolfManager::getOtherScore(0), -1);
    EXPECT_EQ(GolfManager::getOtherScore(3), -1);
}

TEST_F(HubTest, GetOtherScoreCallsEveryHandlerAndReturnsTheLastValue) {
    Log log;
    Listener a("A", log), b("B", log);
    a.value = 9;
    b.value = 5;
    GolfManager::onGetOtherScore.add<&Listener::answer>(&a);
    GolfManager::onGetOtherScore.add<&Listener::answer>(&b);
    // B was added last, so its 5 is returned and A's 9 is dropped, though the log shows that both
    // were asked. Once B is removed, A's 9 becomes the answer.
    EXPECT_EQ(GolfManager::getOtherScore(0), 5);
    EXPECT_EQ(log, (Log{"A:0", "B:0"}));

    GolfManager::onGetOtherScore.remove<&Listener::answer>(&b);
    EXPECT_EQ(GolfManager::getOtherScore(1), 9);
    GolfManager::onGetOtherScore.remove<&Listener::answer>(&a);
    EXPECT_EQ(GolfManager::getOtherScore(1), -1);
}

TEST_F(HubTest, ConstOperationAnswersAndIsRemoved) {
    Log log;
    Listener a("A", log);
    a.value = 12;
    // The view makes the subscriber pointer const, so binding has to accept a const object
    // together with a const operation.
    const Listener& view = a;
    GolfManager::onGetOtherScore.add<&Listener::answerConst>(&view);
    EXPECT_EQ(GolfManager::getOtherScore(0), 12);
    GolfManager::onGetOtherScore.remove<&Listener::answerConst>(&view);
    EXPECT_EQ(GolfManager::getOtherScore(0), -1);
}

// ---- enemy counter ----

class EnemyWatcher {
public:
    // Notes the count before any reset, so seen holds what the counter showed on entry to the
    // handler.
    void onAdd() {
        seen.push_back(BaseGameManager::getNomEnemies());
        if (resetTo) BaseGameManager::setNomEnemies(*resetTo);
    }
    void onRemove() { seen.push_back(BaseGameManager::getNomEnemies()); }
    std::vector<int> seen;
    // Left unset, the handler only watches. Being optional, it allows a reset to 0, which a plain
    // int could not tell from no reset.
    std::optional<int> resetTo;
};

TEST_F(HubTest, EnemyCounterFromFresh) {
    EXPECT_EQ(BaseGameManager::getNomEnemies(), 0);
    EXPECT_EQ(BaseGameManager::addEnemy(), 1);
    BaseGameManager::setNomEnemies(0);
    // The counter is not held at zero: two removals take it to -1 and -2, and the next add returns
    // -1.
    BaseGameManager::removeEnemy();
    EXPECT_EQ(BaseGameManager::getNomEnemies(), -1);
    BaseGameManager::removeEnemy();
    EXPECT_EQ(BaseGameManager::getNomEnemies(), -2);
    EXPECT_EQ(BaseGameManager::addEnemy(), -1);
}

TEST_F(HubTest, EnemyHandlersSeeTheNewCountAndAddEnemyReturnsTheCountAfterThem) {
    EnemyWatcher w;
    w.resetTo = 10;
    BaseGameManager::onAddEnemy.add<&EnemyWatcher::onAdd>(&w);
    BaseGameManager::onRemoveEnemy.add<&EnemyWatcher::onRemove>(&w);
    BaseGameManager::setNomEnemies(4);
    // From 4 the count goes to 5, which the handler sees before setting it to 10. The result is
    // 10, so the counter is read again after the handlers. The removal then shows its handler 9.
    EXPECT_EQ(BaseGameManager::addEnemy(), 10);
    BaseGameManager::removeEnemy();
    EXPECT_EQ(w.seen, (std::vector<int>{5, 9}));
    BaseGameManager::onAddEnemy.remove<&EnemyWatcher::onAdd>(&w);
    BaseGameManager::onRemoveEnemy.remove<&EnemyWatcher::onRemove>(&w);
}

// ---- trace ----

struct TraceCase {
    // A plain function pointer is enough because the table's lambdas capture nothing.
    void (*raise)();
    const char* line;
};

// This suite gives no name generator, so its tests are numbered; printing the expected line tells
// which raise a number stands for.
void PrintTo(const TraceCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class RaiseTrace : public HubTest, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(RaiseTrace, WritesOneLineWithTheArguments) {
    GetParam().raise();
    // Comparing the whole list also rules out extra lines. No handler is registered here, so the
    // line must come from the raise itself.
    EXPECT_EQ(trace.lines, (Log{GetParam().line}));
}

// Arguments follow the name, parted by spaces. Floats are written short, 0.1f as "0.1" and 1.0f as
// "1", booleans as words and a null object as "null". Text goes in unquoted, so "two words" looks
// the same as two arguments.
INSTANTIATE_TEST_SUITE_P(
    Hubs, RaiseTrace,
    ::testing::Values(
        TraceCase{[] { BaseGameManager::startGame(); }, "BaseGameManager::startGame"},
        TraceCase{[] { BaseGameManager::pauseGame(true); }, "BaseGameManager::pauseGame true"},
        TraceCase{[] { BaseGameManager::submitSate(); }, "BaseGameManager::submitSate"},
        TraceCase{[] { BaseGameManager::gameover(true); }, "BaseGameManager::gameover true"},
        TraceCase{[] { BaseGameManager::gameover(false); }, "BaseGameManager::gameover false"},
        TraceCase{[] { BaseGameManager::playerHit(0.1f); }, "BaseGameManager::playerHit 0.1"},
        TraceCase{[] { BaseGameManager::playerHit(1.0f); }, "BaseGameManager::playerHit 1"},
        TraceCase{[] { BaseGameManager::playerHit(-0.375f); }, "BaseGameManager::playerHit -0.375"},
        TraceCase{[] { BaseGameManager::addPoints(-3); }, "BaseGameManager::addPoints -3"},
        TraceCase{[] { BaseGameManager::nextRound(2); }, "BaseGameManager::nextRound 2"},
        TraceCase{[] { BaseGameManager::objectEntersBounds(nullptr, "left"); },
                  "BaseGameManager::objectEntersBounds null left"},
        TraceCase{[] { BaseGameManager::buttonPress("Options"); }, "BaseGameManager::buttonPress Options"},
        TraceCase{[] { BaseGameManager::buttonTogglePress("Sound", false); },
                  "BaseGameManager::buttonTogglePress Sound false"},
        TraceCase{[] { BaseGameManager::pushString("two words"); }, "BaseGameManager::pushString two words"},
        TraceCase{[] { BaseGameManager::objectExitsBounds(nullptr, "top"); },
                  "BaseGameManager::objectExitsBounds null top"},
        TraceCase{[] { BaseGameManager::gemCollect(); }, "BaseGameManager::gemCollect"},
        TraceCase{[] { BaseGameManager::timeout(); }, "BaseGameManager::timeout"},
        TraceCase{[] { BaseGameManager::addEnemy(); }, "BaseGameManager::addEnemy"},
        TraceCase{[] { BaseGameManager::removeEnemy(); }, "BaseGameManager::removeEnemy"},
        TraceCase{[] { BaseGameManager::victory(); }, "BaseGameManager::victory"},
        TraceCase{[] { GameManager::enterState("INIT"); }, "GameManager::enterState INIT"},
        TraceCase{[] { GameManager::nextScene(); }, "GameManager::nextScene"},
        TraceCase{[] { GolfManager::startHole(); }, "GolfManager::startHole"},
        TraceCase{[] { GolfManager::finishHole(); }, "GolfManager::finishHole"},
        TraceCase{[] { GolfManager::everyoneFinishedHole(); }, "GolfManager::everyoneFinishedHole"},
        TraceCase{[] { GolfManager::loadLevel(4, 1); }, "GolfManager::loadLevel 4 1"},
        TraceCase{[] { GolfManager::setPlayersScore(0, 12); }, "GolfManager::setPlayersScore 0 12"},
        TraceCase{[] { GolfManager::getOtherScore(0); }, "GolfManager::getOtherScore 0"},
        TraceCase{[] { GolfManager::timesUp(); }, "GolfManager::timesUp"},
        TraceCase{[] { BallManager::enterState("BIRDS_EYE"); }, "BallManager::enterState BIRDS_EYE"}));

TEST_F(HubTest, BoundsEventsTraceTheObjectName) {
    mg::Scene scene;
    // The name given on creation is what the trace must show for the object, in the place where a
    // null pointer gives "null".
    mg::SceneObject& ball = scene.create("Ball");
    BaseGameManager::objectEntersBounds(&ball, "water");
    BaseGameManager::objectExitsBounds(&ball, "water");
    EXPECT_EQ(trace.lines,
              (Log{"BaseGameManager::objectEntersBounds Ball water", "BaseGameManager::objectExitsBounds Ball water"}));
}

TEST_F(HubTest, DisabledTraceGetsNothingButHandlersStillRun) {
    // Makes the recording trace report itself as disabled while it stays installed, so a raise has
    // to ask before it writes.
    trace.on = false;
    Log log;
    Listener a("A", log);
    GameManager::onEnterState.add<&Listener::onState>(&a);
    GameManager::enterState("PLAY");
    // Raised with nobody registered, so an empty trace also covers a hub that has no handlers.
    GolfManager::setPlayersScore(0, 3);
    GameManager::onEnterState.remove<&Listener::onState>(&a);
    EXPECT_TRUE(trace.lines.empty());
    EXPECT_EQ(log, (Log{"A:PLAY"}));
}

}  // namespace
