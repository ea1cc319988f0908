// A link to the game's web site: it stays only when project.json's urls name a real address
// under `urlName`, so a build that ships the placeholder pages shows no link that leads nowhere.
#pragma once

#include <string>

#include "core/component.h"

class WebsiteLink : public mg::Component {
public:
    std::string urlName = "website";  // the name in project.json's "urls"

    void OnStart() override;
    // Opens the page, through the platform as every shell link does.
    void open();

    // An http(s) address whose host is not one kept for examples (example.org and its
    // kin, the .example, .test, .invalid and .localhost names).
    static bool isRealAddress(const std::string& url);
};
