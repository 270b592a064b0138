#pragma once
// DamageKind: what a damage is, which the attacker's and the target's calculations and
// the resolved damage all carry: the dealing ability (or none), the damage type, and
// whether the damage is magical and a contact hit. A calculation hands it on as a whole
// (each record is a DamageKind), so the three never disagree about it.

#include "battle/DamageType.h"

class BattleAbility;

namespace DataStructure {

struct DamageKind {
  BattleAbility* mAbility = nullptr;  // the dealing ability, or none
  DamageType mType = DamageType::None;
  bool mMagicDamage = false;
  bool mContactDamage = false;
};

}  // namespace DataStructure
