#pragma once
// RealmHelper: the client-side rules of the map modes that the player data model needs.
// Static and stateless; the server applies its own copy of these rules.

#include <cstdint>

class RealmHelper {
 public:
  // A map-mode hero's energy capacity: (rarity x 5 + limit breaks x 2 + 25) x (level +
  // 10), kept to 16 bits as the hero views hold it.
  static int16_t CalculateMaxEnergyOfPawn(int16_t rarity, int16_t level, int16_t limitBreakLevel);
};
