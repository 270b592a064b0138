#pragma once
// RealmEncounterInstance: an encounter placed in a Realm zone.

#include <cstddef>
#include <cstdint>

#include "model/RealmEncounterFlags.h"
#include "model/RealmEncounterState.h"
#include "tables/RealmEncounterType.h"

class NetReader;

namespace DataStructure {

class RealmEncounterInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 20;

  void Read(NetReader& reader);

  int32_t mID = 0;  // encounter id (key)
  int16_t mZone = 0;
  RealmEncounterType mType{};
  int32_t mKind = 0;  // kind of the enemy group or find
  RealmEncounterFlags mFlags{};
  RealmEncounterState mState{};
  int16_t mWorth = 0;  // reward worth
  int16_t mLevel = 0;
};

}  // namespace DataStructure
