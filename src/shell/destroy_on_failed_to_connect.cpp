/*
 * Creation runs the failure handler directly, with no connection attempt before it.
 */
#include "shell/destroy_on_failed_to_connect.h"

#include "core/scene_object.h"

void DestroyOnFailedToConnect::OnCreate() { OnFailedToConnect(); }

void DestroyOnFailedToConnect::OnFailedToConnect() { object().destroy(); }
