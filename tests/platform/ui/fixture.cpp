/*
 * Builds a headless UI world: component types are registered and the project, scene and input
 * script written before open(), and the first scene starts only if asked.
 */
#include "fixture.h"

namespace mgtest {

UiWorld::UiWorld(const UiWorldOptions& o) {
    mg::registerUiComponents(registry);
    registry.add<PointerLog>("PointerLog");
    registry.add<Tally>("Tally").op("Add", &Tally::Add).op("Say", &Tally::Say).op("Ping", &Tally::Ping);
    content.write("project.json", o.project);
    oneScene(o.scene);
    options.screenSize = o.screen;
    options.platform = o.platform;
    if (!o.inputScript.empty()) options.inputScript = content.write("input.txt", o.inputScript);
    open();
    if (o.start) runtime->start(0);
}

}  // namespace mgtest
