// The web pages the shell opens: their names in project.json's "urls", and the one way to open
// one (through the platform, which opens only web addresses and, in a headless run, logs them).
#pragma once

#include <string>

namespace shell {

inline const std::string STORE_PAGE = "storePage";          // the game's own page in the app store
inline const std::string DEVELOPER_PAGE = "developerPage";  // the publisher's page in the same store
inline const std::string PRIVACY_PAGE = "privacyPage";      // the privacy policy

// Opens the configured page; a build without it logs a warning and opens nothing.
void openConfiguredUrl(const std::string& name);

}  // namespace shell
