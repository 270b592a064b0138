#pragma once
// The one way the trigger passives put an effect on a unit: the battle's shared effect
// applier is filled with the fields every passive names (instigator, target, ability,
// type, span, value, purgeable flag) and handed to the receiver. Fields a passive does
// not name keep their values from the applier's previous use.

#include <cstdint>

#include "battle/BattleEffectSpan.h"
#include "battle/BattlePawn.h"
#include "tables/BattleEffectType.h"

class BattleAbility;
namespace DataStructure {
class BattleEffectApplier;
}

namespace PassiveEffect {

// The shared applier filled as above, for a caller that sets more fields before applying.
DataStructure::BattleEffectApplier& Fill(BattleAbility& ability, BattlePawn& instigator, BattlePawn& target,
                                         BattleEffectType type, BattleEffectSpan span, float value, bool purgeable);

// A parameter's value as a count, saturated to the 32-bit range (NaN gives 0): toward
// zero, to the nearest with halves to the even neighbour, or up.
int32_t Truncated(float value);
int32_t HalfEven(float value);
int32_t Ceiling(float value);

// Fill, then the target's ApplyBattleEffect (never from a replay).
BattlePawn::EffectHandle Apply(BattleAbility& ability, BattlePawn& instigator, BattlePawn& target,
                               BattleEffectType type, BattleEffectSpan span, float value, bool purgeable,
                               bool needRecord);

// An instantaneous, unpurgeable, never critical heal of `value` from the unit on itself.
void SelfHeal(BattleAbility& ability, BattlePawn& pawn, float value, bool needRecord);

}  // namespace PassiveEffect
