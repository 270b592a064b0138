#pragma once
// PawnsBriefList: another player's heroes, with a count of its own. The heroes are read
// only when the count is at least 1 (else mPawns stays empty); a count that the message
// cannot hold fails before anything is allocated.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/PawnBrief.h"

class NetReader;

namespace DataStructure {

class PawnsBriefList {
 public:
  // Bytes on the wire when the list is empty.
  static constexpr std::size_t kWireSize = 6;

  void Read(NetReader& reader);

  int32_t playerID = 0;
  int16_t pawnsCnt = 0;  // number of heroes as sent
  std::vector<PawnBrief> mPawns;
};

}  // namespace DataStructure
