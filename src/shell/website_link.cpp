/*
 * Removes the link's object at start when its configured address is not a usable web address, and
 * otherwise opens the page on request. The check works on text alone and makes no network call.
 */
#include "shell/website_link.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/scene_object.h"
#include "core/services.h"
#include "shell/shell_urls.h"

namespace {

bool endsWithName(const std::string& host, const std::string& name) {
    if (host == name) return true;
    return host.size() > name.size() && host.compare(host.size() - name.size(), name.size(), name) == 0 &&
           host[host.size() - name.size() - 1] == '.';
}

}  // namespace

void WebsiteLink::OnStart() {
    if (!isRealAddress(mg::App::url(urlName))) object().destroy();
}

void WebsiteLink::open() { shell::openConfiguredUrl(urlName); }

bool WebsiteLink::isRealAddress(const std::string& url) {
    std::string lower(url);
    // Schemes and host names ignore case. The unsigned char parameter matters because tolower is
    // undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t start = 0;
    if (lower.rfind("https://", 0) == 0) start = 8;
    else if (lower.rfind("http://", 0) == 0) start = 7;
    else return false;
    const size_t end = lower.find_first_of("/?#:", start);
    std::string host = lower.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A final dot marks a fully qualified name, so "example.org." is the same host as
    // "example.org".
    if (!host.empty() && host.back() == '.') host.pop_back();
    if (host.empty() || host.find('@') != std::string::npos) return false;
    static const std::array<const char*, 7> kept = {"example.org", "example.com", "example.net", "example",
                                                    "test",        "invalid",     "localhost"};
    for (const char* name : kept)
        if (endsWithName(host, name)) return false;
    return true;
}
