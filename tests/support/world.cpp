/*
 * Makes a game run from files a test writes, then reads back what it logged and traced. The
 * content writers come first, open() builds the run from the registry and options, and start()
 * loads a scene into it. The log and trace readers go through the run's pointer, so they are for
 * use between open() and end().
 */
#include "support/world.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/hubs.h"
#include "support/log_lines.h"

namespace mgtest {

World::World() {
    options.contentDir = content.path();
    options.seed = 1;
}

World::~World() { end(); }

void World::buildList(const std::vector<std::string>& entries) {
    // Entries are not escaped: scenes/a.json is quoted, {"name": ...} goes in as it stands.
    std::string list;
    for (const std::string& e : entries)
        list += (list.empty() ? "" : ", ") + (e.starts_with("{") ? e : "\"" + e + "\"");
    content.write("build.json", "{\"scenes\": [" + list + "]}");
}

void World::oneScene(const std::string& text, const std::string& name) {
    content.scene(name, text);
    buildList({"scenes/" + name + ".json"});
}

mg::Runtime& World::open() {
    // Later calls share this run; after end() the next call makes a fresh one.
    if (!runtime) {
        runtime = std::make_unique<mg::Runtime>(registry, options);
    }
    return *runtime;
}

mg::Runtime& World::start(int buildIndex) {
    open().start(buildIndex);
    return *runtime;
}

void World::end() {
    if (!runtime) return;
    // Goes before the check, since live components still hold their handlers.
    runtime.reset();
    const std::string left = leftoverHandlers();
    EXPECT_TRUE(left.empty()) << "after the scene unloaded, handlers were left on " << left;
}

long World::logged(const std::string& text) const { return countLogLines(*runtime, text); }

std::vector<std::string> World::logTexts() const {
    std::vector<std::string> out;
    for (const auto& l : runtime->logLines()) out.push_back(l.text);
    return out;
}

std::vector<std::string> World::trace(size_t from) const {
    std::vector<std::string> out;
    const auto& lines = runtime->traceLines();
    // "12 enter" gives "enter"; a line without a space stays whole, as npos + 1 wraps to 0.
    for (size_t i = from; i < lines.size(); ++i) out.push_back(lines[i].substr(lines[i].find(' ') + 1));
    return out;
}

long World::traced(const std::string& line, size_t from) const {
    auto t = trace(from);
    return std::count(t.begin(), t.end(), line);
}

long World::tracedStarting(const std::string& prefix) const {
    auto t = trace();
    return std::count_if(t.begin(), t.end(), [&](const std::string& l) { return l.starts_with(prefix); });
}

}  // namespace mgtest
