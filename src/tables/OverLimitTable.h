#pragma once
// OverLimitTable ("OverLimitData"): the over-limit steps 1 to 5 of a hero, each
// raising its level cap, with its fodder heroes and merchandise costs. Per hero kind
// five slots, slot c - 1 holding step c; a later line for a hero and step replaces the
// earlier one; a step outside 1 to 5 fails the load.
// Columns: hero kind (i16), step, level-cap gain, fodder count n (i32), n filters of 3
// columns (pawn, rarity, faction; i32 each), cost count m (i32), m merchandise triples.
// A count of 0 or below reads no columns for its group (no filler). A filter's class is
// not in the text and stays 0.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/PawnFilter.h"
#include "tables/TableReader.h"
#include "tables/TableRows.h"

class OverLimitTable : public ListTable<OverLimitTable> {
 public:
  static constexpr int32_t kSteps = 5;
  static constexpr int32_t kFilterColumns = 3;
  static constexpr TableReader::GroupRule kGroupRule{.mFillerAfterZero = false, .mOneZeroWhenEmpty = false};

  struct Data {
    int32_t mPawnKind = 0;
    int32_t mOverLimitCount = 0;
    int32_t mAddLevelCap = 0;
    int32_t mFodderNumber = 0;
    std::vector<std::shared_ptr<PawnFilter>> mFilters;  // exactly mFodderNumber entries; empty below 1
    int32_t mMerchNumber = 0;
    std::vector<std::shared_ptr<MerchInfo>> mMerches;  // exactly mMerchNumber entries; empty below 1
  };
  using Steps = std::array<std::shared_ptr<Data>, kSteps>;

  static constexpr std::string_view kAsset = "OverLimitData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The hero's row of step overLimit (1 to 5); null for an empty slot, another step or
  // a hero without rows.
  static std::shared_ptr<Data> Get(int32_t pawnKind, int32_t overLimit);
  // The level-cap gains of steps 1 to min(overLimit, 5), empty slots counting 0; 0 when
  // the hero has no rows or overLimit is below 1. Saturates at the i32 ends.
  static int32_t GetTotalLevelCap(int32_t pawnKind, int32_t overLimit);
  static const TableRows<int32_t, Steps>& GetAll() { return mDataList; }

  static void Clear() {
    ListTable::Clear();
    mDataList.Clear();
  }

 private:
  friend class TableBase<OverLimitTable>;
  static void Added(const std::shared_ptr<Data>& row);

  static inline TableRows<int32_t, Steps> mDataList;
};
