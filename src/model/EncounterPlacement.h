#pragma once
// EncounterPlacement: where an encounter stands on a map-mode map and what it is (i16
// zone, i16 type, i32 kind, i16 flags, i16 state, i16 worth, i16 level: 16 bytes), the
// wire layout the Realm's encounters and the Explore and Maze enemies share after their
// leading ids.

#include <cstddef>
#include <cstdint>

#include "model/RealmEncounterFlags.h"
#include "model/RealmEncounterState.h"
#include "tables/RealmEncounterType.h"

class NetReader;

namespace DataStructure {

class EncounterPlacement {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kPlacementWireSize = 16;

  void ReadPlacement(NetReader& reader);

  int16_t mZone = 0;
  RealmEncounterType mType{};
  int32_t mKind = 0;  // row of the mode's enemy table, or the kind of the Realm's enemy group or find
  RealmEncounterFlags mFlags{};
  RealmEncounterState mState{};
  int16_t mWorth = 0;  // reward worth
  int16_t mLevel = 0;
};

}  // namespace DataStructure
