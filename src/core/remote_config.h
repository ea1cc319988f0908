// The engine maker's remote configuration: one int by key. This build reads the values from
// `--remote-config FILE`; a key the file does not hold answers with the default.
#pragma once

#include <string>

namespace mg {

class RemoteConfig {
public:
    RemoteConfig() = delete;
    static int getInt(const std::string& key, int defaultValue);
};

}  // namespace mg
