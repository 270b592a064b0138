#pragma once
// AttributeType: the hero attributes by the number the attribute display and the
// localisation keys "pawn_attribute_{0}" use.

#include <cstdint>

enum class AttributeType : int32_t {
  Vitality = 0,
  Strength = 1,
  Dexterity = 2,
  Wisdom = 3,
  Hitpoints = 4,
  Attack = 5,
  Defense = 6,
  Resistance = 7,
  Accuracy = 8,
  Evasion = 9,
  CriticalRate = 10,
  CriticalDamageRate = 11,
  BlockRate = 12,
  BlockDamageRate = 13,
  HealReceive = 14,
  HealApply = 15,
  Aggro = 16,
  MovementSpeed = 17,
  UltraChargeSpeed = 18,
  UltraAmplifier = 19,
  AttackerCriticalRateReduction = 20,
  TargetBlockRateReduction = 21,
  Count = 22,
};
