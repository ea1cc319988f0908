// Grants the reward of a rewarded video: the save-me of the play screen.
#pragma once

#include "core/component.h"
#include "core/ref.h"

class RewardPlayer : public mg::Component {
public:
    static inline mg::Ref<RewardPlayer> instance;

    void OnCreate() override;

    // Called on the main thread when a network reports that the player earned the reward.
    static void GiveReward();
};
