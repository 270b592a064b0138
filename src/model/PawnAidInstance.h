#pragma once
// PawnAidInstance: a hero lent by another player of the guild.

#include <cstddef>
#include <cstdint>

#include "model/FetterBaseInstance.h"

class NetReader;

namespace DataStructure {

class PawnAidInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 36;

  void Read(NetReader& reader);

  int32_t mPlayerID = 0;       // lender
  int32_t mGuildID = 0;        // lender's guild
  int64_t mLastTimeStamp = 0;  // last change
  FetterBaseInstance mBase;    // the lent hero
};

}  // namespace DataStructure
