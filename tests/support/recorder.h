// A component that writes each hook it receives, as "<object>.<Hook>", into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "core/component.h"
#include "core/scene_object.h"

namespace mgtest {

using Journal = std::vector<std::string>;

// Counts frames whether or not a journal is set.
class Recorder : public mg::Component {
public:
    Recorder() = default;
    explicit Recorder(Journal* journal) : m_journal(journal) {}
    void setJournal(Journal* journal) { m_journal = journal; }

    void OnCreate() override { note("OnCreate"); }
    void OnEnabled() override { note("OnEnabled"); }
    void OnDisabled() override { note("OnDisabled"); }
    void OnStart() override { note("OnStart"); }
    void OnFrame() override {
        // Noted before the count goes up, so the first OnFrame entry belongs to frame count 0.
        note("OnFrame");
        ++frames;
    }
    void OnLateFrame() override { note("OnLateFrame"); }

    int frames = 0;

private:
    void note(const char* hook) {
        if (m_journal) m_journal->push_back(object().name() + "." + hook);
    }
    // Not owned: the journal must outlive this component's last hook. While it is null, hooks go
    // unrecorded.
    Journal* m_journal = nullptr;
};

}  // namespace mgtest
