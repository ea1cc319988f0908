// The screen UI demo scene (a test scene, not part of the game's build) played headless with
// scripted clicks: bound buttons count, a locked one does not, the side panel slides in, and
// every layer of the screen is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ui_demo.h"
#include "core/animation.h"
#include "core/ui.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/system.h"
#include "scenario_fixture.h"

namespace {

// Gives the scene's position in the build list, the number start expects, or -1 when the name is
// not there; the caller checks for that before starting.
int buildIndex(const mg::Runtime& rt, const std::string& name) {
    const auto& list = rt.buildList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

// The clicks come to 1 + 5 = 6: the locked button adds nothing, and the last one slides the panel
// in instead of counting.
TEST(UiDemo, ButtonsCountTheLockedOneDoesNotAndThePanelSlidesIn) {
    mgtest::ScenarioContent content({"scenes/menu.json", "test/ui_demo.json"});
    const std::string input = content.file("input.txt",
                                           "0.2 click HUD/MenuPanel/AddButton\n"
                                           "0.4 click HUD/MenuPanel/AddFiveButton\n"
                                           "0.6 click HUD/MenuPanel/LockedButton\n"
                                           "0.8 click HUD/MenuPanel/ToggleButton\n");
    mgtest::Game::Setup setup;
    setup.seed = 3;
    mgtest::Game g(content.path(), input, setup);
    mg::Runtime& rt = g.rt();
    const int index = buildIndex(rt, "ui_demo");
    ASSERT_GE(index, 0);
    rt.start(index);

    mg::SceneObject* panel = rt.scene().find("HUD/SlidePanel");
    ASSERT_NE(nullptr, panel);
    mg::UiRect* rect = panel->get<mg::UiRect>();
    const mg::PanelAnimation* slide = panel->get<mg::PanelAnimation>();
    mg::SceneObject* demoObject = rt.scene().find("Demo");
    mg::SceneObject* counterObject = rt.scene().find("HUD/MenuPanel/Counter");
    // The pointers are checked together before any is read. They stay valid for the whole test,
    // since the scene is not loaded again, so later reads see the live values.
    ASSERT_TRUE(rect && slide && demoObject && counterObject);
    const mg::UiText* counter = counterObject->get<mg::UiText>();
    ASSERT_NE(nullptr, counter);
    const mg::UiDemo* demo = demoObject->get<mg::UiDemo>();
    ASSERT_NE(nullptr, demo);
    // Worked out before the slide, while the panel still rests 560 units to the right of its
    // place. After the animation, rect itself holds the new position, so the target has to be kept
    // apart.
    const mg::Vec2 shownAt = rect->anchoredPosition - mg::Vec2{560, 0};
    EXPECT_EQ(nullptr, mg::Ui::objectAt(rect->screenRect().center())) << "the hidden panel is off the screen";

    // Two seconds cover the last click at 0.8 s and leave 1.2 s for the slide to finish, which the
    // exact position and the moving check below rely on.
    rt.stepSeconds(2);
    EXPECT_EQ(6, demo->count());
    EXPECT_EQ("Clicks: 6", counter->text);
    EXPECT_TRUE(std::any_of(rt.logLines().begin(), rt.logLines().end(),
                            [](const auto& l) { return l.text == "five more"; }));
    EXPECT_TRUE(demo->panelShown());
    EXPECT_EQ(shownAt, rect->anchoredPosition);
    EXPECT_FALSE(slide->moving());

    const mg::DrawList& list = rt.ui().drawList();
    // Counts the draw commands by the path of the object that issued them; one each means drawn,
    // and not drawn twice.
    auto drawnBy = [&](const std::string& owner) {
        return std::count_if(list.begin(), list.end(), [&](const auto& c) { return c.owner == owner; });
    };
    EXPECT_EQ(1, drawnBy("HUD/SlidePanel"));
    EXPECT_EQ(1, drawnBy("Hint"));
    EXPECT_EQ(1, drawnBy("HUD/LoadingBar/Fill"));
    EXPECT_GE(std::count_if(list.begin(), list.end(), [](const auto& c) { return c.layer == mg::DrawLayer::Gui; }), 1);
    // The list is in drawing order, so a Gui command at its end lies on top of the other layers.
    EXPECT_EQ(mg::DrawLayer::Gui, list.back().layer);
}

}  // namespace
