#pragma once
// ChapterRewardTable ("ChapterRewardData"): the six rewards of a whole campaign catalog
// (one map page). Columns: catalog, six merchandise groups (type, data0, data1), empty
// ones kept. A row is stored under catalog x 3 + 1, so only difficulty 1 finds one; a
// catalog given twice is an error that ends loading.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TableRows.h"

class ChapterRewardTable : public KeyedTable<ChapterRewardTable, int32_t> {
 public:
  static constexpr size_t kRewardCount = 6;

  struct Data {
    int32_t mCatalog = 0;
    std::array<std::array<std::shared_ptr<MerchInfo>, kRewardCount>, 1> mRewards;
  };

  static constexpr std::string_view kAsset = "ChapterRewardData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static std::shared_ptr<Data> Get(int32_t catalog, int16_t difficulty) {
    return storage().Get(Hash(catalog, difficulty));
  }

 private:
  friend TableBase<ChapterRewardTable>;
  // Rows are keyed by catalog and difficulty; the text holds difficulty 1.
  static int32_t KeyOf(const Data& data) { return Hash(data.mCatalog, 1); }
  // Wraps rather than overflows for catalogs no table holds.
  static int32_t Hash(int32_t catalog, int32_t difficulty) {
    return static_cast<int32_t>(static_cast<uint32_t>(catalog) * 3u + static_cast<uint32_t>(difficulty));
  }
};
