// The platform's short on-screen notice, reached through the Java bridge.
#pragma once

#include <memory>
#include <string>

#include "core/java_bridge.h"

namespace ToastPlugin {

class Toast {
public:
    Toast() = delete;

    inline static const std::string TOAST_CLASS = "missing.toastplugin.ToastHelper";
    inline static const std::string PLAYER_CLASS = "com.engine.player.EnginePlayerActivity";

    // Does nothing where the toast class is not there (every platform but Android).
    static void ShowToast(const std::string& toastMsg, bool isLong);
    // The engine's current Android activity, or null where there is none.
    static std::shared_ptr<mg::JavaObject> getActivity();
};

}  // namespace ToastPlugin
