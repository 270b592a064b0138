#pragma once
// BattleDamageTakingCalc: the target's side of a damage calculation, handed to the
// target's abilities; they change it in place.

#include "battle/DamageType.h"

class BattleAbility;
class BattlePawn;

namespace DataStructure {

struct BattleDamageTakingCalc {
  BattlePawn* mInstigator = nullptr;
  BattleAbility* mAbility = nullptr;
  DamageType mType = DamageType::None;
  bool mMagicDamage = false;
  bool mContactDamage = false;
  float mDefense = 0;     // against physical damage
  float mResistance = 0;  // against magical damage
  float mEvasion = 0;     // against the attacker's accuracy
  float mBlockRate = 0;
  float mBlockRateFixedBonus = 0;
  float mBlockDamageRate = 0;  // share of the damage a block removes
  float mAttackerCriticalRateReduction = 0;
  float mBonusDamageTakingDn = 0;  // summed damage-taken reduction share
};

}  // namespace DataStructure
