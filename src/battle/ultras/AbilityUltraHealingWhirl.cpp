/*
 * Shows a whirl ahead of the trigger, and at the trigger puts a heal over time and a damage
 * reduction on the living team. Visual and effects share the duration formula but evaluate it
 * separately, each at its own moment. The whirl is held by a weak link in the member, which both
 * the timer and ClearVisualEffects use to end it.
 */
#include "battle/ultras/AbilityUltraHealingWhirl.h"

#include "battle/presentation/VisualEffectHandler.h"
#include "battle/ultras/AbilityUltraSupportApplier.h"
#include "platform/GameObject.h"

AbilityUltraHealingWhirl::AbilityUltraHealingWhirl()
    : mDuration(AddParam("duration")),
      mTotalHeal(AddParam("heal")),
      mTakingDamageDown(AddParam("taking_damage_down")) {}

void AbilityUltraHealingWhirl::Warmup() {
  mEffectAsset = PrepareEffect("E_Healing_Whirl");
  mSfxAsset = PrepareSfx("SFX_HealingWhirl");
}

void AbilityUltraHealingWhirl::BeginEffectCycle() {
  SetupEventAt(0.4f, [this] { PlayEffect(); });
}

void AbilityUltraHealingWhirl::PlayEffect() {
  if (!mPawn) return;
  VisualEffectHandler* whirl =
      PlayEffectAtPositionWithHandler(mEffectAsset, PositionOf(ChestSocket(*mPawn), *mPawn), GroundRotation(*mPawn));
  mEffect = whirl;
  if (whirl) {
    const float duration = mDuration.Evaluate(this);
    // The timer keeps its own handle to this whirl, since a later cast may have put another in the
    // member by then. A duration that is negative or not a number becomes 0.
    AddTimer(duration > 0.0f ? duration : 0.0f, [this, shown = Ref<VisualEffectHandler>(whirl)] {
      VisualEffectHandler* handler = shown.Get();
      if (!handler) return;
      handler->PauseDispose(1.0f);
      // Clears the member only if it still points to this whirl, so a newer one stays reachable
      // for ClearVisualEffects.
      if (mEffect.Get() == handler) mEffect = nullptr;
    });
  }
  PlaySfx(mSfxAsset, 1.0f);
}

void AbilityUltraHealingWhirl::Trigger() {
  if (!mPawn) return;
  const float duration = mDuration.Evaluate(this);
  // Written as a negation so that a duration that is not a number is turned away too, before the
  // division below.
  if (!(duration > 0.0f)) return;
  const float heal = mTotalHeal.Evaluate(this);
  const float damageDown = mTakingDamageDown.Evaluate(this);
  const std::vector<Ref<BattlePawn>> team(mPawn->teamList().begin(), mPawn->teamList().end());
  for (const Ref<BattlePawn>& handle : team) {
    BattlePawn* member = handle.Get();
    if (!Lives(member)) continue;
    // Spreads the total over the time: heal 2, duration 4 and a draw of 100 give 50 a second, 200
    // in all. The draw is made anew for each member.
    const float perSecond = heal / duration * AbilityUltraSupportApplier::AttackDraw(*mPawn);
    (void)AbilityUltraSupportApplier{BattleEffectType::HealOverTime, BattleEffectSpan::Timed, duration, perSecond}
        .ApplyTo(*this, *mPawn, *member);
    (void)AbilityUltraSupportApplier{BattleEffectType::DamageTakingDown, BattleEffectSpan::Timed, duration, damageDown}
        .ApplyTo(*this, *mPawn, *member);
  }
}

void AbilityUltraHealingWhirl::ClearVisualEffects() { AbilityUltraSupportApplier::FadeAura(mEffect, 0.5f); }
