#pragma once
// RechargeRecord: recharges of one store product.

#include <cstddef>
#include <cstdint>
#include <string>

class NetReader;

namespace DataStructure {

class RechargeRecord {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 73;

  void Read(NetReader& reader);

  std::string mProductID;  // store product identifier
  int32_t mRepeat = 0;     // times
  int32_t mPeriod = 0;     // window number
};

}  // namespace DataStructure
