// Contact and trigger hooks: their order per pair, the normal's direction, what the hooks see,
// objects leaving mid-contact, and how two surfaces' materials combine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "support/physics_fixture.h"

using mg::Vec3;
using mgtest::PhysicsFixture;
using mgtest::Touches;
using Seq = std::vector<std::string>;

using mgtest::need;

namespace {

// Tests here build a small scene with the fixture's helpers, attach Touches recorders to the
// objects of interest, step the simulation and read the recorded hook names back, in order or by
// count. Materials and project settings are written before start(), since start() is what reads
// them. Where a ball, wall or zone is placed decides which hooks are expected, so moving one means
// recomputing the distances the checks rely on.
class PhysicsContactTest : public PhysicsFixture {
protected:
    // The recorder only hears hooks that run after it is added, so attach it before the steps
    // whose contacts matter.
    Touches& watch(mg::SceneObject& o) { return *o.add<Touches>(); }
};

TEST_F(PhysicsContactTest, ABallRollingIntoAWallAndAwayBeginsStaysAndEndsOnBothSides) {
    material("rubber", R"({"bounciness": 0.8})");
    start();
    floor();
    // The near face is at 2.1 - 0.2 / 2 = 2.0, so a ball that rests at height 0.1 meets it with
    // its centre near x 1.9. The bouncy material sends it back far enough for the contact to end.
    mg::SceneObject& wall = box("Wall", {2.1f, 0.5f, 0}, {0.2f, 1, 10}, 8, "rubber");
    mg::SceneObject& b = ball({0, 0.1f, 0});
    Touches& onBall = watch(b);
    Touches& onWall = watch(wall);
    body(b).setVelocity({4, 0, 0});
    steps(100);

    Seq ballSeq = onBall.sequence("Wall");
    // front() and back() are undefined on an empty vector, so this has to stop the test rather
    // than just record a failure.
    ASSERT_GE(ballSeq.size(), 2u);
    EXPECT_EQ(ballSeq.front(), "begin");
    EXPECT_EQ(ballSeq.back(), "end");
    EXPECT_EQ(onBall.count("begin", "Wall"), 1);
    EXPECT_EQ(onBall.count("end", "Wall"), 1);
    // The whole sequences are compared, so both sides must also get the same number of stays.
    EXPECT_EQ(onWall.sequence("Ball"), ballSeq);

    const mgtest::Touch* hit = onBall.first("begin", "Wall");
    EXPECT_NEAR(hit->normal.x, -1, 1e-3f);  // out of the wall, towards the ball
    EXPECT_NEAR(hit->normal.y, 0, 1e-3f);
    EXPECT_EQ(hit->otherLayer, 8);
    EXPECT_LT(hit->velocity.x, 0);  // the hook sees the velocity after the bounce
    const mgtest::Touch* felt = onWall.first("begin", "Ball");
    // Each side gets the normal pointing towards itself, so the wall sees the opposite sign from
    // the ball.
    EXPECT_NEAR(felt->normal.x, 1, 1e-3f);
    EXPECT_EQ(felt->otherLayer, 11);
    // Well short of the 1.9 where they touched, so the end came from rolling away again.
    EXPECT_LT(b.position().x, 1.5f);
}

TEST_F(PhysicsContactTest, ABallRestingOnTheFloorBeginsOnceAndNeverFlickers) {
    start();
    floor();
    // Starts 0.02 above its resting height of 0.1, so the begin comes from a real landing.
    mg::SceneObject& b = ball({0, 0.12f, 0});
    Touches& onBall = watch(b);
    steps(200);
    EXPECT_EQ(onBall.count("begin", "Floor"), 1);
    EXPECT_EQ(onBall.count("end", "Floor"), 0);
    // Out of 200 steps this leaves room for the short fall, yet fails if the stays dry up once the
    // ball has come to rest, which the missing end alone would not show.
    EXPECT_GT(onBall.count("stay", "Floor"), 150);
    EXPECT_NEAR(onBall.first("begin", "Floor")->normal.y, 1, 1e-3f);
}

// Past a hole's worth of static colliders, more go into the broadphase without being paired
// with the statics they overlap (a heap of them in one place was quadratic); they still meet
// every ball: one awake when they come, and one asleep on them when it wakes.
TEST_F(PhysicsContactTest, StaticsAddedToACrowdedWorldStillMeetTheBalls) {
    start();
    // The margin puts the world clearly past the threshold before the ball and the floor arrive.
    const int heap = static_cast<int>(mg::PhysicsWorld::QUIET_AFTER) + 100;
    for (int i = 0; i < heap; ++i) box("Heap", {30, 0.5f, 30}, {1, 1, 1});
    // This step runs with the heap alone, so what follows joins a world that is already crowded.
    steps(1);
    // Both the floor and the ball come after the heap; the ball lands on the floor.
    mg::SceneObject& b = ball({0, 0.5f, 0});
    Touches& onBall = watch(b);
    // Added after the ball and before any step, so the floor meets a ball that is awake and
    // falling.
    mg::SceneObject& f = floor();
    steps(100);
    EXPECT_EQ(onBall.count("begin", "Floor"), 1);
    EXPECT_NEAR(b.position().y, 0.1f, 0.01f);
    // Taken away and put back while the ball sleeps on it: the ball rolls on it when pushed.
    f.setActive(false);
    f.setActive(true);
    steps(1);
    body(b).setVelocity({1, 0, 0});
    steps(50);
    EXPECT_NEAR(b.position().y, 0.1f, 0.01f);
    // Height and distance are checked together: a ball that missed the floor would drop, and one
    // that stayed asleep or stuck would not get this far from x 0.
    EXPECT_GT(b.position().x, 0.3f);
    // A ball dropped on the heap rests on its top.
    mg::SceneObject& onTop = ball({30, 1.5f, 30});
    steps(100);
    // The boxes are 1 high and centred at 0.5, so their top is at 1.0 and the ball's centre rests
    // 0.1 above it.
    EXPECT_NEAR(onTop.position().y, 1.1f, 0.01f);
}

// The world's contact pools are small (a hole has a few dozen touching pairs); a scene with
// far more contacts than they hold must still collide every one of them.
TEST_F(PhysicsContactTest, MoreRestingBallsThanTheContactPoolsHoldAllLandAndStay) {
    start();
    floor();
    std::vector<mg::SceneObject*> balls;
    std::vector<Touches*> touches;
    // 400 balls on a grid 1 apart, from -9.5 to 9.5 both ways. Being only 0.1 in radius they never
    // reach each other, so each one's only contact is with the floor.
    for (int x = 0; x < 20; ++x)
        for (int z = 0; z < 20; ++z) {
            balls.push_back(&ball({-9.5f + static_cast<float>(x), 0.12f, -9.5f + static_cast<float>(z)}));
            touches.push_back(&watch(*balls.back()));
        }
    steps(150);
    for (size_t i = 0; i < balls.size(); ++i) {
        SCOPED_TRACE("ball " + std::to_string(i));
        // A contact dropped for lack of room would show here as a missing begin, or below as an
        // end or a ball sunk beneath its resting height.
        EXPECT_EQ(touches[i]->count("begin", "Floor"), 1);
        EXPECT_EQ(touches[i]->count("end", "Floor"), 0);
        EXPECT_NEAR(balls[i]->position().y, 0.1f, 0.01f);
    }
}

TEST_F(PhysicsContactTest, ATriggerReportsEnterAndExitOnceOnBothObjectsAndStopsNothing) {
    start();
    // The zone spans x 1.5 to 2.5, so the ball enters with its centre near 1.4 and is clear again
    // near 2.6.
    mg::SceneObject& zone = box("Zone", {2, 0, 0}, {1, 1, 1});
    need(zone.get<mg::BoxCollider>()).setTrigger(true);
    mg::SceneObject& b = ball({0, 0, 0});
    // There is no floor in this scene; without gravity the ball keeps to a straight line through
    // the zone.
    body(b).setUseGravity(false);
    body(b).setVelocity({3, 0, 0});
    Touches& onBall = watch(b);
    Touches& onZone = watch(zone);
    steps(100);
    // No object name is given, so the entire log is compared and a stray begin, stay or end would
    // fail it too.
    EXPECT_EQ(onBall.sequence(), (Seq{"enter", "exit"}));
    EXPECT_EQ(onZone.sequence(), (Seq{"enter", "exit"}));
    EXPECT_EQ(onBall.log[0].other, "Zone");
    EXPECT_EQ(onZone.log[0].other, "Ball");
    // An unchanged speed shows that the zone gave the ball no push on the way in or out.
    EXPECT_NEAR(body(b).velocity().x, 3, 1e-4f);
    EXPECT_GT(b.position().x, 5);
}

TEST_F(PhysicsContactTest, AKinematicBodyEntersTriggersButTouchesNoStaticCollider) {
    start();
    floor();
    mg::SceneObject& zone = box("Zone", {0, 0.5f, 3}, {1, 1, 1});
    need(zone.get<mg::BoxCollider>()).setTrigger(true);
    mg::SceneObject& b = ball({0, 0.1f, 0});
    // The ball already lies at touching height on the floor, so a body that was not kinematic
    // would log a begin within the next few steps.
    body(b).setKinematic(true);
    Touches& onBall = watch(b);
    steps(5);
    EXPECT_TRUE(onBall.log.empty());
    // Moved straight into the zone, which spans y 0 to 1 and z 2.5 to 3.5. At height 0.5 the ball
    // is clear of the floor, so the enter is the only hook to expect.
    b.setPosition({0, 0.5f, 3});
    steps(2);
    EXPECT_EQ(onBall.sequence(), (Seq{"enter"}));
    body(b).setKinematic(false);  // now it lands on the floor and touches it
    steps(60);
    EXPECT_EQ(onBall.count("begin", "Floor"), 1);
}

// One way for an object to drop out of a pair, used for both solid contacts and triggers. The
// leave function gets the object picked by ballLeaves, and the checks then read the recorder on
// the other one.
struct LeaveCase {
    const char* name;
    bool ballLeaves;  // else the block it rests on does
    std::function<void(mg::SceneObject& leaving)> leave;
};

// Built on the plain fixture, so watch() is not available and the recorders are added by hand.
class LeavingMidContact : public PhysicsFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingMidContact, TheOtherSideGetsItsEndOnceAndNothingAfter) {
    start();
    // The top of the block is at -0.5 + 0.5 = 0, which puts the ball at its resting height from
    // the start.
    mg::SceneObject& block = box("Block", {0, -0.5f, 0}, {2, 1, 2});
    mg::SceneObject& b = ball({0, 0.1f, 0});
    Touches& onBall = *b.add<Touches>();
    Touches& onBlock = *block.add<Touches>();
    rt->stepFrames(10);
    // Without a contact to begin with there would be nothing to end, so the test stops here.
    ASSERT_EQ(onBall.count("begin", "Block"), 1);
    // Only the object that stays is read from now on: the recorder on the other may be gone along
    // with its object.
    Touches& stays = GetParam().ballLeaves ? onBlock : onBall;
    const std::string other = GetParam().ballLeaves ? "Ball" : "Block";
    GetParam().leave(GetParam().ballLeaves ? b : block);
    rt->stepFrames(30);
    EXPECT_EQ(stays.count("end", other), 1);
    // Nothing touches after the end (a block turned trigger is entered instead).
    Seq seq = stays.sequence(other);
    auto end = std::find(seq.begin(), seq.end(), "end");
    EXPECT_TRUE(std::all_of(end + 1, seq.end(), [](const std::string& h) { return h == "enter"; }));
}

