/*
 * Runs both hub stresses, each with four workers against one raising thread.
 */
#include "tsan/hub_stress.h"

TEST(HubStress, RegistrationFromManyThreadsWhileRaising) { hubstress::runRegistrationStress(4, 3000); }

TEST(HubStress, RemovalInEitherOrderFromManyThreadsWhileRaising) { hubstress::runRemovalOrderStress(4, 64, 60); }
