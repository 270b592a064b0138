#pragma once
// MazeShopTable ("MazeShopData"): the goods of the Maze event shops; the server names
// goods by their row id. A list in text order; a repeated key stays in the list and
// lookups find the first row.
//
// Columns: item id, shop, group within the shop (kept, read by nothing), price,
// discount in percent (a badge shows for 1 to 99) (i32); the goods triple; weight
// (i32, kept, read by nothing).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class MazeShopTable : public ListTable<MazeShopTable> {
 public:
  struct Data {
    int32_t mKeyId = 0;
    int32_t mShopId = 0;
    int32_t mGroupId = 0;
    int32_t mPrice = 0;
    int32_t mDiscount = 0;
    std::shared_ptr<MerchInfo> mMerch;
    int32_t mWeight = 0;
  };

  static constexpr std::string_view kAsset = "MazeShopData";
  static constexpr auto kLookupKey = &Data::mKeyId;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
};
