// Calls bound in a hole scene for the moment the hole ends (into the cup, at the stroke
// limit, given up or out of time), and for a hole played out (all of those but given up and
// out of time): the scene binds the level unlocker to the second, so giving a hole up opens
// nothing.
#pragma once

#include <vector>

#include "core/component.h"
#include "core/registry.h"

class HoleEvents : public mg::Component {
public:
    std::vector<mg::Binding> onFinishHole;  // each run once, when the hole is reported finished
    std::vector<mg::Binding> onPlayedOut;   // then each run once, unless the hole was given up

    void OnEnabled() override;
    void OnDisabled() override;

    void finishHole();
};
