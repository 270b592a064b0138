#pragma once
// CastleDestination: the screen the castle reopens when the player comes back to it
// (BattleStatics::ExitBattle and its castle loader carry it as its number). The hub's
// CastleSession takes it as ToDestinationType; it is defined here so the battle's
// screens below the hub can name it.

#include <cstdint>

enum class CastleDestination : int32_t {
  Nothing = 0,
  BattleEntrance = 1,
  Barracks = 2,
  Summon = 3,
  Shop = 4,
  Xarena = 5,
};
