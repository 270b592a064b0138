#include "battle/ultras/AbilityUltraShadowWave.h"

#include "battle/BattleDamageCalc.h"
#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraShadowWave::AbilityUltraShadowWave()
    : AbilityUltraPulsing({0.12f, 0.5f, 0.8f, true}), mAttackRatio(AddParam("atk")) {}

void AbilityUltraShadowWave::Warmup() {
  mPulseAsset = PrepareEffect("E_Purge_Pulse");
  mEffectAsset = PrepareEffect("E_Purge");
}

void AbilityUltraShadowWave::Trigger() {
  StartPulseWithEffect(mPulseAsset);
}

const std::vector<BattlePawn*>& AbilityUltraShadowWave::PulseList() const { return mPawn->enemies(); }

void AbilityUltraShadowWave::ApplyEffectOn(BattlePawn& pawn) {
  if (!mPawn) return;
  const Ref<BattlePawn> enemy = &pawn;
  DataStructure::BattleDamageCalc& calc = DamageCalc(pawn, mAttackRatio.Evaluate(this));
  calc.mContactDamage = false;
  calc.mCriticalRate = kCriticalRate;
  calc.mMagicDamage = mPawn->dealsMagicDamage();
  mPawn->DoDamage(calc);
  if (BattlePawn* hit = enemy.Get()) {
    (void)AbilityUltraSupportApplier::EffectAtSocketPose(mEffectAsset, ChestSocket(*hit), *hit, 1.5f);
  }
}
