// The gap a jump carries the ball over: a trigger volume over a stream whose top is the
// height the ball leaves the lip at. It does nothing to the ball; the bot's path runs over
// its top as if it were felt, so a ball short of the jump still has a way to the cup.
#pragma once

#include "core/component.h"

class JumpSpan : public mg::Component {};
