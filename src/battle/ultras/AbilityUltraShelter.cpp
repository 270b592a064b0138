/*
 * Feeds the pulsing base with the team list and gives a barrier to each pawn the ring reaches,
 * while the visual runs separately from the effect cycle.
 */
#include "battle/ultras/AbilityUltraShelter.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraShelter::AbilityUltraShelter()
    : AbilityUltraPulsing({0.12f, 1.2f, 0.7f, true}), mBarrierHealth(AddParam("health")) {}

void AbilityUltraShelter::Warmup() {
  mEffectAsset = PrepareEffect("E_Shelter_2");
  mSfxAsset = PrepareSfx("SFX_Shelter");
}

void AbilityUltraShelter::BeginEffectCycle() {
  PlaySlowMotion();
  SetupEventAt(0.0f, [this] { PlayEffect(); });
}

void AbilityUltraShelter::PlayEffect() {
  if (!mPawn) return;
  EffectAt(mEffectAsset, GroundSocket(*mPawn), *mPawn, GroundRotation(*mPawn), 3.0f);
  PlaySfx(mSfxAsset, 1.0f);
}

const std::vector<BattlePawn*>& AbilityUltraShelter::PulseList() const { return mPawn->teamList(); }

void AbilityUltraShelter::ApplyEffectOn(BattlePawn& pawn) {
  if (!mPawn) return;
  // Worked out anew for each pawn: a ratio of 0.2 and 3000 maximum hit points of the caster, not
  // the receiver, give 600.
  const float health = mBarrierHealth.Evaluate(this) * mPawn->attributes().mMaxHitpoints;
  AbilityUltraSupportApplier barrier{BattleEffectType::Barrier, BattleEffectSpan::ControlledByScript, 0.0f, health};
  (void)barrier.ApplyTo(*this, *mPawn, pawn);
}
