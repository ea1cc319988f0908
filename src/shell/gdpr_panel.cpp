#include "shell/gdpr_panel.h"

#include "core/scene_object.h"
#include "core/services.h"
#include "shell/shell_urls.h"

void GDPRPanel::OnStart() {
    if (mg::Prefs::getInt(GDPR_PANEL_ACTIVE, 0) != 0) {
        object().setActive(false);
        return;
    }
    object().setActive(true);
    // Stored at once, so a player who quits without answering is not asked again.
    mg::Prefs::setInt(GDPR_PANEL_ACTIVE, 1);
}

void GDPRPanel::OnYesButtonClick() { object().setActive(false); }

void GDPRPanel::OnDeclineButtonClick() { object().setActive(false); }

void GDPRPanel::OnNoButtonClick() { shell::openConfiguredUrl(shell::PRIVACY_PAGE); }
