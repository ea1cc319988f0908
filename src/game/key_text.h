// A text that names the player's keys: each "{Fire}" (an action of core/key_bindings.h) in its
// UiText becomes that action's keys as they are bound when the scene starts ("Space"), so the
// hint and the pause panel say what the keys do after a rebind too. The text is the phrase in
// the player's language, its keys filled in.
#pragma once

#include "core/component.h"

class KeyText : public mg::Component {
public:
    void OnStart() override;
};
