/*
 * Runs the shared registration stress as one googletest case, with the test macros arriving
 * through this header.
 */
#include "tsan/hub_stress.h"

TEST(HubStress, RegistrationFromManyThreadsWhileRaising) { hubstress::runRegistrationStress(4, 5000); }
