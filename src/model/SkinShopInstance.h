#pragma once
// SkinShopInstance: a skin on offer.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class SkinShopInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 32;

  void Read(NetReader& reader);

  int32_t mKind = 0;       // skin
  int32_t mPurchased = 0;  // non-zero when owned
  double mPriceCNY = 0;
  double mPriceUSD = 0;
  int32_t mStartPeriod = 0;  // first window of the offer
  int32_t mLimitPeriod = 0;  // last window of the offer
};

}  // namespace DataStructure
