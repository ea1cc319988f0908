// A key or pad button for an on-screen button: when the named input button goes down, the
// button on this object is clicked as a pointer would click it, while it can be seen (its
// object active, no panel around it sent away) and is interactable. START and CONTINUE take
// Return and a pad's A this way.
#pragma once

#include <string>

#include "core/component.h"

class ButtonShortcut : public mg::Component {
public:
    std::string buttonName = "Submit";  // a named input button of content/project.json

    void OnFrame() override;

    // Active, interactable and not on a panel that is hidden or sliding away.
    bool isReachable() const;
};