// Each case changes exactly one thing about the leaving object. The last argument turns the case
// name into part of the test name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingMidContact,
    ::testing::Values(LeaveCase{"BlockDestroyed", false, [](mg::SceneObject& o) { o.destroy(); }},
                      LeaveCase{"BlockDeactivated", false, [](mg::SceneObject& o) { o.setActive(false); }},
                      LeaveCase{"BlockColliderDisabled", false,
                                [](mg::SceneObject& o) { need(o.get<mg::BoxCollider>()).setEnabled(false); }},
                      LeaveCase{"BlockBecomesTrigger", false,
                                [](mg::SceneObject& o) { need(o.get<mg::BoxCollider>()).setTrigger(true); }},
                      LeaveCase{"BallDestroyed", true, [](mg::SceneObject& o) { o.destroy(); }},
                      LeaveCase{"BallDeactivated", true, [](mg::SceneObject& o) { o.setActive(false); }},
                      LeaveCase{"BallBodyDisabled", true,
                                [](mg::SceneObject& o) { need(o.get<mg::PhysicsBody>()).setEnabled(false); }}),
    [](const auto& p) { return std::string(p.param.name); });

class LeavingATrigger : public PhysicsFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingATrigger, TheOtherSideGetsItsExitOnce) {
    start();
    floor();
    // The zone stands on the floor and encloses the resting ball, so the enter comes without the
    // ball having to move.
    mg::SceneObject& zone = box("Zone", {0, 0.5f, 0}, {2, 1, 2});
    need(zone.get<mg::BoxCollider>()).setTrigger(true);
    mg::SceneObject& b = ball({0, 0.1f, 0});
    Touches& onBall = *b.add<Touches>();
    Touches& onZone = *zone.add<Touches>();
    rt->stepFrames(10);
    ASSERT_EQ(onBall.count("enter", "Zone"), 1);
    Touches& stays = GetParam().ballLeaves ? onZone : onBall;
    const std::string other = GetParam().ballLeaves ? "Ball" : "Zone";
    GetParam().leave(GetParam().ballLeaves ? b : zone);
    rt->stepFrames(30);
    EXPECT_EQ(stays.count("exit", other), 1);
    // Entered once, left once (a zone turned solid is touched from then on).
    Seq seq = stays.sequence(other);
    // Guards the two-element range taken from the sequence below.
    ASSERT_GE(seq.size(), 2u);
    EXPECT_EQ(Seq(seq.begin(), seq.begin() + 2), (Seq{"enter", "exit"}));
    EXPECT_EQ(stays.count("enter", other), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingATrigger,
    ::testing::Values(LeaveCase{"ZoneDestroyed", false, [](mg::SceneObject& o) { o.destroy(); }},
                      LeaveCase{"ZoneDeactivated", false, [](mg::SceneObject& o) { o.setActive(false); }},
                      LeaveCase{"ZoneStopsBeingATrigger", false,
                                [](mg::SceneObject& o) { need(o.get<mg::BoxCollider>()).setTrigger(false); }},
                      LeaveCase{"BallDestroyed", true, [](mg::SceneObject& o) { o.destroy(); }},
                      LeaveCase{"BallDeactivated", true, [](mg::SceneObject& o) { o.setActive(false); }}),
    [](const auto& p) { return std::string(p.param.name); });

// Deactivates whatever it touches first.
class Breaker : public mg::Component {
public:
    // Deactivates the other object from inside the begin hook, while that very contact is still
    // being reported.
    void OnContactBegin(const mg::Contact& c) override {
        if (c.other) c.other->setActive(false);
    }
};

TEST_F(PhysicsContactTest, AHookThatDeactivatesTheOtherObjectStillGetsTheEnd) {
    start();
    // The near face is at x 1.0, so the ball makes contact with its centre near 0.9.
    mg::SceneObject& wall = box("Wall", {1.1f, 0, 0}, {0.2f, 2, 2}, 8);
    mg::SceneObject& b = ball({0, 0, 0});
    body(b).setUseGravity(false);
    body(b).setVelocity({5, 0, 0});
    b.add<Breaker>();
    Touches& onBall = watch(b);
    steps(60);
    EXPECT_FALSE(wall.activeSelf());
    // The exact sequence also rules out a stay: the wall is gone before the contact can last
    // another step.
    EXPECT_EQ(onBall.sequence("Wall"), (Seq{"begin", "end"}));
}

TEST_F(PhysicsContactTest, LayersTheProjectKeepsApartPassThroughEachOtherSilently) {
    project(R"({"ignoreCollisions": [["Ball", "Water"]]})");
    start();
    // A solid box, not a trigger, right in the ball's path. Only the layer rule can let the ball
    // through.
    box("Water", {1.1f, 0, 0}, {0.2f, 2, 2}, 4);
    // Stands behind the water, so reaching it proves that the ball crossed the water.
    mg::SceneObject& wall = box("Wall", {3.1f, 0, 0}, {0.2f, 2, 2}, 8);
    mg::SceneObject& b = ball({0, 0, 0});
    body(b).setUseGravity(false);
    body(b).setVelocity({5, 0, 0});
    Touches& onBall = watch(b);
    steps(40);
    EXPECT_EQ(onBall.count("begin", "Water"), 0);
    EXPECT_EQ(onBall.count("begin", "Wall"), 1);
    // The ball is on layer 11 and the water on 4. The project names the pair once, and the rule
    // has to hold whichever layer is asked about first.
    EXPECT_TRUE(world().layersCollide(11, 8));
    EXPECT_FALSE(world().layersCollide(11, 4));
    EXPECT_FALSE(world().layersCollide(4, 11));
    // A wall moved onto the water's layer lets the ball through too, and stops touching it.
    wall.setLayer(4);
    // The ball lost its speed against the wall, so it has to be sent forward again.
    body(b).setVelocity({5, 0, 0});
    steps(40);
    EXPECT_EQ(onBall.sequence("Wall").back(), "end");
    EXPECT_EQ(onBall.count("begin", "Wall"), 1);
    // The far face of the wall is at 3.1 + 0.1 = 3.2, so past 4 the ball has gone right through.
    EXPECT_GT(b.position().x, 4);
}

// Two surfaces, each with its value and mode, and the one result that both argument orders must
// give.
struct CombineCase {
    float a;
    mg::CombineMode modeA;
    float b;
    mg::CombineMode modeB;
    float expected;
};

class Combining : public ::testing::TestWithParam<CombineCase> {};

TEST_P(Combining, TheStrongerModeOfTheTwoDecides) {
    const CombineCase& c = GetParam();
    EXPECT_FLOAT_EQ(mg::combineSurfaces(c.a, c.modeA, c.b, c.modeB), c.expected);
    // The same surfaces swapped: the result must not depend on which collider of a pair comes
    // first.
    EXPECT_FLOAT_EQ(mg::combineSurfaces(c.b, c.modeB, c.a, c.modeA), c.expected);
}

using Mode = mg::CombineMode;
// Together the cases fix the ranking Average, Minimum, Multiply, Maximum, from weakest to
// strongest. With 0.2 and 0.6 these give 0.4, 0.2, 0.12 and 0.6, so a wrong winner changes the
// number.
INSTANTIATE_TEST_SUITE_P(Modes, Combining,
                         ::testing::Values(CombineCase{0.2f, Mode::Average, 0.6f, Mode::Average, 0.4f},
                                           CombineCase{0.2f, Mode::Minimum, 0.6f, Mode::Average, 0.2f},
                                           CombineCase{0.2f, Mode::Multiply, 0.6f, Mode::Minimum, 0.12f},
                                           CombineCase{0.2f, Mode::Maximum, 0.6f, Mode::Multiply, 0.6f},
                                           CombineCase{0.2f, Mode::Average, 0.6f, Mode::Maximum, 0.6f}));

// The first two fields are the JSON texts of the material files; restitution is the share of the
// impact speed that should come back.
struct BounceCase {
    std::string ball;
    std::string floor;
    float restitution;
};

class Bouncing : public PhysicsFixture, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(Bouncing, ADroppedBallReboundsAsTheMaterialsCombine) {
    material("ball", GetParam().ball);
    material("floor", GetParam().floor);
    start();
    floor(0, "floor");
    mg::SceneObject& b = ball({0, 1.1f, 0}, 0.1f, "ball");
    // The centre falls from 1.1 to its resting height of 0.1, a drop of 1.0, so it lands at sqrt(2
    // * 9.81 * 1.0), about 4.43.
    const float impact = std::sqrt(2 * 9.81f * 1.0f);
    // The highest upward speed seen is the one just after the bounce, as gravity slows the ball
    // from there. While it falls its speed is negative, so without a rebound this stays 0.
    float up = 0;
    for (int i = 0; i < 40; ++i) {
        steps(1);
        up = std::max(up, body(b).velocity().y);
    }
    // A tenth of the impact speed, about 0.44, absorbs the error of fixed steps. For a restitution
    // of 0.5 the target is about 2.21.
    EXPECT_NEAR(up, GetParam().restitution * impact, 0.1f * impact);
}

// The floors name no mode and so use average, which lets the ball's mode win wherever it names
// one: max(1, 0) = 1, (1 + 0) / 2 = 0.5, min(1, 0.2) = 0.2 and 0.8 * 0.5 = 0.4.
INSTANTIATE_TEST_SUITE_P(
    Materials, Bouncing,
    ::testing::Values(BounceCase{R"({"bounciness": 1, "bounceCombine": "maximum"})", R"({"bounciness": 0})", 1},
                      BounceCase{R"({"bounciness": 1})", R"({"bounciness": 0})", 0.5f},
                      BounceCase{R"({"bounciness": 1, "bounceCombine": "minimum"})", R"({"bounciness": 0.2})", 0.2f},
                      BounceCase{R"({"bounciness": 0.8, "bounceCombine": "multiply"})", R"({"bounciness": 0.5})",
                                 0.4f}));

TEST_F(PhysicsContactTest, AMaterialChangedInPlayTakesEffect) {
    material("bouncy", R"({"bounciness": 1, "bounceCombine": "maximum"})");
    start();
    floor();
    mg::SceneObject& b = ball({0, 1.1f, 0});
    // The collider already exists and the world is running, so the new material must reach a live
    // collider rather than one still being built.
    need(b.get<mg::SphereCollider>()).setMaterial({"bouncy"});
    float up = 0;
    for (int i = 0; i < 40; ++i) {
        steps(1);
        up = std::max(up, body(b).velocity().y);
    }
    // A full rebound from this drop is about 4.43, and the maximum mode makes the floor's own
    // bounciness irrelevant.
    EXPECT_GT(up, 3.5f);
}

}  // namespace
