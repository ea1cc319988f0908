/*
 * Limits the chosen coordinates after the frame's updates: with xAxis (-10, 10), an x of 12
 * becomes 10.
 */
#include "ball/constraint.h"

#include "core/scene_object.h"

void Constraint::OnLateFrame() {
    mg::Vec3 p = object().position();
    if (constraintX) p.x = mg::clamp(p.x, xAxis.x, xAxis.y);
    if (constraintY) p.y = mg::clamp(p.y, yAxis.x, yAxis.y);
    if (constraintZ) p.z = mg::clamp(p.z, zAxis.x, zAxis.y);
    object().setPosition(p);
}
