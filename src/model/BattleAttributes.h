#pragma once
// BattleAttributes: one attribute set of a hero or monster, with its state flags. A new
// set is all zero and every flag false. Values are points of the attribute unless the
// comment says otherwise; the "Up" and "Down" values are 0 or more.

#include <cstdint>

namespace DataStructure {

class BattleAttributes {
 public:
  // Every value 0, every flag false.
  void Reset() { *this = BattleAttributes(); }
  // Every field, flags included.
  void CopyFrom(const BattleAttributes& other) { *this = other; }
  // Adds the other set's values; the flags and mAggroOverride stay as they are.
  void CombineWith(const BattleAttributes& other);
  // The primary attributes by index: 0 vitality, 1 strength, 2 dexterity, 3 wisdom;
  // 0 for any other index.
  float Item(int32_t index) const;

  float mVitality = 0;
  float mStrength = 0;
  float mDexterity = 0;
  float mWisdom = 0;
  float mMaxHitpoints = 0;
  float mMinAttack = 0;
  float mMaxAttack = 0;
  float mDefense = 0;
  float mResistance = 0;
  float mAccuracy = 0;
  float mEvasion = 0;
  float mCriticalRate = 0;
  float mCriticalDamageRate = 0;
  float mBlockRate = 0;
  float mBlockDamageRate = 0;
  bool mCannotMove = false;
  bool mCannotCast = false;
  int32_t mAggroOverride = 0;
  bool mBlockNegativeEffect = false;
  bool mBlockPositiveEffect = false;
  float mEffectAmplifier = 0;
  float mUltraChargeSpeedUp = 0;
  float mUltraAmplifier = 0;
  bool mCannotBeTargeted = false;
  bool mPhysicalImmunity = false;
  bool mInvincible = false;
  bool mIgnoreNegativeEffect = false;
  bool mIgnorePositiveEffect = false;
  bool mStopUltraCharge = false;
  bool mHealBlocked = false;
  float mAggroDiff = 0;
  float mHealReceiveUp = 0;
  float mHealApplyUp = 0;
  float mMovementSpeedUp = 0;
  float mAutoAttackSpeedUp = 0;
  float mAutoAttackSpeedDown = 0;
  float mUltraChargeSpeedDown = 0;
  float mHealReceiveDown = 0;
  float mHealApplyDown = 0;
  float mMovementSpeedDown = 0;
  float mAttackerCriticalRateReduction = 0;  // a fraction from 0 to 1
  float mCriticalRateFixedBonus = 0;
  float mTargetBlockRateReduction = 0;  // a fraction from 0 to 1
  float mBlockRateFixedBonus = 0;
  float mHemophagiaRatio = 0;  // share of damage dealt that heals the unit
  float mUltraRequireDown = 0;
};

}  // namespace DataStructure
