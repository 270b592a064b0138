#pragma once
// BattleAttributeModifier: the signed modifiers that gear, talents and effects add to an
// attribute set, 38 of them, all 0 in a new modifier. The proportional ones (hit points
// to evasion, the attack gap) scale the attribute's base value (0.1 = 10 %); the rates
// and the reductions are added; the speed and heal modifiers add their positive part to
// the matching "Up" value and the magnitude of a negative one to the "Down" value.

namespace DataStructure {

class BattleAttributeModifier {
 public:
  static constexpr int kCount = 38;

  void Reset() { *this = BattleAttributeModifier(); }
  void CopyFrom(const BattleAttributeModifier& other) { *this = other; }
  // Adds all 38 modifiers.
  void CombineWith(const BattleAttributeModifier& other);

  float mVitalityMod = 0;
  float mStrengthMod = 0;
  float mDexterityMod = 0;
  float mWisdomMod = 0;
  float mHPMod = 0;
  float mMinAttackMod = 0;
  float mMaxAttackMod = 0;
  float mAttackGapMod = 0;
  float mDefenseMod = 0;
  float mResistanceMod = 0;
  float mAccuracyMod = 0;
  float mEvasionMod = 0;
  float mCriticalRateMod = 0;
  float mCriticalDamageRateMod = 0;
  float mBlockRateMod = 0;
  float mBlockDamageRateMod = 0;
  float mAggroMod = 0;
  float mHealApplyMod = 0;
  float mHealReceiveMod = 0;
  float mDamageMakingUpMod = 0;
  float mDamageMakingDnMod = 0;
  float mDamageTakingUpMod = 0;
  float mDamageTakingDnMod = 0;
  float mDamageTakingPhysicalUpMod = 0;
  float mDamageTakingPhysicalDnMod = 0;
  float mDamageTakingMagicalUpMod = 0;
  float mDamageTakingMagicalDnMod = 0;
  float mMovementSpeedMod = 0;
  float mAutoAttackSpeedMod = 0;
  float mBarrierHealthMod = 0;
  float mUltraChargeSpeedMod = 0;
  float mUltraAmplifierMod = 0;
  float mAttackerCriticalRateReductionMod = 0;
  float mCriticalRateFixedBonusMod = 0;
  float mTargetBlockRateReductionMod = 0;
  float mBlockRateFixedBonusMod = 0;
  float mHemophagiaRatioMod = 0;
  float mUltraRequireMod = 0;
};

}  // namespace DataStructure
