// Turns its object about the world vertical, after all frame updates, so that its face (+z)
// points at the main camera: the flag's pennant reads from every side instead of vanishing
// edge-on.
#pragma once

#include "core/component.h"

class FaceCamera : public mg::Component {
public:
    void OnLateFrame() override;
};
