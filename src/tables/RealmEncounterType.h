#pragma once
// RealmEncounterType: what a Realm map encounter is. Written as its i32 value.

#include <cstdint>

enum class RealmEncounterType : int32_t {
  Enemy = 0,
  Obtainable = 1,
  Boss = 1001,
  FinalBoss = 2001,
};
