// The chunk-level progress of the app shell, reached through `DataManager::instance`. It holds
// no state of its own: each property reads and writes the store under a key of its name.
#pragma once

#include "core/component.h"

// Scene files name it "_DataManager".
class DataManager : public mg::Component {
public:
    // The first one created; empty again once it is destroyed, so nothing is left pointing at
    // a component of an unloaded scene (the next one created takes the place).
    inline static DataManager* instance = nullptr;

    ~DataManager() override;
    void OnCreate() override;

    int TotalUnlockedLevels() const;
    void setTotalUnlockedLevels(int value);
    // Stores `value` unless the stored count is already above it, decided against the store in
    // one step (another game may have unlocked more since this one last looked).
    void raiseTotalUnlockedLevels(int value);
    int GDPR_Prefs() const;
    void setGDPR_Prefs(int value);
    int CurrentActiveLevel() const;
    void setCurrentActiveLevel(int value);
    int CurrentSelectedBike() const;
    void setCurrentSelectedBike(int value);
    int CurrentSelectedBiker() const;
    void setCurrentSelectedBiker(int value);
    int TotalCoins() const;
    void setTotalCoins(int value);
    int IsGameOver() const;
    void setIsGameOver(int value);
};
