// What the ad adapters share when they call their SDKs.
#pragma once

#include <charconv>
#include <exception>
#include <string>

#include "core/services.h"

// Runs a call into an ad SDK. A failure it raises is logged and counts as "no ad", so no SDK
// fault ever reaches the game.
template <class Fn>
bool adGuard(Fn&& call) {
    try {
        return call();
    } catch (const std::exception& e) {
        mg::DebugLog::error(e.what());
        return false;
    }
}

// A reward amount in its shortest round-trip form ("10", "2.5"), as the networks print it.
inline std::string doubleText(double value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("NaN");
}
