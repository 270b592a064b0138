#pragma once
// ChapterClearRewardTable ("ChapterClearRewardData"): six rewards per chapter.
// Columns: chapter id, six merchandise groups (type, data0, data1), empty ones kept. A
// chapter given twice is an error that ends loading.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TableRows.h"

class ChapterClearRewardTable : public KeyedTable<ChapterClearRewardTable, int32_t> {
 public:
  static constexpr size_t kRewardCount = 6;

  struct Data {
    int32_t mKind = 0;
    std::array<std::shared_ptr<MerchInfo>, kRewardCount> mRewards;
  };

  static constexpr std::string_view kAsset = "ChapterClearRewardData";
  static constexpr auto kKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
};
