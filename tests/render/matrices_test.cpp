// The renderer's matrices, checked by where they send points: a slip in a row or a sign moves
// the whole picture (or the sun's shadows) while every other test still sees something drawn.
#include "platform/render/matrices.h"

#include <gtest/gtest.h>

namespace mgtest {
namespace {

using mg::Mat4;
using mg::Quat;
using mg::Vec3;

// The point after the matrix and the divide by w.
Vec3 apply(const Mat4& m, Vec3 p) {
    float out[4];
    for (int r = 0; r < 4; ++r) out[r] = m.at(r, 0) * p.x + m.at(r, 1) * p.y + m.at(r, 2) * p.z + m.at(r, 3);
    return Vec3{out[0], out[1], out[2]} / out[3];
}

#define EXPECT_VEC(got, want) \
    EXPECT_TRUE(mg::approximately(got, want, 1e-4f)) << got.x << ", " << got.y << ", " << got.z

TEST(Matrices, TheCameraSeesWhatIsInFrontOfItCentredAndDepthGoesNearToFar) {
    // A camera at (1, 2, 3) turned to face along +x: the world's +x is its forward.
    const Vec3 eye{1, 2, 3};
    const Quat turned = Quat::lookRotation({1, 0, 0});
    const Mat4 view = mg::viewMatrix(eye, turned);
    EXPECT_VEC(apply(view, eye), Vec3(0, 0, 0));
    EXPECT_VEC(apply(view, eye + Vec3(5, 0, 0)), Vec3(0, 0, 5));
    EXPECT_VEC(apply(view, eye + Vec3(0, 1, 0)), Vec3(0, 1, 0));
    EXPECT_VEC(apply(view, eye + Vec3(0, 0, -1)), Vec3(1, 0, 0)) << "its right is the world's -z";

    // 90° high, twice as wide as high, from 0.5 to 100.
    const Mat4 proj = mg::perspective(90, 2, 0.5f, 100);
    EXPECT_VEC(apply(proj, Vec3(0, 0, 0.5f)), Vec3(0, 0, -1));
    EXPECT_VEC(apply(proj, Vec3(0, 0, 100)), Vec3(0, 0, 1));
    const Vec3 corner = apply(proj, Vec3(20, 10, 10));
    EXPECT_NEAR(corner.x, 1, 1e-4f);
    EXPECT_NEAR(corner.y, 1, 1e-4f);
    EXPECT_VEC(apply(proj * view, eye + Vec3(10, 0, 0)), apply(proj, Vec3(0, 0, 10)));
}

TEST(Matrices, AnObjectsMatrixScalesThenTurnsThenMovesAndItsNormalsStayPerpendicular) {
    const Quat q = Quat::angleAxis(90, Vec3::up());  // +z turns towards +x
    const Mat4 model = mg::trs({10, 0, 0}, q, {2, 3, 4});
    EXPECT_VEC(apply(model, Vec3(0, 0, 0)), Vec3(10, 0, 0));
    EXPECT_VEC(apply(model, Vec3(0, 0, 1)), Vec3(14, 0, 0));
    EXPECT_VEC(apply(model, Vec3(0, 1, 0)), Vec3(10, 3, 0));
    EXPECT_VEC(apply(model, Vec3(1, 0, 0)), Vec3(10, 0, -2));

    // A slanted face's normal under a squashing scale: still at right angles to the face.
    const Quat none = Quat::identity();
    const Vec3 s{1, 0.25f, 1};
    const mg::Mat3 n = mg::normalMatrix(none, s);
    const Vec3 normal{0, 1, 1}, along{0, -1, 1};  // the face holds `along`
    const Vec3 turnedNormal{n.m[0] * normal.x + n.m[3] * normal.y + n.m[6] * normal.z,
                            n.m[1] * normal.x + n.m[4] * normal.y + n.m[7] * normal.z,
                            n.m[2] * normal.x + n.m[5] * normal.y + n.m[8] * normal.z};
    EXPECT_NEAR(mg::dot(turnedNormal, mg::scale(along, s)), 0, 1e-5f);
    EXPECT_EQ(mg::normalMatrix(none, {0, 1, 1}).m[0], 0) << "a flattened axis has no normal part";
}

TEST(Matrices, TheShadowMapsBoxFillsTheMapFromCornerToCorner) {
    // The sun's frame: looking down, its right along +x, its up along +z, centred on (3, ?, 4).
    const Vec3 axes[3] = {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
    const Mat4 lightView = mg::basisMatrix(axes, {-3, -4, 0});
    const Mat4 toMap = mg::clipToTexture() * mg::orthographic(10, -5, 15) * lightView;
    EXPECT_VEC(apply(toMap, Vec3(3, 5, 4)), Vec3(0.5f, 0.5f, 0));
    EXPECT_VEC(apply(toMap, Vec3(-2, -15, -1)), Vec3(0, 0, 1));
    EXPECT_VEC(apply(toMap, Vec3(8, 0, 9)), Vec3(1, 1, 0.25f));
}

}  // namespace
}  // namespace mgtest
