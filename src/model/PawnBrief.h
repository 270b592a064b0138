#pragma once
// PawnBrief: a hero as shown to other players.

#include <cstddef>
#include <cstdint>

#include "model/PawnInstance.h"

class NetReader;

namespace DataStructure {

class PawnBrief {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 146;

  void Read(NetReader& reader);

  PawnInstance mInstance;
  int32_t mSkinKind = 0;   // skin worn
  int32_t mUltraKind = 0;  // ultra ability equipped
};

}  // namespace DataStructure
