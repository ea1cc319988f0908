/*
 * Answers integer settings from the current StandInServices, or with the caller's default when
 * either is absent.
 */
#include "core/remote_config.h"

#include "platform/standins/ad_sdks.h"

namespace mg {

int RemoteConfig::getInt(const std::string& key, int defaultValue) {
    StandInServices* s = StandInServices::current();
    if (!s) return defaultValue;
    return s->remoteInt(key).value_or(defaultValue);
}

}  // namespace mg
