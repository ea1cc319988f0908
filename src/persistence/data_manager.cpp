#include "persistence/data_manager.h"

#include "core/services.h"

using mg::Prefs;

_DataManager::~_DataManager() {
    if (instance == this) instance = nullptr;
}

void _DataManager::OnCreate() {
    if (!instance) instance = this;
}

int _DataManager::TotalUnlockedLevels() const { return Prefs::getInt("TotalUnlockedLevels", 0); }
void _DataManager::setTotalUnlockedLevels(int value) { Prefs::setInt("TotalUnlockedLevels", value); }
int _DataManager::GDPR_Prefs() const { return Prefs::getInt("GDPR_Prefs", 0); }
void _DataManager::setGDPR_Prefs(int value) { Prefs::setInt("GDPR_Prefs", value); }
int _DataManager::CurrentActiveLevel() const { return Prefs::getInt("CurrentActiveLevel", 0); }
void _DataManager::setCurrentActiveLevel(int value) { Prefs::setInt("CurrentActiveLevel", value); }
int _DataManager::CurrentSelectedBike() const { return Prefs::getInt("CurrentSelectedBike", 0); }
void _DataManager::setCurrentSelectedBike(int value) { Prefs::setInt("CurrentSelectedBike", value); }
int _DataManager::CurrentSelectedBiker() const { return Prefs::getInt("CurrentSelectedBiker", 0); }
void _DataManager::setCurrentSelectedBiker(int value) { Prefs::setInt("CurrentSelectedBiker", value); }
int _DataManager::TotalCoins() const { return Prefs::getInt("TotalCoins", 0); }
void _DataManager::setTotalCoins(int value) { Prefs::setInt("TotalCoins", value); }
int _DataManager::IsGameOver() const { return Prefs::getInt("IsGameOver", 0); }
void _DataManager::setIsGameOver(int value) { Prefs::setInt("IsGameOver", value); }
