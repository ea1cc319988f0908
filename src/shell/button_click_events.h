// The button handlers of the menu and result screens: next, home and restart (each after an ad
// request), the exit confirmation, and the two store links. On a phone the screen carrying it
// asks for the bottom banner when it starts.
#pragma once

#include "core/component.h"
#include "core/ref.h"

class ButtonClickEvents : public mg::Component {
public:
    mg::Ref<mg::SceneObject> Exitpanel;  // the exit confirmation panel

    void OnCreate() override;
    void OnStart() override;

    // A video ad, then the next chunk level when the scene places chunks, then scene 1.
    void OnNextButtonClick();
    // A video ad, then scene 0.
    void OnHomeButtonClick();
    // An interstitial, then scene 1.
    void OnRestartButtonClick();
    // Shows the exit confirmation; OK quits, no hides the confirmation again.
    void OnExitButtonClick();
    void OK();
    void no();
    void OnLikeUsButtonClick();
    void OnMoreAppsButtonClick();
};
