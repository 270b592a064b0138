#pragma once
// LegionGear: a gear owned by a Legion hero.

#include <cstddef>
#include <cstdint>

#include "model/GearInstance.h"

class NetReader;

namespace DataStructure {

class LegionGear {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = GearInstance::kWireSize + 6;

  void Read(NetReader& reader);

  GearInstance mInstance;
  int32_t mEquipPawn = 0;   // hero id
  int16_t mEquipPlace = 0;  // place on that hero
};

}  // namespace DataStructure
