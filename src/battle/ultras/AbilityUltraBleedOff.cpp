/*
 * Turns the caster's mean attack into a stacking poison. The stack limit ties the methods
 * together: OnInit divides the total cap by it to get the ceiling per stack, and CanStackFurtherOn
 * compares the merge count with it. OnInit has to run before the first Trigger, because the
 * ceiling is 0 until then.
 */
#include "battle/ultras/AbilityUltraBleedOff.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleEffect.h"
#include "battle/ultras/AbilityUltraSupportApplier.h"
#include "model/GearView.h"
#include "tables/GearTable.h"
#include "tables/WeaponType.h"

AbilityUltraBleedOff::AbilityUltraBleedOff()
    : AbilityUltra({0.15f, 1.2f, 0.7f, true}),
      mPerSecondAttackRatio(AddParam("atk")),
      mDuration(AddParam("duration")),
      mStackLimitBow(AddParam("limit_bow")),
      mStackLimitDagger(AddParam("limit_dagger")),
      mMaxPoisonPerSecondToMaxHitpointRatio(AddParam("max")) {}

void AbilityUltraBleedOff::Warmup() {
  mEffectAsset = PrepareEffect("E_BleedOff");
  mSfxAsset = PrepareSfx("SFX_BleedOff");
}

int32_t AbilityUltraBleedOff::stackNumberLimit() const {
  const Wrapper::Gear* weapon = mPawn ? mPawn->weapon() : nullptr;
  const bool bow = weapon && weapon->data() && weapon->data()->mSubType == static_cast<int32_t>(WeaponType::Bow);
  const float limit = (bow ? mStackLimitBow : mStackLimitDagger).Evaluate(this);
  // Cut toward zero; a limit below 1 (or not a number) would make every cast a refresh
  // and the per-stack share unbounded.
  if (!(limit >= 1.0f)) return 1;
  // Bounds the value before the cast, since converting a float beyond the int32_t range is
  // undefined.
  if (limit >= 1.0e6f) return 1000000;
  return static_cast<int32_t>(std::trunc(limit));
}

void AbilityUltraBleedOff::OnInit() {
  AbilityUltra::OnInit();
  // A total of 0.1 with a limit of 5 leaves 0.02 of the maximum hit points per stack.
  mMaxDpsRatioPerStack = mMaxPoisonPerSecondToMaxHitpointRatio.Evaluate(this) / static_cast<float>(stackNumberLimit());
}

void AbilityUltraBleedOff::Trigger() {
  BattlePawn* victim = target();
  if (!mPawn || !Lives(victim)) return;
  const auto& attributes = mPawn->attributes();
  const float attack = mPerSecondAttackRatio.Evaluate(this) * (attributes.mMinAttack + attributes.mMaxAttack) * 0.5f;
  // Attack bounds of 80 and 120 at a ratio of 0.5 make a base of 50. If that passes unchanged, a
  // target with 2000 hit points and a share of 0.02 cuts it to 40.
  const float value = std::min(victim->CalcDamageSeparately(attack, false, *mPawn),
                               victim->attributes().mMaxHitpoints * mMaxDpsRatioPerStack);
  AbilityUltraSupportApplier poison{BattleEffectType::Poison, BattleEffectSpan::Timed, mDuration.Evaluate(this), value};
  poison.purgeable = true;
  poison.stackValue = true;
  (void)poison.ApplyTo(*this, *mPawn, *victim);
  if (!Lives(victim)) return;
  // The sound depends on the visual: no effect object, no sound.
  if (EffectAtChestFacingFromCaster(mEffectAsset, *victim, 1.5f)) PlaySfx(mSfxAsset, 1.0f);
}

bool AbilityUltraBleedOff::CanStackFurtherOn(const BattlePawn& pawn) const {
  const DataStructure::BattleEffect* poison = pawn.GetBattleEffectOfTypeFromAbility(BattleEffectType::Poison, this);
  return !poison || poison->mMergeCounter < stackNumberLimit();
}
