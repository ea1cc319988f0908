/*
 * Checks how DataManager claims and gives up its static instance as scenes come and go, that its
 * properties reach the store, and that the registry can build it by name.
 */
#include "persistence/data_manager.h"

#include <gtest/gtest.h>

#include "core/registry.h"
#include "core/scene.h"
#include "persistence/persistence_components.h"
#include "persistence/prefs_fixture.h"
#include "platform/runtime/scene_driver.h"

namespace {

using DataManagerTest = prefs_test::InstalledPrefsTest;

// The inner block ends the first scene's life, so the next scene can show that a new object may
// claim the freed instance.
TEST_F(DataManagerTest, FirstCreatedIsTheInstanceUntilItGoes) {
    {
        mg::Scene scene;
        auto* first = scene.create("Data").add<DataManager>();
        auto* second = scene.create("MoreData").add<DataManager>();
        EXPECT_EQ(DataManager::instance, first);
        EXPECT_NE(DataManager::instance, second);
    }
    EXPECT_EQ(DataManager::instance, nullptr) << "an unloaded scene must not leave the instance dangling";

    mg::Scene next;
    auto* third = next.create("Data").add<DataManager>();
    EXPECT_EQ(DataManager::instance, third);
}

// Only the holder may clear the instance; a second one being destroyed must not.
TEST_F(DataManagerTest, AnotherOneGoingLeavesTheInstanceAlone) {
    mg::Scene scene;
    auto* first = scene.create("Data").add<DataManager>();
    mg::SceneObject& other = scene.create("Other");
    other.add<DataManager>();
    other.destroy();
    // Destruction is deferred, so it has to be flushed before the check means anything.
    mg::SceneDriver::flushDestroys(scene);
    EXPECT_EQ(DataManager::instance, first);
}

TEST_F(DataManagerTest, PropertiesGoThroughTheInstanceToTheStore) {
    mg::Scene scene;
    scene.create("Data").add<DataManager>();
    ASSERT_NE(DataManager::instance, nullptr);
    DataManager::instance->setCurrentActiveLevel(4);
    EXPECT_EQ(mg::Prefs::getInt("CurrentActiveLevel", 0), 4);
    EXPECT_EQ(DataManager::instance->CurrentActiveLevel(), 4);
}

// The registered name carries a leading underscore that the class name lacks.
TEST(PersistenceRegistryTest, DataManagerIsRegisteredByName) {
    mg::Registry registry;
    registerPersistenceComponents(registry);
    const mg::TypeInfo* type = registry.find("_DataManager");
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->make);
    auto made = type->make();
    // The cast proves the factory builds this very type.
    EXPECT_NE(dynamic_cast<DataManager*>(made.get()), nullptr);
}

}  // namespace
