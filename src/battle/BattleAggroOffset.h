#pragma once
// BattleAggroOffset: one change of aggro, from the pawn it points at (instigator) on
// the pawn whose aggro list takes it (target).

#include "battle/BattleAggroSource.h"

class BattlePawn;

namespace DataStructure {

struct BattleAggroOffset {
  BattleAggroSource mSource = BattleAggroSource::DamageMaking;
  BattlePawn* mInstigator = nullptr;
  BattlePawn* mTarget = nullptr;
  float mOffset = 0;
};

}  // namespace DataStructure
