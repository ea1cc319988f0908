// Calls bound in a hole scene for the moment the hole ends (into the cup, at the stroke
// limit, given up or out of time): the scene binds, for example, the level unlocker to it.
#pragma once

#include <vector>

#include "core/component.h"
#include "core/registry.h"

class HoleEvents : public mg::Component {
public:
    std::vector<mg::Binding> onFinishHole;  // each run once, when the hole is reported finished

    void OnEnabled() override;
    void OnDisabled() override;

    void finishHole();
};
