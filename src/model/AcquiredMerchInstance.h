#pragma once
// AcquiredMerchInstance: merchandise the server has just created, with the id of the
// created instance (the new hero's id for a hero, the new gear's id for gear).

#include <cstddef>
#include <cstdint>

#include "tables/MerchInfo.h"

class NetReader;

namespace DataStructure {

class AcquiredMerchInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 16;

  void Read(NetReader& reader);

  MerchInfo mInfo;  // what was acquired
  int32_t mID = 0;  // the created instance
};

}  // namespace DataStructure
