/*
 * Prepares an empty scene with the physics components registered, writes the project file when the
 * run starts, and steps the physics alone; project() must therefore be called before start().
 */
#include "support/physics_fixture.h"

namespace mgtest {

PhysicsFixture::PhysicsFixture() {
    mg::registerPhysicsComponents(registry);
    oneScene(R"({"objects": []})", "empty");
}

void PhysicsFixture::project(const std::string& physics, const std::string& more) {
    m_project = R"({"physics": )" + physics +
                R"(, "layers": {"4": "Water", "8": "Wall", "9": "triangle", "11": "Ball"})" + more + "}";
}

mg::Runtime& PhysicsFixture::start() {
    if (m_project.empty()) project();
    content.write("project.json", m_project);
    return World::start(0);
}

void PhysicsFixture::steps(int n) {
    for (int i = 0; i < n; ++i) world().fixedStep(STEP);
}

}  // namespace mgtest
