#pragma once
// The one way the trigger passives put an effect on a unit: the battle's shared effect
// applier is filled with the fields every passive names (instigator, target, ability,
// type, span, value, purgeable flag) and handed to the receiver. Fields a passive does
// not name keep their values from the applier's previous use. The other abilities that
// fill the applier (auto heal, ultras, template appliers) start with Fill as well and
// set their further fields after it.

#include <cstdint>

#include "battle/BattleEffectSpan.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"  // completes the unit header's object references
#include "tables/BattleEffectType.h"

class BattleAbility;
namespace DataStructure {
class BattleEffectApplier;
}

// The effect one passive keeps on a unit: whether the passive holds one, and a weak
// handle to it that reads null once the unit dropped it (at death), so that writes
// through it are skipped.
class HeldEffect {
 public:
  bool held() const { return mHeld; }
  DataStructure::BattleEffect* Get() const { return mHandle.Get(); }
  void Hold(BattlePawn::EffectHandle handle) {
    mHeld = static_cast<bool>(handle);
    mHandle = handle;
  }
  // Deletes the effect from the unit when it still carries it, and forgets it.
  void Delete(BattlePawn& pawn);
  void Forget() { Hold({}); }
  // Rewrites the input value of the effect while the unit carries it.
  void SetValue(float value);
  // The input value while the unit carries the effect, else 0.
  float value() const;

 private:
  bool mHeld = false;
  BattlePawn::EffectHandle mHandle;
};

namespace PassiveEffect {

// The shared applier filled as above, for a caller that sets more fields before applying.
DataStructure::BattleEffectApplier& Fill(BattleAbility& ability, BattlePawn& instigator, BattlePawn& target,
                                         BattleEffectType type, BattleEffectSpan span, float value, bool purgeable);

// A parameter's value as a count, saturated to the 32-bit range (NaN gives 0): toward
// zero, to the nearest with halves to the even neighbour, or up.
int32_t Truncated(float value);
int32_t HalfEven(float value);
int32_t Ceiling(float value);

// Battle time since kick-off, and battle time; 0 without a battle mode.
float SinceKickoff();
float BattleTime();

// The current opponent of the unit's AI controller, or null.
BattlePawn* TargetOpponentOf(const BattlePawn& pawn);

// Fill, then the target's ApplyBattleEffect (never from a replay).
BattlePawn::EffectHandle Apply(BattleAbility& ability, BattlePawn& instigator, BattlePawn& target,
                               BattleEffectType type, BattleEffectSpan span, float value, bool purgeable,
                               bool needRecord);

// An instantaneous, unpurgeable, never critical heal of `value` from the unit on itself.
void SelfHeal(BattleAbility& ability, BattlePawn& pawn, float value, bool needRecord);

}  // namespace PassiveEffect
