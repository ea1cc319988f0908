/*
 * Shows a toast by calling a static Java helper through the bridge with the engine's current
 * activity.
 */
#include "ads/toast_plugin.h"

#include <vector>

namespace ToastPlugin {

void Toast::ShowToast(const std::string& toastMsg, bool isLong) {
    std::unique_ptr<mg::JavaClass> helper = mg::JavaBridge::findClass(TOAST_CLASS);
    if (!helper) return;
    mg::JavaValue activity;
    // Without an activity the helper is still called, with a default-constructed value in its
    // place.
    if (std::shared_ptr<mg::JavaObject> a = getActivity()) activity = std::move(a);
    helper->callStatic("showToast", {toastMsg, activity, isLong});
}

std::shared_ptr<mg::JavaObject> Toast::getActivity() {
    std::unique_ptr<mg::JavaClass> player = mg::JavaBridge::findClass(PLAYER_CLASS);
    if (!player) return nullptr;
    mg::JavaValue field = player->getStatic("currentActivity");
    if (auto* object = std::get_if<std::shared_ptr<mg::JavaObject>>(&field)) return *object;
    return nullptr;
}

}  // namespace ToastPlugin
