#pragma once
// BattleDamageTakingCalc: the target's side of a damage calculation, handed to the
// target's abilities; they change it in place. Its DamageKind is the attacker's.

#include "battle/DamageKind.h"

class BattlePawn;

namespace DataStructure {

struct BattleDamageTakingCalc : DamageKind {
  BattlePawn* mInstigator = nullptr;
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
