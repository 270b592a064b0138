#pragma once
// BundlePurchaseRecord: the last purchase of a bundle.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class BundlePurchaseRecord {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 12;

  void Read(NetReader& reader);

  int32_t mKind = 0;  // bundle kind
  int64_t mPurchaseTime = 0;
};

}  // namespace DataStructure
