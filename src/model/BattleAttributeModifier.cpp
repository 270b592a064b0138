/*
 * Adds one modifier set into another, field by field. No sum is clamped, so the order of combining
 * matters only through float rounding. A compile-time size check ties the field list to kCount,
 * while the sum is written out by hand.
 */
#include "model/BattleAttributeModifier.h"

namespace DataStructure {

// With 4-byte floats the size must be 38 * 4 = 152 bytes. A float added without raising kCount
// stops the build. The check does not cover CombineWith, so a new modifier needs a line there as
// well.
static_assert(sizeof(BattleAttributeModifier) == BattleAttributeModifier::kCount * sizeof(float),
              "the modifier holds exactly its 38 float modifiers");

// Opposite signs cancel: 0.3 combined with -0.1 leaves about 0.2. Passing the object itself
// doubles its modifiers, since each line touches a single field.
void BattleAttributeModifier::CombineWith(const BattleAttributeModifier& other) {
  mVitalityMod += other.mVitalityMod;
  mStrengthMod += other.mStrengthMod;
  mDexterityMod += other.mDexterityMod;
  mWisdomMod += other.mWisdomMod;
  mHPMod += other.mHPMod;
  mMinAttackMod += other.mMinAttackMod;
  mMaxAttackMod += other.mMaxAttackMod;
  mAttackGapMod += other.mAttackGapMod;
  mDefenseMod += other.mDefenseMod;
  mResistanceMod += other.mResistanceMod;
  mAccuracyMod += other.mAccuracyMod;
  mEvasionMod += other.mEvasionMod;
  mCriticalRateMod += other.mCriticalRateMod;
  mCriticalDamageRateMod += other.mCriticalDamageRateMod;
  mBlockRateMod += other.mBlockRateMod;
  mBlockDamageRateMod += other.mBlockDamageRateMod;
  mAggroMod += other.mAggroMod;
  mHealApplyMod += other.mHealApplyMod;
  mHealReceiveMod += other.mHealReceiveMod;
  mDamageMakingUpMod += other.mDamageMakingUpMod;
  mDamageMakingDnMod += other.mDamageMakingDnMod;
  mDamageTakingUpMod += other.mDamageTakingUpMod;
  mDamageTakingDnMod += other.mDamageTakingDnMod;
  mDamageTakingPhysicalUpMod += other.mDamageTakingPhysicalUpMod;
  mDamageTakingPhysicalDnMod += other.mDamageTakingPhysicalDnMod;
  mDamageTakingMagicalUpMod += other.mDamageTakingMagicalUpMod;
  mDamageTakingMagicalDnMod += other.mDamageTakingMagicalDnMod;
  mMovementSpeedMod += other.mMovementSpeedMod;
  mAutoAttackSpeedMod += other.mAutoAttackSpeedMod;
  mBarrierHealthMod += other.mBarrierHealthMod;
  mUltraChargeSpeedMod += other.mUltraChargeSpeedMod;
  mUltraAmplifierMod += other.mUltraAmplifierMod;
  mAttackerCriticalRateReductionMod += other.mAttackerCriticalRateReductionMod;
  mCriticalRateFixedBonusMod += other.mCriticalRateFixedBonusMod;
  mTargetBlockRateReductionMod += other.mTargetBlockRateReductionMod;
  mBlockRateFixedBonusMod += other.mBlockRateFixedBonusMod;
  mHemophagiaRatioMod += other.mHemophagiaRatioMod;
  mUltraRequireMod += other.mUltraRequireMod;
}

}  // namespace DataStructure
