/*
 * Shifts the healing both teams receive for a time, with a screen shown at the caster. Trigger
 * reads the three formulas once, shows the screen, applies the effects to the team and then to the
 * enemies, and pauses the caster's charge.
 */
#include "battle/ultras/AbilityUltraScreener.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraScreener::AbilityUltraScreener()
    : mDuration(AddParam("duration")), mHealUp(AddParam("heal_up")), mHealDown(AddParam("heal_down")) {}

void AbilityUltraScreener::Warmup() {
  mEffectAsset = PrepareEffect("E_Screener");
  mSfxAsset = PrepareSfx("SFX_Screener");
}

void AbilityUltraScreener::RemoveEffect() { AbilityUltraSupportApplier::FadeOut(mEffectAnimator); }

void AbilityUltraScreener::Trigger() {
  // Runs ahead of the early returns, so even a cast with no duration takes down the old screen.
  RemoveEffect();
  if (!mPawn) return;
  const float duration = mDuration.Evaluate(this);
  const float up = mHealUp.Evaluate(this);
  const float down = mHealDown.Evaluate(this);
  // Written as a negated comparison so that a NaN duration is turned away too.
  if (!(duration > 0.0f)) return;
  mEffectAnimator = AbilityUltraSupportApplier::AnimatorOf(
      PlayEffectAtPosition(mEffectAsset, PositionOf(ChestSocket(*mPawn), *mPawn), GroundRotation(*mPawn), false, 0.0f));
  // The fade starts half a second early: 8 s begins it at 7.5 s, and 0.3 s begins it with no
  // delay.
  AddTimer(duration > 0.5f ? duration - 0.5f : 0.0f, [this] { RemoveEffect(); });
  PlaySfx(mSfxAsset, 1.0f);
  // A copy as handles, so the loop does not depend on the team list staying unchanged while
  // effects are applied.
  const std::vector<Ref<BattlePawn>> team(mPawn->teamList().begin(), mPawn->teamList().end());
  for (const Ref<BattlePawn>& member : team) {
    if (!Lives(member.Get())) continue;
    (void)AbilityUltraSupportApplier{BattleEffectType::HealReceiveUp, BattleEffectSpan::Timed, duration, up, false}
        .ApplyTo(*this, *mPawn, *member.Get());
  }
  // A value of 0.5 lowers healing by that share, while 0.99 already switches to the full block.
  const BattleEffectType against = down >= kBlockFrom ? BattleEffectType::HealBlock : BattleEffectType::HealReceiveDown;
  for (const Ref<BattlePawn>& enemy : EnemyHandles()) {
    if (!Lives(enemy.Get())) continue;
    (void)AbilityUltraSupportApplier{against, BattleEffectSpan::Timed, duration, down, false}.ApplyTo(*this, *mPawn,
                                                                                                      *enemy.Get());
  }
  PauseUltraChargeFromCasting(duration);
}
