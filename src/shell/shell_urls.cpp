/*
 * Looks the address up by name at each call, and an empty one ends in a warning.
 */
#include "shell/shell_urls.h"

#include "core/services.h"

namespace shell {

void openConfiguredUrl(const std::string& name) {
    const std::string url = mg::App::url(name);
    if (url.empty()) {
        mg::DebugLog::warning("no " + name + " address in project.json's urls: nothing opened");
        return;
    }
    mg::App::openUrl(url);
}

}  // namespace shell
