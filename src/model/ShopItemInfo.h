#pragma once
// ShopItemInfo: an item of the shop, with its listed prices and store product identifiers.

#include <cstddef>
#include <cstdint>
#include <string>

class NetReader;

namespace DataStructure {

class ShopItemInfo {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 414;

  void Read(NetReader& reader);

  // Sort comparison (negative, 0, positive): an absent item before a present one, then by
  // shop number, then by item kind, both ascending.
  static int Compare_Desc(const ShopItemInfo* left, const ShopItemInfo* right);

  int32_t mItemKind = 0;
  int16_t mShopNum = 0;    // shop number
  int16_t mPriceKind = 0;  // a ShopPriceInfo row
  double mCNY = 0;         // listed price in yuan
  double mUSD = 0;         // listed price in dollars
  std::string mProductId;
  std::string mProductId_CNY;
  std::string mProductId_AND;
  std::string mProductId_IOS;
  std::string mProductId_AND_Brasko;
  std::string mProductId_IOS_Brasko;
};

}  // namespace DataStructure
