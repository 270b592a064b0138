#pragma once
// AbilityUltraPlaceHolder: an ultra that only casts: its act clip plays, the charge
// pauses and the units hear the trigger, and nothing else happens.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraPlaceHolder : public AbilityUltra {};
