// Finds remember their answers; every change that could alter an answer must be seen by the
// next find, whatever was asked before it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/component.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "platform/runtime/scene_driver.h"

namespace {

// Asks a small scene for an object by name, by tag and by component type, changes the scene once,
// and asks again. The first round of questions matters: it gives the scene answers to remember, so
// that a stale one would show in the second round. Each entry of the table pairs one change with
// the three answers expected after it, and label() turns the pointers found into short words that
// can be compared and printed. A last test does the same for questions that first found nothing.
struct Marker : mg::Component {};
struct OtherMarker : mg::Component {};

// A scene of a root "Course" with children "Cup" (tagged "Hole", with a Marker) and "Flag";
// each case asks the three finds, changes the scene, and says what the finds answer now.
struct Course {
    // Must stay above the three references: members are initialised in the order they are
    // declared, and create() is called on this scene.
    mg::Scene scene;
    mg::SceneObject& course = scene.create("Course");
    mg::SceneObject& cup = scene.create("Cup", &course);
    mg::SceneObject& flag = scene.create("Flag", &course);
    Course() {
        cup.setTag("Hole");
        cup.add<Marker>();
    }
    // Runs while the scene still exists, since members are destroyed after the destructor's body.
    ~Course() { mg::SceneDriver::shutdown(scene); }
};

// Which object a find answered: "course", "cup", "flag", "other" or "" for nothing.
struct Answers {
    const char* byName;  // find("Cup")
    const char* byTag;   // findWithTag("Hole")
    const char* byType;  // findObjectOfType<Marker>()
};

struct Change {
    const char* name;
    std::function<void(Course&)> apply;
    Answers after;
};

// Compares addresses, not names, so an object keeps its label after a rename: in "Renamed" the
// flag answers to "Cup" and is still labelled "flag".
std::string label(const Course& c, const mg::SceneObject* o) {
    if (!o) return "";
    if (o == &c.course) return "course";
    if (o == &c.cup) return "cup";
    if (o == &c.flag) return "flag";
    return "other";
}
std::string label(const Course& c, const mg::Component* m) { return label(c, m ? &m->object() : nullptr); }

class SceneFinds : public testing::TestWithParam<Change> {};

TEST_P(SceneFinds, SeeTheChangeAfterEarlierAnswers) {
    Course c;
    // ASSERT stops the case here, because the answers after the change prove nothing if the
    // earlier ones were already wrong.
    ASSERT_EQ(label(c, c.scene.find("Cup")), "cup");
    ASSERT_EQ(label(c, c.scene.findWithTag("Hole")), "cup");
    ASSERT_EQ(label(c, c.scene.findObjectOfType<Marker>()), "cup");
    ASSERT_EQ(c.scene.findObjectOfType<OtherMarker>(), nullptr);

    GetParam().apply(c);
    // Comes before the finds so that the cup given to destroy() in "Destroyed" is gone by the time
    // they are asked.
    mg::SceneDriver::flushDestroys(c.scene);
    const Answers& want = GetParam().after;
    EXPECT_EQ(label(c, c.scene.find("Cup")), want.byName);
    EXPECT_EQ(label(c, c.scene.findWithTag("Hole")), want.byTag);
    EXPECT_EQ(label(c, c.scene.findObjectOfType<Marker>()), want.byType);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SceneFinds,
    testing::Values(Change{"Nothing", [](Course&) {}, {"cup", "cup", "cup"}},
                    Change{"Renamed",
                           [](Course& c) {
                               // The name moves from one object to another, so an answer kept for
                               // "Cup" would now be the wrong object. Tag and component stay on
                               // the cup.
                               c.cup.setName("OldCup");
                               c.flag.setName("Cup");
                           },
                           {"flag", "cup", "cup"}},
                    Change{"Retagged",
                           [](Course& c) {
                               c.cup.setTag("Untagged");
                               c.flag.setTag("Hole");
                           },
                           {"cup", "flag", "cup"}},
                    Change{"Deactivated", [](Course& c) { c.course.setActive(false); }, {"", "", ""}},
                    Change{"Destroyed", [](Course& c) { c.cup.destroy(); }, {"", "", ""}},
                    Change{"GivenAComponent",
                           [](Course& c) {
                               // Asks the cup for its Marker before the course gains one, so an
                               // earlier component lookup stands as well. The course is the cup's
                               // parent and is met first, hence "course".
                               c.cup.get<Marker>();
                               c.course.add<Marker>();
                           },
                           {"cup", "cup", "course"}},
                    Change{"MadeEarlier",
                           [](Course& c) {
                               // Moved to the front: a root found first in the walk.
                               c.cup.setParent(nullptr);
                               // Works only after the cup has left the course; otherwise the
                               // course would be put below its own child.
                               c.course.setParent(&c.cup);
                           },
                           {"cup", "cup", "cup"}},
                    Change{"Created",
                           [](Course& c) {
                               // The new object is a root made after the course. The cup gives up
                               // its name and tag so that only the new object matches, but it
                               // keeps the scene's one Marker.
                               mg::SceneObject& other = c.scene.create("Cup");
                               other.setTag("Hole");
                               c.cup.setName("First");
                               c.cup.setTag("Untagged");
                           },
                           {"other", "other", "cup"}}),
    [](const testing::TestParamInfo<Change>& p) { return std::string(p.param.name); });

// A find that came back empty may be remembered too, so creating an object and adding a component
// must each undo that.
TEST(SceneFindsOfMissing, AnObjectMadeLaterIsFoundByTheNextFind) {
    mg::Scene scene;
    EXPECT_EQ(scene.find("Ball"), nullptr);
    EXPECT_EQ(scene.findObjectOfType<Marker>(), nullptr);
    mg::SceneObject& ball = scene.create("Ball");
    EXPECT_EQ(scene.find("Ball"), &ball);
    ball.add<Marker>();
    EXPECT_NE(scene.findObjectOfType<Marker>(), nullptr);
    mg::SceneDriver::shutdown(scene);
}

}  // namespace
