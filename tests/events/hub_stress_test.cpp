#include "tsan/hub_stress.h"

TEST(HubStress, RegistrationFromManyThreadsWhileRaising) { hubstress::runRegistrationStress(6, 20000); }
