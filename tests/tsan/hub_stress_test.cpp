/*
 * Runs the registration stress routine as a single test, with no assertions of its own.
 */
#include "tsan/hub_stress.h"

TEST(HubStress, RegistrationFromManyThreadsWhileRaising) { hubstress::runRegistrationStress(4, 3000); }
