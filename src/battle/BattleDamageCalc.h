#pragma once
// BattleDamageCalc: the attacker's side of a damage calculation, handed to the
// attacker's abilities before the damage is rolled; they change it in place. Its
// DamageKind goes on to the target's side and to the damage.

#include "battle/DamageKind.h"

class BattlePawn;

namespace DataStructure {

struct BattleDamageCalc : DamageKind {
  BattlePawn* mTarget = nullptr;
  float mMinAttack = 0;  // the attack value is drawn from [mMinAttack, mMaxAttack]
  float mMaxAttack = 0;
  float mCriticalRate = 0;
  float mCriticalRateFixedBonus = 0;
  float mCriticalDamageRate = 0;  // extra damage share of a critical hit
  float mAccuracy = 0;            // against the target's evasion
  float mTargetBlockRateReduction = 0;
  float mSkillMultiplier = 0;
  float mBonusDamageMakingUp = 0;  // summed extra damage share
  float mDamageFaction = 0;        // above 0: the faction (rounded) used instead of the attacker's
};

}  // namespace DataStructure
