#pragma once
// BattleDamage: one damage as resolved. The pawns and the ability are not owned: they
// belong to the battle, which outlives every damage record of it.

#include "battle/DamageFlag.h"
#include "battle/DamageType.h"

class BattleAbility;
class BattlePawn;

namespace DataStructure {

struct BattleDamage {
  BattlePawn* mInstigator = nullptr;  // who deals the damage
  BattlePawn* mTarget = nullptr;      // who takes it
  BattleAbility* mAbility = nullptr;  // the dealing ability, or none
  DamageType mType = DamageType::None;
  DamageFlag mDamageFlag = DamageFlag::None;
  bool mMagicDamage = false;
  bool mContactDamage = false;
  float mNumber = 0;              // the amount; after application, the amount taken
  float mNumberWithOverflow = 0;  // the amount before the target's limit
  float mBlockedDamage = 0;       // the part a block removed
  bool mIsFinalBlow = false;      // this damage killed the target
  bool mIsBarrierDamage = false;  // the damage struck a barrier
};

}  // namespace DataStructure
