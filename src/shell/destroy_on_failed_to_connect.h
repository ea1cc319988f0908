// A lobby object that has no place offline: it removes itself as soon as it is created.
#pragma once

#include "core/component.h"

class DestroyOnFailedToConnect : public mg::Component {
public:
    void OnCreate() override;
    void OnFailedToConnect();
};
