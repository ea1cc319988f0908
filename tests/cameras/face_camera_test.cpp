// The flag's pennant turns to the camera wherever it stands, so it never shows its edge.
#include <gtest/gtest.h>

#include <string>

#include "camera_fixture.h"
#include "cameras/face_camera.h"

namespace {

struct SideCase {
    const char* name;
    mg::Vec3 camera;
};

class FaceCameraSides : public camtest::CameraFixture, public testing::WithParamInterface<SideCase> {};

TEST_P(FaceCameraSides, TurnsItsFaceToTheCameraAboutTheVertical) {
    startWithCamera(GetParam().camera);
    mg::SceneObject& pennant = scene().create("Pennant");
    pennant.setPosition({1, 0.5f, 2});
    pennant.add<FaceCamera>();
    frame();
    mg::Vec3 to = camera->position() - pennant.position();
    to.y = 0;
    camtest::expectNear(pennant.forward(), mg::normalize(to));
    // It stays upright: only its heading changes.
    camtest::expectNear(pennant.up(), mg::Vec3::up());
}

// Behind, in front and on both edges of a pennant facing +z at the start.
INSTANTIATE_TEST_SUITE_P(Views, FaceCameraSides,
                         testing::Values(SideCase{"Front", {1, 3, 9}}, SideCase{"Behind", {1, 3, -6}},
                                         SideCase{"LeftEdge", {-7, 2, 2}}, SideCase{"RightEdge", {9, 6, 2}},
                                         SideCase{"Diagonal", {-4, 4, -3}}),
                         [](const auto& p) { return std::string(p.param.name); });

class FaceCameraAbove : public camtest::CameraFixture {};

TEST_F(FaceCameraAbove, StraightBelowTheCameraItKeepsItsHeading) {
    startWithCamera({1, 10, 2});
    mg::SceneObject& pennant = scene().create("Pennant");
    pennant.setPosition({1, 0, 2});
    pennant.setRotation(mg::Quat::euler(0, 30, 0));
    pennant.add<FaceCamera>();
    frame();
    EXPECT_NEAR(30.0f, pennant.eulerAngles().y, 1e-3f);
}

}  // namespace
