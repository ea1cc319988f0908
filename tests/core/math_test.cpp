/*
 * Checks the vector, quaternion and scalar functions against worked values, so that rotation
 * directions, the order of products and the handling of limits cannot change unnoticed. The
 * parameterised suites run one body over a table of cases, while the plain tests hold single facts
 * and degenerate inputs such as zero vectors. Rounded results go through the two macros below or a
 * near comparison; EXPECT_EQ is for results that must come out exactly, such as identity for a
 * zero direction. The tests share no state and can run in any order.
 */
#include "core/math.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace mg {
// Readable failures for the value types.
inline std::ostream& operator<<(std::ostream& os, Vec3 v) {
    // These operators have to be in mg, next to the types: the test library finds them by
    // argument-dependent lookup and would otherwise print raw bytes.
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Quat& q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << "; " << q.w << ")";
}
}  // namespace mg

namespace {

using mg::Quat;
using mg::Vec2;
using mg::Vec3;

// Passes when the distance between the points is within tol, so the errors of x, y and z count
// together. A NaN makes the comparison false and fails the check. The arguments are written out
// twice, so they must have no side effects.
#define EXPECT_VEC3_NEAR(expected, actual, tol) \
    EXPECT_TRUE(mg::distance((expected), (actual)) <= (tol)) << "expected " << (expected) << " got " << (actual)

// Compares rotations and not components, so q and -q pass as equal.
#define EXPECT_SAME_ROTATION(expected, actual) \
    EXPECT_TRUE(mg::sameRotation((expected), (actual), 1e-4f)) << "expected " << (expected) << " got " << (actual)

// ---- rotation directions and composition ----

struct DirectionCase {
    const char* what;
    Quat rotation;
    Vec3 input;
    Vec3 expected;
};

class RotationDirection : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(RotationDirection, MapsAxes) {
    const auto& c = GetParam();
    EXPECT_VEC3_NEAR(c.expected, c.rotation * c.input, 1e-5f) << c.what;
}

// The cases fix the axes as x right, y up and z forward, with positive yaw turning forward to
// right. The axis 0, 5, 0 shows that its length does not matter. In the last case roll takes right
// to up, pitch takes up to forward and yaw takes forward to right; the opposite order would end at
// left.
INSTANTIATE_TEST_SUITE_P(
    Math, RotationDirection,
    ::testing::Values(
        DirectionCase{"yaw 90 turns forward to right", Quat::euler(0, 90, 0), Vec3::forward(), Vec3::right()},
        DirectionCase{"yaw 90 turns right to back", Quat::euler(0, 90, 0), Vec3::right(), Vec3::back()},
        DirectionCase{"pitch 90 tilts forward down", Quat::euler(90, 0, 0), Vec3::forward(), Vec3::down()},
        DirectionCase{"pitch 30 looks partly down", Quat::euler(30, 0, 0), Vec3::forward(), Vec3(0, -0.5f, 0.8660254f)},
        DirectionCase{"roll 90 turns right to up", Quat::euler(0, 0, 90), Vec3::right(), Vec3::up()},
        DirectionCase{"angleAxis about y as yaw", Quat::angleAxis(90, {0, 5, 0}), Vec3::forward(), Vec3::right()},
        DirectionCase{"zero axis is identity", Quat::angleAxis(90, Vec3::zero()), Vec3(1, 2, 3), Vec3(1, 2, 3)},
        // Roll is applied first, then pitch, then yaw.
        DirectionCase{"euler order roll-pitch-yaw", Quat::euler(90, 90, 90), Vec3::right(),
                      Quat::angleAxis(90, Vec3::up()) * (Quat::angleAxis(90, Vec3::right()) *
                                                         (Quat::angleAxis(90, Vec3::forward()) * Vec3::right()))}));

TEST(Math, ProductAppliesRightOperandFirst) {
    Quat yaw = Quat::angleAxis(90, Vec3::up());
    Quat pitch = Quat::angleAxis(90, Vec3::right());
    // Pitch first sends forward down; yawing down leaves it down.
    EXPECT_VEC3_NEAR(Vec3::down(), (yaw * pitch) * Vec3::forward(), 1e-5f);
    // Yaw first sends forward right; pitching about x leaves right alone.
    EXPECT_VEC3_NEAR(Vec3::right(), (pitch * yaw) * Vec3::forward(), 1e-5f);
}

TEST(Math, InverseUndoesRotation) {
    Quat q = Quat::euler(20, 130, -40);
    Vec3 v(0.3f, -2, 5);
    EXPECT_VEC3_NEAR(v, q.inverse() * (q * v), 1e-4f);
    EXPECT_SAME_ROTATION(Quat::identity(), q * q.inverse());
    // The inverse of a quaternion that is not of unit length still undoes it.
    Quat scaled(q.x * 3, q.y * 3, q.z * 3, q.w * 3);
    // The inverse has to divide by the squared length: merely negating x, y and z would leave 3 x
    // 3 = 9 in w instead of 1.
    Quat product = scaled * scaled.inverse();
    EXPECT_NEAR(1.0f, product.w, 1e-5f);
    EXPECT_NEAR(0.0f, Vec3(product.x, product.y, product.z).length(), 1e-5f);
}

// ---- Euler angles ----

class EulerRoundTrip : public ::testing::TestWithParam<Vec3> {};

// Only the rotation has to come back, not the angles given: different angles can describe the same
// rotation, as 120, 0, 0 and 60, 180, 180 do.
TEST_P(EulerRoundTrip, RebuildsTheSameRotation) {
    Quat q = Quat::euler(GetParam());
    Vec3 e = q.eulerAngles();
    for (float a : {e.x, e.y, e.z}) {
        // The range is half open. A tiny negative angle plus 360 can round to exactly 360 as a
        // float, which the next check would refuse.
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
    EXPECT_SAME_ROTATION(q, Quat::euler(e)) << "angles " << e;
}

INSTANTIATE_TEST_SUITE_P(Math, EulerRoundTrip,
                         ::testing::Values(Vec3(0, 0, 0), Vec3(10, 20, 30), Vec3(-10, -20, -30), Vec3(45, 180, 0),
                                           Vec3(89, 45, 10), Vec3(-89.9f, 200, 300), Vec3(0, 359.9f, 0.01f),
                                           Vec3(170, 10, 10), Vec3(300, 400, -720), Vec3(1e-4f, 0, 0),
                                           // gimbal: pitch at +-90 leaves only yaw - roll / yaw + roll defined
                                           Vec3(90, 0, 0), Vec3(-90, 0, 0), Vec3(90, 30, 60), Vec3(-90, 30, 60),
                                           Vec3(270, 10, 0), Vec3(89.999f, 10, 20), Vec3(-89.999f, 10, 20)));

TEST(Math, EulerAnglesOfSimpleRotationsAreThoseAngles) {
    EXPECT_VEC3_NEAR(Vec3(10, 20, 30), Quat::euler(10, 20, 30).eulerAngles(), 1e-3f);
    EXPECT_VEC3_NEAR(Vec3(350, 340, 330), Quat::euler(-10, -20, -30).eulerAngles(), 1e-3f);
    // A sign-flipped quaternion is the same rotation and gives the same angles.
    Quat q = Quat::euler(10, 20, 30);
    EXPECT_VEC3_NEAR(Vec3(10, 20, 30), Quat(-q.x, -q.y, -q.z, -q.w).eulerAngles(), 1e-3f);
    // Pitch beyond 90 is folded back into [-90, 90] with yaw and roll turned half round.
    EXPECT_VEC3_NEAR(Vec3(60, 180, 180), Quat::euler(120, 0, 0).eulerAngles(), 1e-3f);
    // At the poles yaw and roll turn about the same axis; all of it is reported as yaw.
    EXPECT_VEC3_NEAR(Vec3(90, 330, 0), Quat::euler(90, 30, 60).eulerAngles(), 1e-3f);
    // With pitch at 90 the yaw reported above is yaw minus roll, 30 - 60 = -30, wrapped to 330.
    // With pitch at -90 it is the sum, 30 + 60 = 90.
    EXPECT_VEC3_NEAR(Vec3(270, 90, 0), Quat::euler(-90, 30, 60).eulerAngles(), 1e-3f);
}

// ---- look and from-to rotations ----

struct LookCase {
    Vec3 forward;
    Vec3 up;
};

class LookRotation : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookRotation, ForwardFacesAndUpLeansToUp) {
    const auto& c = GetParam();
    Quat q = Quat::lookRotation(c.forward, c.up);
    Vec3 f = mg::normalize(c.forward);
    EXPECT_VEC3_NEAR(f, q * Vec3::forward(), 1e-5f);
    // The rotated up is the given up with its forward part removed.
    Vec3 expectedUp = mg::normalize(mg::projectOnPlane(c.up, f));
    EXPECT_VEC3_NEAR(expectedUp, q * Vec3::up(), 1e-5f);
    EXPECT_NEAR(1.0f, (q * Vec3::right()).length(), 1e-5f);
}

// No case has up parallel to forward: the projection would be zero and leave no expected up to
// compare with. Such pairs are in the next test.
INSTANTIATE_TEST_SUITE_P(Math, LookRotation,
                         ::testing::Values(LookCase{{0, 0, 1}, {0, 1, 0}}, LookCase{{1, 0, 0}, {0, 1, 0}},
                                           LookCase{{0, 0, -3}, {0, 1, 0}}, LookCase{{1, -1, 1}, {0, 1, 0}},
                                           LookCase{{0, 0, 1}, {1, 1, 0}}, LookCase{{2, 0.5f, -1}, {0, 0, 1}},
                                           LookCase{{-1, 0.2f, -0.1f}, {0, 1, 0}}));

TEST(Math, LookRotationDegenerateCases) {
    EXPECT_EQ(Quat::identity(), Quat::lookRotation(Vec3::zero()));
    // A vector this short counts as zero, since it has no dependable direction.
    EXPECT_EQ(Quat::identity(), Quat::lookRotation({1e-7f, 0, 0}));
    // Straight down with up as up: as if pitched 90 from upright, up becomes forward.
    Quat down = Quat::lookRotation(Vec3::down(), Vec3::up());
    EXPECT_VEC3_NEAR(Vec3::down(), down * Vec3::forward(), 1e-5f);
    EXPECT_VEC3_NEAR(Vec3::forward(), down * Vec3::up(), 1e-5f);
    // Straight up is the mirror case: pitched -90 from upright, so up turns to back.
    Quat up = Quat::lookRotation(Vec3::up(), Vec3::up());
    EXPECT_VEC3_NEAR(Vec3::up(), up * Vec3::forward(), 1e-5f);
    EXPECT_VEC3_NEAR(Vec3::back(), up * Vec3::up(), 1e-5f);
    // A zero up still faces forward.
    EXPECT_VEC3_NEAR(Vec3::right(), Quat::lookRotation(Vec3::right(), Vec3::zero()) * Vec3::forward(), 1e-5f);
}

struct FromToCase {
    Vec3 from;
    Vec3 to;
};

class FromToRotation : public ::testing::TestWithParam<FromToCase> {};

TEST_P(FromToRotation, TurnsFromOntoToByTheAngleBetween) {
    const auto& c = GetParam();
    Quat q = Quat::fromToRotation(c.from, c.to);
    EXPECT_VEC3_NEAR(mg::normalize(c.to), mg::normalize(q * c.from), 1e-5f);
    // Many rotations carry one direction onto another, but only the shortest turns by just the
    // angle between them, so this rules out added twist.
    EXPECT_NEAR(mg::angle(c.from, c.to), mg::angle(Quat::identity(), q), 1e-2f);
}

// The opposite pairs are the hard ones: their cross product is zero and gives no axis to turn
// about. Some pairs differ in length because only the directions may count.
INSTANTIATE_TEST_SUITE_P(Math, FromToRotation,
                         ::testing::Values(FromToCase{{0, 0, 1}, {1, 0, 0}}, FromToCase{{1, 2, 3}, {1, 2, 3}},
                                           FromToCase{{0, 0, 1}, {0, 0, -1}}, FromToCase{{0, 1, 0}, {0, -2, 0}},
                                           FromToCase{{1, 1, 0}, {-1, -1, 0}}, FromToCase{{3, 0, 0}, {0, 0.1f, 0}}));

TEST(Math, FromToHalfTurnAboutForwardKeepsUp) {
    // Turning round to face backwards should spin about up, not flip the world over.
    Quat q = Quat::fromToRotation(Vec3::forward(), Vec3::back());
    EXPECT_VEC3_NEAR(Vec3::up(), q * Vec3::up(), 1e-5f);
    EXPECT_EQ(Quat::identity(), Quat::fromToRotation(Vec3::zero(), Vec3::up()));
}

// ---- interpolation ----

TEST(Math, SlerpEndsAndMidpoint) {
    Quat a = Quat::euler(0, 10, 0);
    Quat b = Quat::euler(0, 110, 0);
    EXPECT_SAME_ROTATION(a, mg::slerp(a, b, 0));
    EXPECT_SAME_ROTATION(b, mg::slerp(a, b, 1));
    EXPECT_SAME_ROTATION(Quat::euler(0, 60, 0), mg::slerp(a, b, 0.5f));
    // The share is held between 0 and 1, so -2 gives the start and 7 the end.
    EXPECT_SAME_ROTATION(a, mg::slerp(a, b, -2));
    EXPECT_SAME_ROTATION(b, mg::slerp(a, b, 7));
    // Equal ends have an angle of zero between them, and its sine cannot be divided by.
    EXPECT_SAME_ROTATION(a, mg::slerp(a, a, 0.3f));
}

TEST(Math, QuatInterpolationTakesTheShortWayRound) {
    Quat a = Quat::euler(0, 350, 0);
    Quat b = Quat::euler(0, 10, 0);
    // Same rotation as b but with the opposite sign, which naive blending would send the long way.
    Quat bFlipped(-b.x, -b.y, -b.z, -b.w);
    // From 350 to 10 the short way is 20 degrees through 0, so halfway is identity; the long way
    // would be at 180 there.
    for (const Quat& target : {b, bFlipped}) {
        EXPECT_SAME_ROTATION(Quat::identity(), mg::slerp(a, target, 0.5f));
        EXPECT_SAME_ROTATION(Quat::identity(), mg::lerp(a, target, 0.5f));
    }
}

TEST(Math, LerpClampsAndUnclampedExtrapolates) {
    EXPECT_FLOAT_EQ(2.0f, mg::lerp(2.0f, 4.0f, -1.0f));
    EXPECT_FLOAT_EQ(4.0f, mg::lerp(2.0f, 4.0f, 3.0f));
    EXPECT_FLOAT_EQ(3.0f, mg::lerp(2.0f, 4.0f, 0.5f));
    // The unclamped form carries on along the same line: 2 + 3 x (4 - 2) = 8.
    EXPECT_FLOAT_EQ(8.0f, mg::lerpUnclamped(2.0f, 4.0f, 3.0f));
    EXPECT_EQ(Vec3(4, 4, 4), mg::lerp(Vec3(2, 2, 2), Vec3(4, 4, 4), 2.0f));
    EXPECT_EQ(Vec3(0, 0, 0), mg::lerpUnclamped(Vec3(2, 2, 2), Vec3(4, 4, 4), -1.0f));
    EXPECT_EQ(Vec2(1, 1), mg::lerp(Vec2(1, 1), Vec2(3, 3), -0.5f));
    EXPECT_EQ(mg::Rgba(1, 1, 1, 1), mg::lerp(mg::Rgba::black(), mg::Rgba::white(), 5.0f));
    EXPECT_SAME_ROTATION(Quat::euler(0, 90, 0), mg::lerp(Quat::identity(), Quat::euler(0, 90, 0), 2.0f));
}

TEST(Math, SlerpOfDirectionsInterpolatesAngleAndLength) {
    Vec3 mid = mg::slerp(Vec3(0, 0, 1), Vec3(3, 0, 0), 0.5f);
    // The length runs from 1 to 3 on its own, halfway 2, while the direction turns half of 90
    // degrees. A plain lerp would give 1.5, 0, 0.5, which is only 1.58 long.
    EXPECT_NEAR(2.0f, mid.length(), 1e-5f);
    EXPECT_NEAR(45.0f, mg::angle(Vec3::forward(), mid), 1e-3f);
    EXPECT_VEC3_NEAR(Vec3(3, 0, 0), mg::slerp(Vec3(0, 0, 1), Vec3(3, 0, 0), 4.0f), 1e-5f);
    // Opposite directions still pass through a perpendicular.
    Vec3 half = mg::slerp(Vec3::forward(), Vec3::back(), 0.5f);
    // Every perpendicular is equally good here, so the angle is checked and not the direction.
    EXPECT_NEAR(90.0f, mg::angle(Vec3::forward(), half), 1e-3f);
    EXPECT_NEAR(1.0f, half.length(), 1e-5f);
}

TEST(Math, MoveTowardsStopsAtTarget) {
    EXPECT_FLOAT_EQ(1.5f, mg::moveTowards(1.0f, 3.0f, 0.5f));
    EXPECT_FLOAT_EQ(0.5f, mg::moveTowards(1.0f, -3.0f, 0.5f));
    EXPECT_FLOAT_EQ(3.0f, mg::moveTowards(1.0f, 3.0f, 10.0f));
    EXPECT_VEC3_NEAR(Vec3(0, 0, 1), mg::moveTowards(Vec3::zero(), Vec3(0, 0, 5), 1.0f), 1e-6f);
    // A step longer than the way left lands on the target itself, so the comparison can be exact.
    EXPECT_EQ(Vec3(0, 0, 5), mg::moveTowards(Vec3::zero(), Vec3(0, 0, 5), 9.0f));
}

TEST(Math, RotateTowardsLimitsTheTurn) {
    Quat from = Quat::identity();
    Quat to = Quat::euler(0, 90, 0);
    EXPECT_SAME_ROTATION(Quat::euler(0, 30, 0), mg::rotateTowards(from, to, 30));
    EXPECT_SAME_ROTATION(to, mg::rotateTowards(from, to, 120));
    EXPECT_SAME_ROTATION(from, mg::rotateTowards(from, to, 0));
    EXPECT_NEAR(30.0f, mg::angle(from, mg::rotateTowards(from, to, 30)), 1e-2f);
}

// ---- scalar helpers ----

struct DeltaAngleCase {
    float current, target, expected;
};

class DeltaAngle : public ::testing::TestWithParam<DeltaAngleCase> {};

TEST_P(DeltaAngle, ShortestSignedDifference) {
    const auto& c = GetParam();
    EXPECT_NEAR(c.expected, mg::deltaAngle(c.current, c.target), 1e-4f) << c.current << " -> " << c.target;
}

// The result lies above -180 and up to 180, so a half turn is +180 whichever way it is asked. From
// -1000 to 1000 is 2000, which leaves 200 after five full turns, or -160 the short way.
INSTANTIATE_TEST_SUITE_P(Math, DeltaAngle,
                         ::testing::Values(DeltaAngleCase{10, 30, 20}, DeltaAngleCase{30, 10, -20},
                                           DeltaAngleCase{350, 10, 20}, DeltaAngleCase{10, 350, -20},
                                           DeltaAngleCase{0, 180, 180}, DeltaAngleCase{180, 0, 180},
                                           DeltaAngleCase{0, -180, 180}, DeltaAngleCase{0, 720, 0},
                                           DeltaAngleCase{-1000, 1000, -160}));

// The cut-off goes by length: 0, 5e-6, 5e-6 is about 7.1e-6 long and gives zero, while 1e-4, 1e-4,
// 0 at about 1.4e-4 still becomes a unit vector.
TEST(Math, NormalizeGivesZeroForTinyVectors) {
    EXPECT_EQ(Vec3::zero(), mg::normalize(Vec3(1e-6f, 0, 0)));
    EXPECT_EQ(Vec3::zero(), Vec3(0, 5e-6f, 5e-6f).normalized());
    EXPECT_EQ(Vec2(), mg::normalize(Vec2(0, 1e-6f)));
    EXPECT_EQ(Vec2(), Vec2(1e-6f, 0).normalized());
    EXPECT_NEAR(1.0f, mg::normalize(Vec3(1e-4f, 1e-4f, 0)).length(), 1e-5f);
    EXPECT_VEC3_NEAR(Vec3(0.6f, 0, 0.8f), Vec3(3, 0, 4).normalized(), 1e-6f);
    EXPECT_EQ(Vec2(0, 1), Vec2(0, 7).normalized());
}

TEST(Math, AnglesBetweenDirections) {
    EXPECT_NEAR(90.0f, mg::angle(Vec3::forward(), Vec3(5, 0, 0)), 1e-4f);
    EXPECT_NEAR(180.0f, mg::angle(Vec3::forward(), Vec3::back()), 1e-4f);
    // The cosine of 0.01 degrees differs from 1 by about 1.5e-8, less than a float can show, so an
    // arccosine of the float dot product would read 0 here.
    EXPECT_NEAR(0.01f, mg::angle(Vec3::forward(), Quat::euler(0, 0.01f, 0) * Vec3::forward()), 1e-4f);
    EXPECT_EQ(0.0f, mg::angle(Vec3::zero(), Vec3::up()));
    EXPECT_NEAR(90.0f, mg::angle(Quat::identity(), Quat::euler(0, 90, 0)), 1e-3f);
    // 350 degrees round is 10 the other way.
    EXPECT_NEAR(10.0f, mg::angle(Quat::identity(), Quat::euler(0, 350, 0)), 1e-3f);
}

TEST(Math, ProjectionAndReflection) {
    // The length of the vector projected on cancels out: 10 / 25 x 5 = 2. A zero vector gives zero
    // rather than a division by its length.
    EXPECT_EQ(Vec3(0, 2, 0), mg::project(Vec3(1, 2, 3), Vec3(0, 5, 0)));
    EXPECT_EQ(Vec3(1, 0, 3), mg::projectOnPlane(Vec3(1, 2, 3), Vec3(0, 5, 0)));
    EXPECT_EQ(Vec3::zero(), mg::project(Vec3(1, 2, 3), Vec3::zero()));
    EXPECT_VEC3_NEAR(Vec3(1, 1, 0), mg::reflect(Vec3(1, -1, 0), Vec3(0, 1, 0)), 1e-6f);
    EXPECT_VEC3_NEAR(Vec3(1, 1, 0), mg::reflect(Vec3(1, -1, 0), Vec3(0, 3, 0)), 1e-6f);
    EXPECT_EQ(Vec3(2, 6, 12), mg::scale(Vec3(1, 2, 3), Vec3(2, 3, 4)));
    EXPECT_EQ(Vec3(0, 0, 1), mg::cross(Vec3::right(), Vec3::up()));
}

TEST(Math, ClampAndComparisons) {
    EXPECT_EQ(0.0f, mg::clamp01(-1.0f));
    EXPECT_EQ(1.0f, mg::clamp01(2.0f));
    EXPECT_EQ(5, mg::clamp(9, 0, 5));
    EXPECT_EQ(-2.0f, mg::clamp(-7.0f, -2.0f, 2.0f));
    // Near 1 a gap of 5e-6 passes and one of 0.001 does not; at 100000 a gap of 0.5 is the same
    // 5e-6 in proportion.
    EXPECT_TRUE(mg::approximately(1.0f, 1.0f + 5e-6f));
    EXPECT_FALSE(mg::approximately(1.0f, 1.001f));
    EXPECT_TRUE(mg::approximately(100000.0f, 100000.5f));  // relative for large values
    Quat q = Quat::euler(10, 20, 30);
    EXPECT_TRUE(mg::sameRotation(q, Quat(-q.x, -q.y, -q.z, -q.w)));
    EXPECT_FALSE(mg::sameRotation(q, Quat::euler(10, 21, 30)));
}

}  // namespace
