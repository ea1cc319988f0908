// A headless runtime with the UI components registered, a first scene (empty unless given),
// and helpers that build canvases and elements in code.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "core/scene_object.h"
#include "core/ui.h"
#include "platform/ui/components.h"
#include "platform/ui/system.h"
#include "support/recorder.h"
#include "support/world.h"

namespace mgtest {

// Writes "<object>.<Hook>" for every pointer hook into a journal.
class PointerLog : public mg::Component {
public:
    explicit PointerLog(Journal* journal = nullptr) : m_journal(journal) {}
    void OnPointerDown(const mg::PointerEvent& e) override { note("Down", e); }
    void OnPointerUp(const mg::PointerEvent& e) override { note("Up", e); }
    void OnPointerDrag(const mg::PointerEvent& e) override { note("Drag", e); }
    void OnPointerClick(const mg::PointerEvent& e) override { note("Click", e); }
    void OnPointerEnter(const mg::PointerEvent& e) override { note("Enter", e); }
    void OnPointerExit(const mg::PointerEvent& e) override { note("Exit", e); }

    std::vector<mg::PointerEvent> events;

private:
    void note(const char* hook, const mg::PointerEvent& e) {
        events.push_back(e);
        if (m_journal) m_journal->push_back(object().name() + "." + hook);
    }
    Journal* m_journal;
};

// A component with bound operations, for button bindings.
class Tally : public mg::Component {
public:
    int total = 0;
    std::vector<std::string> said;
    void Add(int n) { total += n; }
    void Say(const std::string& s) { said.push_back(s); }
    void Ping() { ++total; }
};

struct UiWorldOptions {
    mg::Vec2 screen{1280, 720};
    std::string project = "{}";
    std::string scene = R"({"objects": []})";  // the first scene, scenes/first.json
    std::string inputScript;                   // text of an input script, or ""
    mg::RunPlatform platform = mg::RunPlatform::Desktop;
    bool start = true;  // load the first scene at once
};

class UiWorld : public World {
public:
    explicit UiWorld(const UiWorldOptions& o = {});

    const mg::DrawList& draws() { return runtime->ui().drawList(); }

    mg::SceneObject& canvas(const std::string& name, int sortOrder = 0) {
        mg::SceneObject& o = scene().create(name);
        o.add<mg::UiCanvas>()->sortOrder = sortOrder;
        return o;
    }
    // An element with both anchors at `anchor`.
    mg::SceneObject& element(mg::SceneObject& parent, const std::string& name, mg::Vec2 position, mg::Vec2 size,
                             mg::Vec2 anchor = {0, 0}, mg::Vec2 pivot = {0, 0}) {
        mg::SceneObject& o = scene().create(name, &parent);
        mg::UiRect* r = o.add<mg::UiRect>();
        r->anchorMin = r->anchorMax = anchor;
        r->pivot = pivot;
        r->anchoredPosition = position;
        r->sizeDelta = size;
        return o;
    }
    // The rectangle of an element made here.
    static mg::UiRect& rect(mg::SceneObject& o) {
        mg::UiRect* r = o.get<mg::UiRect>();
        if (!r) throw std::logic_error(o.name() + " has no UiRect");
        return *r;
    }
    // An element with an image, which takes pointer input.
    mg::SceneObject& panel(mg::SceneObject& parent, const std::string& name, mg::Vec2 position, mg::Vec2 size) {
        mg::SceneObject& o = element(parent, name, position, size);
        o.add<mg::UiImage>();
        return o;
    }
};

}  // namespace mgtest
