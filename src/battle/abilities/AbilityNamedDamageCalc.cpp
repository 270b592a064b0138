/*
 * Adjusts single hits by writing into the calculation or damage record handed to each callback,
 * keeping nothing between calls. Dealing-side and taking-side callbacks change inputs such as
 * evasion, critical rate, type flags and bonus sums. Two passives work later, on the finished
 * BattleDamage, and scale its number directly.
 */
#include "battle/abilities/AbilityNamedDamageCalc.h"

#include <algorithm>

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleDamageTakingCalc.h"
#include "battle/pawn/BattlePawn.h"
#include "core/EnumFlags.h"
#include "model/PawnView.h"
#include "platform/GameObject.h"
#include "tables/ClassTable.h"
#include "tables/PawnTable.h"

AbilityAttractor::AbilityAttractor() : mEvasionBoostFormula(AddParam("eva")) {}

void AbilityAttractor::OnPreTakeDamageCalc(DataStructure::BattleDamageTakingCalc& calc) {
  if (!mPawn || !calc.mInstigator) return;
  const PawnTable::Data* own = mPawn->heroData();
  const PawnTable::Data* other = calc.mInstigator->heroData();
  // Without a table row on both sides the genders cannot be compared, and the hit stays as it was.
  if (!own || !other || own->mGender == other->mGender) return;
  calc.mEvasion += mEvasionBoostFormula.Evaluate(this);
}

AbilityBully::AbilityBully()
    : mDamageMakingIncreaseFormula(AddParam("damage_making")), mDamageTakingReduceFormula(AddParam("damage_taking")) {}

// The owner's class picks the attribute, whichever pawn is passed in. A Knight owner thus compares
// strength with strength even against a Sage. With no class row or another kind both sides read 0,
// and the strict comparisons in the callers then give no bonus.
float AbilityBully::GetCompareValue(const BattlePawn& pawn) const {
  const Wrapper::Pawn* wrapper = mPawn ? mPawn->wrapper() : nullptr;
  const ClassTable::Data* classRow = wrapper ? wrapper->classData().get() : nullptr;
  if (!classRow) return 0.0f;
  switch (classRow->mKind) {
    case 1:
      return pawn.attributes().mStrength;  // Knight
    case 2:
      return pawn.attributes().mDexterity;  // Rogue
    case 3:
      return pawn.attributes().mWisdom;  // Sage
    default:
      return 0.0f;
  }
}

void AbilityBully::OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) {
  if (!mPawn || !calc.mTarget) return;
  if (GetCompareValue(*mPawn) > GetCompareValue(*calc.mTarget))
    calc.mBonusDamageMakingUp += mDamageMakingIncreaseFormula.Evaluate(this);
}

void AbilityBully::OnPreTakeDamageCalc(DataStructure::BattleDamageTakingCalc& calc) {
  if (!mPawn || !calc.mInstigator) return;
  // Equal attributes give nothing: 120 against 120 leaves the hit alone, 121 against 120 earns the
  // full reduction, whatever the margin.
  if (GetCompareValue(*mPawn) > GetCompareValue(*calc.mInstigator))
    calc.mBonusDamageTakingDn += mDamageTakingReduceFormula.Evaluate(this);
}

AbilityCruelty::AbilityCruelty() : mThreshold(AddParam("threshold")) {}

void AbilityCruelty::OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) {
  if (!calc.mTarget) return;
  const float maxHp = calc.mTarget->attributes().mMaxHitpoints;
  // A target without hit points to share has no weakness to read.
  if (!(maxHp > 0.0f)) return;
  // Replaces the rate instead of adding to it. With threshold 0.3, a target at 299 of 1000
  // qualifies and one at 300 does not.
  if (mThreshold.Evaluate(this) > calc.mTarget->hitpoints() / maxHp) calc.mCriticalRate = 1.0f;
}

void AbilityCriticalProtection::OnPreTakeDamageCalc(DataStructure::BattleDamageTakingCalc& calc) {
  // Adds the flag and keeps the type bits already set.
  calc.mType |= DamageType::CannotCrit;
}

AbilityGuardianAngel::AbilityGuardianAngel() : mReduction(AddParam("reduction")) {}

void AbilityGuardianAngel::ModifyDamage(DataStructure::BattleDamage& damage) {
  // Needs the attacker, whose critical rate is the one contained in the number; hits that are not
  // critical pass unchanged.
  if (!HasFlag(damage.mDamageFlag, DamageFlag::Critical) || !damage.mInstigator) return;
  const float c = damage.mInstigator->attributes().mCriticalDamageRate;
  const float r = mReduction.Evaluate(this);
  // The critical bonus c becomes c x (1 - r); the steps stay in this order in floats.
  float number = damage.mNumber / (c + 1.0f);
  // With c 0.5, "reduction" 0.4 and a hit of 150, the division gives 100 and the factor 0.5 x 0.6
  // + 1 = 1.3 makes it 130.
  number = number * (((c + 1.0f) - 1.0f) * (1.0f - r) + 1.0f);
  damage.mNumber = number;
}

void AbilityPiercingBlade::OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) {
  if (calc.mAbility && calc.mAbility->isAuto()) calc.mType |= DamageType::IgnoreBarrier;
}

AbilityMidgardProtection::AbilityMidgardProtection() : mReduction(AddParam("reduction")), mBonus(AddParam("bonus")) {}

void AbilityMidgardProtection::OnPreTakeDamage(DataStructure::BattleDamage& damage) {
  // The ability is tested first because a hit may come without one.
  if (!mPawn || !damage.mAbility || !damage.mAbility->isUltra()) return;
  const Wrapper::Pawn* wrapper = mPawn->wrapper();
  const float level = wrapper ? static_cast<float>(wrapper->limitBreakLevel()) : 0.0f;
  // With "reduction" 0.3, "bonus" 0.1 and level 3, the hit keeps 0.4 of its number. From level 7
  // the cut reaches the whole hit, and the clamp keeps higher levels from turning damage negative.
  // A unit without a wrapper counts as level 0.
  damage.mNumber *= std::max(0.0f, 1.0f - (mReduction.Evaluate(this) + mBonus.Evaluate(this) * level));
}
