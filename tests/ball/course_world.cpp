/*
 * Registers the components and writes the project and scene before the runtime opens with the
 * chosen options and input feed; on teardown the feed, a member of this class, is detached before
 * the world ends.
 */
#include "course_world.h"

#include "app/game_components.h"

namespace coursetest {

CourseWorld::CourseWorld(const WorldOptions& o) : m_options(o) {
    mg::registerGameComponents(registry);
    registry.add<HubJournal>("HubJournal");
    content.write("project.json", R"({"tags": ["Player", "Hole", "Game"]})");
    oneScene(o.scene);
    if (o.start) start();
}

CourseWorld::~CourseWorld() {
    if (runtime) runtime->removeSystem(&input);
    end();
}

void CourseWorld::start() {
    options.platform = m_options.platform;
    options.screenSize = m_options.screen;
    options.seed = m_options.seed;
    open().addSystem(&input);
    runtime->start(0);
}

}  // namespace coursetest
