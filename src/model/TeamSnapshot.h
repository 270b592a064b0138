#pragma once
// TeamSnapshot: another player's stored team of four heroes.

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/PawnInstance.h"

class NetReader;

namespace DataStructure {

class TeamSnapshot {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 560;

  void Read(NetReader& reader);

  int32_t mPlayerID = 0;
  int32_t mKind = 0;  // which stored team
  std::array<PawnInstance, 4> mPawns;
};

}  // namespace DataStructure
