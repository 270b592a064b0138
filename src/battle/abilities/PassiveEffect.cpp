/*
 * Fills the battle's shared effect applier and hands it to the target, and keeps track of an
 * effect that should be changed or removed later. Apply and SelfHeal both go through Fill, which
 * overwrites one shared object, so a filled applier has to be used before the next Fill. The
 * handle Apply returns can be stored in a HeldEffect, whose methods look the effect up anew on
 * each use. The remaining helpers read battle state with a fallback for its absence and turn float
 * parameters into counts.
 */
#include "battle/abilities/PassiveEffect.h"
#include "platform/GameObject.h"

#include <cmath>
#include <limits>

#include "battle/BattleEffect.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/AIController.h"

// Forgets the handle even when the effect is already gone, so held() is false afterwards in either
// case and a second call does nothing.
void HeldEffect::Delete(BattlePawn& pawn) {
  if (DataStructure::BattleEffect* effect = mHandle.Get()) pawn.DeleteBattleEffect(effect);
  Forget();
}

void HeldEffect::SetValue(float value) {
  if (DataStructure::BattleEffect* effect = mHandle.Get()) effect->mInputValue = value;
}

float HeldEffect::value() const {
  const DataStructure::BattleEffect* effect = mHandle.Get();
  return effect ? effect->mInputValue : 0.0f;
}

namespace PassiveEffect {

float SinceKickoff() {
  const BattleModeBase* mode = BattleStatics::battleMode();
  return mode ? mode->elapsedTimeSinceKickoff() : 0.0f;
}

BattlePawn* TargetOpponentOf(const BattlePawn& pawn) {
  const AIController* controller = pawn.aiController();
  return controller ? controller->targetOpponent() : nullptr;
}

float BattleTime() {
  const BattleModeBase* mode = BattleStatics::battleMode();
  return mode ? mode->elapsedTime() : 0.0f;
}

namespace {

// Converting a double outside the 32-bit range to an integer is undefined, hence the limits are
// tested before the cast. NaN goes first because it fails both comparisons. The work is done in
// double since it represents both limits exactly, which float does not for the upper one.
int32_t Saturated(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

int32_t Truncated(float value) { return Saturated(std::trunc(static_cast<double>(value))); }

// Relies on the default floating-point rounding mode, in which 2.5 gives 2 and 3.5 gives 4.
int32_t HalfEven(float value) { return Saturated(std::nearbyint(static_cast<double>(value))); }

int32_t Ceiling(float value) { return Saturated(std::ceil(static_cast<double>(value))); }

DataStructure::BattleEffectApplier& Fill(BattleAbility& ability, BattlePawn& instigator, BattlePawn& target,
                                         BattleEffectType type, BattleEffectSpan span, float value, bool purgeable) {
  DataStructure::BattleEffectApplier& ap = BattleStatics::reusableBattleEffectApplier();
  ap.mInstigator = &instigator;
  ap.mTarget = &target;
  ap.mAbility = &ability;
  ap.mType = type;
  ap.mSpan = span;
  ap.mInputValue = value;
  ap.mCanBePurgedOrExpelled = purgeable;
  return ap;
}

BattlePawn::EffectHandle Apply(BattleAbility& ability, BattlePawn& instigator, BattlePawn& target,
                               BattleEffectType type, BattleEffectSpan span, float value, bool purgeable,
                               bool needRecord) {
  DataStructure::BattleEffectApplier& ap = Fill(ability, instigator, target, type, span, value, purgeable);
  return target.ApplyBattleEffect(ap, needRecord, false);
}

void SelfHeal(BattleAbility& ability, BattlePawn& pawn, float value, bool needRecord) {
  DataStructure::BattleEffectApplier& ap =
      Fill(ability, pawn, pawn, BattleEffectType::Heal, BattleEffectSpan::Instantaneous, value, false);
  // Set after Fill, which leaves the critical fields alone: without these lines the heal would
  // take the rates of whichever effect used the applier before.
  ap.mCriticalRate = 0;
  ap.mCriticalIncreaseRate = 0;
  (void)pawn.ApplyBattleEffect(ap, needRecord, false);
}

}  // namespace PassiveEffect
