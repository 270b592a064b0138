#pragma once
// ShardInstance: a stock of shards.

#include <cstddef>
#include <cstdint>

#include "tables/MerchType.h"

class NetReader;

namespace DataStructure {

class ShardInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 14;

  void Read(NetReader& reader);

  int32_t mID = 0;    // stock id
  MerchType mType{};  // the shard family, 1001 to 1115
  int32_t mKind = 0;  // kind within the type
  int32_t mAmount = 0;
};

}  // namespace DataStructure
