#pragma once
// RealmCollectible: a coin of the zone. Walking in collects it: the request names the
// coin's bit in the zone's collectible status, the coin goes and the coin sound plays.
// Collecting raises no event, so the party walks on. Also used by the Maze and Explore
// modes. Main thread only.

#include <cstdint>

#include "mapmode/realm/RealmMapObject.h"

class RealmCollectible : public RealmMapObject {
 public:
  // Stores the coin's index in the zone's collectible bits.
  void Setup(int16_t order);
  int16_t order() const { return mOrder; }

  static void Register();

 protected:
  void OnPartyEnter() override;

 private:
  int16_t mOrder = 0;
  bool mCollected = false;
};
