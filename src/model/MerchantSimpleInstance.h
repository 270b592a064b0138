#pragma once
// MerchantSimpleInstance: purchases of one item of a merchant without rotation.

#include <cstddef>
#include <cstdint>

#include "model/MerchantType.h"

class NetReader;

namespace DataStructure {

class MerchantSimpleInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 16;

  void Read(NetReader& reader);

  void Copy(const MerchantSimpleInstance& other) { *this = other; }

  MerchantType mMerchantType{};
  int32_t mKind = 0;
  int16_t mBuyCount = 0;
  int64_t mLastTimeStamp = 0;
};

}  // namespace DataStructure
