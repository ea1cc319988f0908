#include "persistence/data_manager.h"

#include "core/services.h"
#include "persistence/pref_keys.h"

using mg::Prefs;

_DataManager::~_DataManager() {
    if (instance == this) instance = nullptr;
}

void _DataManager::OnCreate() {
    if (!instance) instance = this;
}

int _DataManager::TotalUnlockedLevels() const { return Prefs::getInt(prefkeys::TOTAL_UNLOCKED_LEVELS, 0); }
void _DataManager::setTotalUnlockedLevels(int value) { Prefs::setInt(prefkeys::TOTAL_UNLOCKED_LEVELS, value); }
void _DataManager::raiseTotalUnlockedLevels(int value) {
    Prefs::updateInt(prefkeys::TOTAL_UNLOCKED_LEVELS, 0, [value](int stored) -> std::optional<int> {
        if (stored > value) return std::nullopt;
        return value;
    });
}
int _DataManager::GDPR_Prefs() const { return Prefs::getInt(prefkeys::GDPR_PREFS, 0); }
void _DataManager::setGDPR_Prefs(int value) { Prefs::setInt(prefkeys::GDPR_PREFS, value); }
int _DataManager::CurrentActiveLevel() const { return Prefs::getInt(prefkeys::CURRENT_ACTIVE_LEVEL, 0); }
void _DataManager::setCurrentActiveLevel(int value) { Prefs::setInt(prefkeys::CURRENT_ACTIVE_LEVEL, value); }
int _DataManager::CurrentSelectedBike() const { return Prefs::getInt(prefkeys::CURRENT_SELECTED_BIKE, 0); }
void _DataManager::setCurrentSelectedBike(int value) { Prefs::setInt(prefkeys::CURRENT_SELECTED_BIKE, value); }
int _DataManager::CurrentSelectedBiker() const { return Prefs::getInt(prefkeys::CURRENT_SELECTED_BIKER, 0); }
void _DataManager::setCurrentSelectedBiker(int value) { Prefs::setInt(prefkeys::CURRENT_SELECTED_BIKER, value); }
int _DataManager::TotalCoins() const { return Prefs::getInt(prefkeys::TOTAL_COINS, 0); }
void _DataManager::setTotalCoins(int value) { Prefs::setInt(prefkeys::TOTAL_COINS, value); }
int _DataManager::IsGameOver() const { return Prefs::getInt(prefkeys::IS_GAME_OVER, 0); }
void _DataManager::setIsGameOver(int value) { Prefs::setInt(prefkeys::IS_GAME_OVER, value); }
