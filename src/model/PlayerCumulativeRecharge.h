#pragma once
// PlayerCumulativeRecharge: a claimed recharge reward.

#include <cstddef>
#include <cstdint>

#include "tables/CumulativeRechargeType.h"

class NetReader;

namespace DataStructure {

class PlayerCumulativeRecharge {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 16;

  void Read(NetReader& reader);

  CumulativeRechargeType mKind{};
  int32_t mPeriod = 0;
  int32_t mRewardID = 0;
  int32_t mRepeat = 0;  // times claimed
};

}  // namespace DataStructure
