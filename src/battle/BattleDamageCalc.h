#pragma once
// BattleDamageCalc: the attacker's side of a damage calculation, handed to the
// attacker's abilities before the damage is rolled; they change it in place.

#include "battle/DamageType.h"

class BattleAbility;
class BattlePawn;

namespace DataStructure {

struct BattleDamageCalc {
  BattlePawn* mTarget = nullptr;
  BattleAbility* mAbility = nullptr;
  DamageType mType = DamageType::None;
  bool mMagicDamage = false;
  bool mContactDamage = false;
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
