#pragma once
// BattleDamage: one damage as resolved. The pawns and the ability are not owned: they
// belong to the battle, which outlives every damage record of it. Its DamageKind is
// the attacker's calculation's.

#include "battle/DamageFlag.h"
#include "battle/DamageKind.h"

class BattlePawn;

namespace DataStructure {

struct BattleDamage : DamageKind {
  BattlePawn* mInstigator = nullptr;  // who deals the damage
  BattlePawn* mTarget = nullptr;      // who takes it
  DamageFlag mDamageFlag = DamageFlag::None;
  float mNumber = 0;              // the amount; after application, the amount taken
  float mNumberWithOverflow = 0;  // the amount before the target's limit
  float mBlockedDamage = 0;       // the part a block removed
  bool mIsFinalBlow = false;      // this damage killed the target
  bool mIsBarrierDamage = false;  // the damage struck a barrier
};

}  // namespace DataStructure
