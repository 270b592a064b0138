/*
 * Feeds charge to the allies at a steady pace until a stored end in battle time. Trigger sets that
 * end and the tick timer, and TickEvenWhenDead works from those two alone, independent of the
 * visual that RemoveEffect fades.
 */
#include "battle/ultras/AbilityUltraChargeAll.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraChargeAll::AbilityUltraChargeAll()
    : mDuration(AddParam("duration")), mUltraUpRate(AddParam("ultra_up")), mUltraSlow(AddParam("ultra_slow")) {}

void AbilityUltraChargeAll::Warmup() {
  mEffectAsset = PrepareEffect("E_ChargeAll");
  mSfxAsset = PrepareSfx("SFX_Screener");
}

void AbilityUltraChargeAll::RemoveEffect() { AbilityUltraSupportApplier::FadeOut(mEffectAnimator); }

void AbilityUltraChargeAll::Trigger() {
  RemoveEffect();
  if (!mPawn) return;
  const float duration = mDuration.Evaluate(this);
  // Written as a negation so that a NaN duration is turned away too.
  if (!(duration > 0.0f)) return;
  mEffectEndTime = AbilityUltraSupportApplier::BattleTime() + duration;
  mTickTimer = 0.0f;
  mEffectAnimator = AbilityUltraSupportApplier::AnimatorOf(
      PlayEffectAtPosition(mEffectAsset, PositionOf(ChestSocket(*mPawn), *mPawn), GroundRotation(*mPawn), false, 0.0f));
  // The fade starts half a second early: at 4.5 s for a duration of 5, at once for 0.5 or less.
  AddTimer(duration > 0.5f ? duration - 0.5f : 0.0f, [this] { RemoveEffect(); });
  PlaySfx(mSfxAsset, 1.0f);
  PauseUltraChargeFromCasting(duration);
}

void AbilityUltraChargeAll::TickEvenWhenDead(float timeslice) {
  if (!mPawn || AbilityUltraSupportApplier::BattleTime() >= mEffectEndTime) return;
  mTickTimer -= timeslice;
  if (mTickTimer >= 0.0f) return;
  mTickTimer = tickInterval;
  AbilityUltraSupportApplier feeding{BattleEffectType::UltraCharge, BattleEffectSpan::Instantaneous, 0.0f,
                                     mUltraUpRate.Evaluate(this), false};
  feeding.noVisualEffect = true;
  // Iterates over a copy, so a change to the pawn's own list while charge is applied cannot upset
  // the loop.
  const std::vector<Ref<BattlePawn>> allies(mPawn->allies().begin(), mPawn->allies().end());
  for (const Ref<BattlePawn>& ally : allies) {
    if (!Lives(ally.Get())) continue;
    (void)feeding.ApplyTo(*this, *mPawn, *ally.Get());
  }
}
