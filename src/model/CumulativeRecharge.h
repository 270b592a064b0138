#pragma once
// CumulativeRecharge: the recharge total of one window.

#include <cstddef>
#include <cstdint>

#include "tables/CumulativeRechargeType.h"

class NetReader;

namespace DataStructure {

class CumulativeRecharge {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 16;

  void Read(NetReader& reader);

  CumulativeRechargeType mKind{};
  int64_t mMoneyRechargeTotal = 0;  // total recharged in the window
  int32_t mPeriod = 0;              // window number
};

}  // namespace DataStructure
