/*
 * Adds one attribute set into another and gives indexed access to the primary attributes. The sum
 * covers the 34 float values; a caller that needs the other set's flags has to carry them over
 * separately.
 */
#include "model/BattleAttributes.h"

namespace DataStructure {

// Up and Down values are summed apart and not netted: Up 3, Down 1 combined with Up 2 gives Up 5,
// Down 1. A new float value needs its own line here to take part in the sum.
void BattleAttributes::CombineWith(const BattleAttributes& other) {
  mVitality += other.mVitality;
  mStrength += other.mStrength;
  mDexterity += other.mDexterity;
  mWisdom += other.mWisdom;
  mMaxHitpoints += other.mMaxHitpoints;
  mMinAttack += other.mMinAttack;
  mMaxAttack += other.mMaxAttack;
  mDefense += other.mDefense;
  mResistance += other.mResistance;
  mAccuracy += other.mAccuracy;
  mEvasion += other.mEvasion;
  mCriticalRate += other.mCriticalRate;
  mCriticalDamageRate += other.mCriticalDamageRate;
  mBlockRate += other.mBlockRate;
  mBlockDamageRate += other.mBlockDamageRate;
  mEffectAmplifier += other.mEffectAmplifier;
  mUltraChargeSpeedUp += other.mUltraChargeSpeedUp;
  mUltraAmplifier += other.mUltraAmplifier;
  mAggroDiff += other.mAggroDiff;
  mHealReceiveUp += other.mHealReceiveUp;
  mHealApplyUp += other.mHealApplyUp;
  mMovementSpeedUp += other.mMovementSpeedUp;
  mAutoAttackSpeedUp += other.mAutoAttackSpeedUp;
  mAutoAttackSpeedDown += other.mAutoAttackSpeedDown;
  mUltraChargeSpeedDown += other.mUltraChargeSpeedDown;
  mHealReceiveDown += other.mHealReceiveDown;
  mHealApplyDown += other.mHealApplyDown;
  mMovementSpeedDown += other.mMovementSpeedDown;
  mAttackerCriticalRateReduction += other.mAttackerCriticalRateReduction;
  mCriticalRateFixedBonus += other.mCriticalRateFixedBonus;
  mTargetBlockRateReduction += other.mTargetBlockRateReduction;
  mBlockRateFixedBonus += other.mBlockRateFixedBonus;
  mHemophagiaRatio += other.mHemophagiaRatio;
  mUltraRequireDown += other.mUltraRequireDown;
}

// The switch keeps index meanings independent of the order in which the fields are declared.
float BattleAttributes::Item(int32_t index) const {
  switch (index) {
    case 0:
      return mVitality;
    case 1:
      return mStrength;
    case 2:
      return mDexterity;
    case 3:
      return mWisdom;
    // An index such as 4 or -1 ends here, and its 0 looks the same as a primary attribute that is
    // 0.
    default:
      return 0.0f;
  }
}

}  // namespace DataStructure
