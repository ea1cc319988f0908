/*
 * Passes each progress property straight to the preferences store with a default of 0, behind a
 * shared pointer that the first component takes in OnCreate() and gives up in its destructor. The
 * plain setters overwrite whatever is stored; raiseTotalUnlockedLevels() is the one that decides
 * against the stored value.
 */
#include "persistence/data_manager.h"

#include "core/services.h"
#include "persistence/pref_keys.h"

using mg::Prefs;

DataManager::~DataManager() {
    // Only the holder clears the pointer, so destroying a second DataManager leaves the first one
    // reachable.
    if (instance == this) instance = nullptr;
}

void DataManager::OnCreate() {
    if (!instance) instance = this;
}

int DataManager::TotalUnlockedLevels() const { return Prefs::getInt(prefkeys::TOTAL_UNLOCKED_LEVELS, 0); }
void DataManager::setTotalUnlockedLevels(int value) { Prefs::setInt(prefkeys::TOTAL_UNLOCKED_LEVELS, value); }
void DataManager::raiseTotalUnlockedLevels(int value) {
    Prefs::updateInt(prefkeys::TOTAL_UNLOCKED_LEVELS, 0, [value](int stored) -> std::optional<int> {
        // An equal value is still returned: with 5 stored, 4 gives nullopt and 5 gives 5. With
        // nothing stored the comparison is against 0, so a negative value is turned down.
        if (stored > value) return std::nullopt;
        return value;
    });
}
int DataManager::GDPR_Prefs() const { return Prefs::getInt(prefkeys::GDPR_PREFS, 0); }
void DataManager::setGDPR_Prefs(int value) { Prefs::setInt(prefkeys::GDPR_PREFS, value); }
int DataManager::CurrentActiveLevel() const { return Prefs::getInt(prefkeys::CURRENT_ACTIVE_LEVEL, 0); }
void DataManager::setCurrentActiveLevel(int value) { Prefs::setInt(prefkeys::CURRENT_ACTIVE_LEVEL, value); }
int DataManager::CurrentSelectedBike() const { return Prefs::getInt(prefkeys::CURRENT_SELECTED_BIKE, 0); }
void DataManager::setCurrentSelectedBike(int value) { Prefs::setInt(prefkeys::CURRENT_SELECTED_BIKE, value); }
int DataManager::CurrentSelectedBiker() const { return Prefs::getInt(prefkeys::CURRENT_SELECTED_BIKER, 0); }
void DataManager::setCurrentSelectedBiker(int value) { Prefs::setInt(prefkeys::CURRENT_SELECTED_BIKER, value); }
int DataManager::TotalCoins() const { return Prefs::getInt(prefkeys::TOTAL_COINS, 0); }
void DataManager::setTotalCoins(int value) { Prefs::setInt(prefkeys::TOTAL_COINS, value); }
int DataManager::IsGameOver() const { return Prefs::getInt(prefkeys::IS_GAME_OVER, 0); }
void DataManager::setIsGameOver(int value) { Prefs::setInt(prefkeys::IS_GAME_OVER, value); }
