#include "ads/reward_player.h"

#include <string>

#include "ads/game_play_gui.h"
#include "core/services.h"
#include "persistence/pref_keys.h"

namespace {
const std::string IS_REWARDED_VIDEO = prefkeys::REWARDED_VIDEO;
}

void RewardPlayer::OnCreate() {
    if (!instance) instance = this;
}

void RewardPlayer::GiveReward() {
    // A fresh install has no flag yet, which counts as a pending save-me.
    if (mg::Prefs::getInt(IS_REWARDED_VIDEO, 1) != 1) return;
    mg::Prefs::setInt(IS_REWARDED_VIDEO, 0);
    if (GamePlayGUI* gui = GamePlayGUI::_instance.get()) gui->SaveMe();
}
