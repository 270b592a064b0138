/*
 * Trades the caster's own hit points for one blow and a timed life steal. OnInit evaluates the
 * limit once and hands it to the pawn, and CanStackFurtherOn later reads the cap back from the
 * pawn. Trigger pays the penalty first, then strikes an enemy, then plays the sound and applies
 * the steal. The drum effect runs apart from this, scheduled by BeginEffectCycle.
 */
#include "battle/ultras/AbilityUltraBellyDrum.h"

#include "battle/BattleDamageCalc.h"
#include "battle/BattleEffect.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/ultras/AbilityUltraSupportApplier.h"
#include "core/EnumFlags.h"
#include "platform/Random.h"

AbilityUltraBellyDrum::AbilityUltraBellyDrum()
    : AbilityUltra({0.05f, 0.8f, 0.7f, true}),
      mPenalty(AddParam("penalty")),
      mAttackBuff(AddParam("atk")),
      mLimit(AddParam("limit")),
      mHemophagia(AddParam("hemophagia")),
      mDuration(AddParam("duration")) {}

void AbilityUltraBellyDrum::Warmup() {
  mEffectAsset = PrepareEffect("E_BellyDrum_1");
  mSfxAsset = PrepareSfx("SFX_BellyDrum");
}

void AbilityUltraBellyDrum::OnInit() {
  AbilityUltra::OnInit();
  if (mPawn) mPawn->StackLimitOverride(BattleEffectType::AttackUp, mLimit.Evaluate(this));
}

void AbilityUltraBellyDrum::BeginEffectCycle() {
  SetupEventAt(0.15f, [this] { PlayEffect(); });
  PlaySlowMotion();
}

void AbilityUltraBellyDrum::PlayEffect() {
  BattlePawn* victim = target();
  // The drum is drawn over the caster yet needs a living target; Trigger makes no such check.
  if (!mPawn || !Lives(victim)) return;
  const PawnModelLayout* model = mPawn->modelLayout();
  GameObject* overhead = model ? model->overheadSocket() : nullptr;
  (void)PlayEffectAttachedToTransform(mEffectAsset, overhead ? overhead : &mPawn->gameObject(), true, 8.0f);
}

void AbilityUltraBellyDrum::Trigger() {
  if (!mPawn) return;
  {
    DataStructure::BattleDamageCalc& calc = DamageCalc(*mPawn, 1.0f);
    calc.mType = DamageType::Fixed | DamageType::IgnoreBarrier | DamageType::CannotKill | DamageType::Insignificant;
    // Equal bounds leave no spread: a penalty of 0.3 on 1000 maximum hit points gives 300 for
    // both.
    calc.mMinAttack = mPenalty.Evaluate(this) * mPawn->attributes().mMaxHitpoints;
    calc.mMaxAttack = calc.mMinAttack;
    calc.mContactDamage = false;
    calc.mMagicDamage = false;
    mPawn->DoDamage(calc);
  }
  const KeptList<Ref<BattlePawn>> enemies = EnemyHandles();
  if (!enemies.empty()) {
    const int pick = Random::Range(0, static_cast<int>(enemies.size()));
    BattlePawn* victim = enemies[static_cast<size_t>(pick)].Get();
    // An empty handle skips only this blow; the sound and the life steal still follow.
    if (victim && mPawn) {
      DataStructure::BattleDamageCalc& calc = DamageCalc(*victim, 1.0f);
      calc.mType = DamageType::Fixed | DamageType::Insignificant;
      calc.mMinAttack = mPenalty.Evaluate(this) * mPawn->attributes().mMaxHitpoints;
      calc.mMaxAttack = calc.mMinAttack;
      calc.mContactDamage = false;
      calc.mMagicDamage = false;
      mPawn->DoDamage(calc);
    }
  }
  PlaySfx(mSfxAsset, 1.0f);
  (void)AbilityUltraSupportApplier::Timed(BattleEffectType::Hemophagia, mDuration.Evaluate(this),
                                          mHemophagia.Evaluate(this), false)
      .ApplyTo(*this, *mPawn, *mPawn);
}

bool AbilityUltraBellyDrum::CanStackFurtherOn(const BattlePawn& /*pawn*/) const {
  if (!mPawn) return false;
  const DataStructure::BattleEffect* stack = mPawn->GetMergeableBattleEffectOfType(BattleEffectType::AttackUp);
  // No mergeable bonus yet counts as room. The comparison is strict: under a cap of 1.0 a bonus of
  // 0.9 may grow, one of 1.0 may not.
  return !stack || stack->mInputValue < mPawn->StackLimitForBattleEffect(BattleEffectType::AttackUp);
}
