// The one-time consent panel, on the panel object itself: shown on the first start only,
// whatever the answer, which is neither stored nor passed on. The panel must be active in the
// scene so that it can decide before its first frame.
#pragma once

#include <string>

#include "core/component.h"
#include "persistence/pref_keys.h"

class GDPRPanel : public mg::Component {
public:
    // Set to 1 the first time the panel shows.
    inline static const std::string GDPR_PANEL_ACTIVE = prefkeys::GDPR_PANEL_ACTIVE;

    void OnStart() override;

    // Closes the panel.
    void OnYesButtonClick();
    // The answer no (the NO button, and Escape): closes the panel as well, since the answer
    // goes nowhere either way.
    void OnDeclineButtonClick();
    // Opens the privacy policy; the panel stays.
    void OnNoButtonClick();
};
