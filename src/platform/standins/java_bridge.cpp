// The Java side of an Android build, as far as the game reaches it: the toast helper class and
// the player class that holds the current activity. Other platforms have no Java, so no class.
#include "core/java_bridge.h"

#include "core/services.h"
#include "platform/standins/ad_sdks.h"

namespace mg {

namespace {

const std::string TOAST_CLASS = "missing.toastplugin.ToastHelper";
const std::string PLAYER_CLASS = "com.engine.player.EnginePlayerActivity";

// showToast(String message, Activity activity, Boolean isLong)
class ToastHelper final : public JavaClass {
public:
    JavaValue getStatic(const std::string&) const override { return {}; }
    bool callStatic(const std::string& method, const std::vector<JavaValue>& args) override {
        if (method != "showToast" || args.size() != 3) return false;
        const auto* message = std::get_if<std::string>(&args[0]);
        const auto* activity = std::get_if<std::shared_ptr<JavaObject>>(&args[1]);
        const auto* isLong = std::get_if<bool>(&args[2]);
        if (!message || !activity || !*activity || !isLong) return false;
        if (StandInServices* s = StandInServices::current()) s->showToast(*message, *isLong);
        return true;
    }
};

class PlayerActivity final : public JavaClass {
public:
    JavaValue getStatic(const std::string& field) const override {
        if (field != "currentActivity") return {};
        return std::make_shared<JavaObject>(JavaObject{PLAYER_CLASS});
    }
    bool callStatic(const std::string&, const std::vector<JavaValue>&) override { return false; }
};

}  // namespace

std::unique_ptr<JavaClass> JavaBridge::findClass(const std::string& name) {
    if (App::platform() != RunPlatform::Android) return nullptr;
    if (name == TOAST_CLASS) return std::make_unique<ToastHelper>();
    if (name == PLAYER_CLASS) return std::make_unique<PlayerActivity>();
    return nullptr;
}

}  // namespace mg
