#pragma once
// ChapterClearRewardTable ("ChapterClearRewardData"): six rewards per chapter.
// Columns: chapter id, six merchandise groups (type, data0, data1), empty ones kept. A
// chapter given twice is an error that ends loading.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/MerchInfo.h"
#include "tables/Table.h"
#include "tables/TableRows.h"

class ChapterClearRewardTable : public Table {
 public:
  static constexpr size_t kRewardCount = 6;

  struct Data {
    int32_t mKind = 0;
    std::array<std::shared_ptr<MerchInfo>, kRewardCount> mRewards;
  };

  using Map = TableRows<int32_t, Data>;

  std::string_view assetname() const override { return "ChapterClearRewardData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static std::shared_ptr<Data> Get(int32_t kind) { return mDataList.Get(kind); }
  static const Map& GetAll() { return mDataList; }
  static void Clear() { mDataList.Clear(); }

 private:
  static inline Map mDataList;
};
