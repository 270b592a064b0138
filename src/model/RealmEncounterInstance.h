#pragma once
// RealmEncounterInstance: an encounter placed in a Realm zone.

#include <cstddef>
#include <cstdint>

#include "model/EncounterPlacement.h"

class NetReader;

namespace DataStructure {

class RealmEncounterInstance : public EncounterPlacement {
 public:
  // Bytes on the wire: the id, then the placement.
  static constexpr std::size_t kWireSize = 4 + kPlacementWireSize;

  void Read(NetReader& reader);

  int32_t mID = 0;  // encounter id (key)
};

}  // namespace DataStructure
