#pragma once
// BattleAggroSource: what caused a change of aggro.

#include <cstdint>

enum class BattleAggroSource : int32_t {
  DamageMaking = 0,
  DamageTaking = 1,
  Heal = 2,
  Ability = 3,
  Strategy = 4,  // set by the team strategy: not scaled by the instigator's aggro rates
  Default = 5,
  Count = 6,
};
