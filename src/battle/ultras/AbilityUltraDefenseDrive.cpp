/*
 * Trigger places a taunt on each living enemy and sets a timer that removes the aura; Tick ends
 * both early once the caster cannot move. The two meet in mBattleEffects, which StartEffect fills
 * and EndEffect empties.
 */
#include "battle/ultras/AbilityUltraDefenseDrive.h"

#include "battle/BattleEffect.h"
#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraDefenseDrive::AbilityUltraDefenseDrive()
    : AbilityUltraDrive({0.05f, 1.2f, 0.5f, true}, "E_Defense_Drive", "SFX_DefenseDrive"),
      mDefenseBuff(AddParam("def")),
      mResistanceBuff(AddParam("res")),
      mDuration(AddParam("duration")) {}

void AbilityUltraDefenseDrive::Trigger() {
  // With false only the list is cleared: taunts of an earlier cast are left to their own timing,
  // and the aura that came up before the trigger stays.
  EndEffect(false);
  const float duration = mDuration.Evaluate(this);
  StartEffect(duration);
  // A negative duration becomes a delay of 0.
  AddTimer(duration > 0.0f ? duration : 0.0f, [this] { RemoveVisualEffect(); });
}

void AbilityUltraDefenseDrive::StartEffect(float duration) {
  PauseUltraChargeFromCasting(duration);
  if (!mPawn) return;
  AbilityUltraSupportApplier taunt =
      AbilityUltraSupportApplier::Timed(BattleEffectType::AggroOverride, duration, 0.0f, false);
  taunt.valueInt = mPawn->battleInfo().mID;
  for (const Ref<BattlePawn>& enemy : EnemyHandles()) {
    if (!Lives(enemy.Get())) continue;
    BattlePawn::EffectHandle placed = taunt.Place(this, *mPawn, *enemy.Get());
    // A taunt that was not placed gives an empty handle and is left out of the list and of
    // placedTaunts.
    if (placed) mBattleEffects.push_back(placed);
  }
}

void AbilityUltraDefenseDrive::Tick(float timeslice) {
  AbilityUltra::Tick(timeslice);
  mTickRests = false;  // the stun test runs every frame
  if (mPawn && mPawn->attributes().mCannotMove) EndEffect(true);
}

void AbilityUltraDefenseDrive::EndEffect(bool preemptively) {
  if (preemptively) {
    ResumeUltraCharge();
    RemoveVisualEffect();
    for (const BattlePawn::EffectHandle& handle : mBattleEffects) {
      DataStructure::BattleEffect* taunt = handle.Get();
      if (taunt && taunt->mTarget) taunt->mTarget->DeleteBattleEffect(taunt);
    }
  }
  mBattleEffects.clear();
}
