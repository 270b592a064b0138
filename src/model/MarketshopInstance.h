#pragma once
// MarketshopInstance: purchases of one market shop item.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class MarketshopInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 18;

  void Read(NetReader& reader);

  void Clear() { *this = MarketshopInstance(); }

  int16_t mShopType = 0;
  int32_t mItemKind = 0;
  int32_t mBuyCount = 0;
  int64_t mTimeStamp = 0;  // last purchase
};

}  // namespace DataStructure
