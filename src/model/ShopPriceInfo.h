#pragma once
// ShopPriceInfo: a price row of the shop.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class ShopPriceInfo {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 82;

  void Read(NetReader& reader);

  int16_t mPriceKind = 0;
  double mCNY = 0;                  // listed price in yuan
  double mUSD = 0;                  // listed price in dollars
  std::array<double, 8> mPrices{};  // eight further listed prices
};

}  // namespace DataStructure
