#pragma once
// RealmGear: a gear of a map-mode run.

#include <cstddef>
#include <cstdint>

#include "model/GearInstance.h"

class NetReader;

namespace DataStructure {

class RealmGear {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = GearInstance::kWireSize + 8;

  void Read(NetReader& reader);

  GearInstance mInstance;
  int32_t mEquipPawn = 0;     // id of the run hero wearing it; 0: nobody
  int16_t mEquipPlace = 0;    // slot place on that hero
  int16_t mObtainStatus = 0;  // 0: obtained; above 0: found but not yet taken
};

}  // namespace DataStructure
