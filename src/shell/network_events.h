// The lobby's start button: a hub button press with the id "start" (exactly) loads scene 1.
#pragma once

#include <string>

#include "core/component.h"

class NetworkEvents : public mg::Component {
public:
    inline static const std::string START = "start";

    void OnEnabled() override;
    void OnDisabled() override;

    void onButtonPress(const std::string& str);
};
