#pragma once
// PawnMergeTable ("PawnMergeData"): merging a hero into the next rarity, one row per
// hero kind and current rarity: the silver and badge prices and the number of fodder
// heroes consumed. Rows are grouped per hero kind in text order.
// Columns: pawn, rarity, money, 3 badge prices (i32), description key (text as
// written), fodder count (i32), then 4 filter columns (pawn, rarity, classes, faction;
// i32 each) for each of min(fodder count, 2) slots; a slot not read stays empty.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/PawnFilter.h"
#include "tables/TableRows.h"

class PawnMergeTable : public ListTable<PawnMergeTable> {
 public:
  static constexpr int32_t kFilterSlots = 2;
  static constexpr int32_t kFilterColumns = 4;

  struct Data {
    int32_t mPawn = 0;
    int32_t mRarity = 0;
    int32_t mMoneyPrice = 0;
    std::array<int32_t, 3> mBadgePrice{};
    std::string mDesc;
    int32_t mFoddersNum = 0;  // as written, even above the two filter slots
    std::array<std::shared_ptr<PawnFilter>, kFilterSlots> mFoddersFilters{};
  };
  using Rows = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "PawnMergeData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The first of the hero's rows for this rarity; null when there is none.
  static std::shared_ptr<Data> Get(int32_t pawn, int32_t rarity);
  // The hero's rows in text order; null when the hero has none.
  static std::shared_ptr<Rows> Get(int32_t pawn) { return mDataList.Get(pawn); }
  static const TableRows<int32_t, Rows>& GetAll() { return mDataList; }
  static bool CanBeMerged(int32_t pawn) { return mDataList.Contains(pawn); }
  // The highest rarity among the hero's rows, at least 1; 1 when it has none.
  static int32_t GetMaxRarity(int32_t pawn);

  static void Clear() {
    ListTable::Clear();
    mDataList.Clear();
  }

 private:
  friend class TableBase<PawnMergeTable>;
  static void Added(const std::shared_ptr<Data>& row);

  static inline TableRows<int32_t, Rows> mDataList;
};
