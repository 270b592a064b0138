#pragma once
// PawnHandbookTable: the heroes of the handbook (asset "PawnHandbookData"), keyed by
// hero kind (unique keys) and listed in text order, the handbook order; rows with a
// kind below 1 are read but not stored. Columns: hero kind (i32), origin rarity (i16),
// story flag (on only when exactly 1), story key (text, as it stands), merchandise
// code "type_kind" (text), amount (i32), faction (i32). Code and amount give the story
// reward; a code without "_" gives an empty one.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/Faction.h"
#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TableRows.h"

class PawnHandbookTable : public KeyedTable<PawnHandbookTable, int32_t> {
 public:
  struct Data {
    int32_t mPawnKind = 0;
    int16_t mOriginRarity = 0;
    bool mHasDesc = false;
    std::string mDescLangId;
    std::shared_ptr<MerchInfo> mMerchInfo;
    Faction mFaction = Faction::All;
  };

  static constexpr std::string_view kAsset = "PawnHandbookData";
  static constexpr auto kKey = &Data::mPawnKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static const TableRows<int32_t, Data>& GetDataList() { return storage(); }
  static const std::vector<std::shared_ptr<Data>>& GetOrder() { return mOrder; }
  // The hero's origin rarity; 0 when absent.
  static int16_t GetOriginRarity(int32_t kind);
  // The neighbour in handbook order: offset -1 the previous (the last for the first),
  // 1 the next (the first for the last), any other offset the hero itself; null when
  // the hero is not listed.
  static std::shared_ptr<Data> GetNextPawnData(int32_t kind, int32_t offset);
  static void Clear() {
    storage().Clear();
    mOrder.clear();
  }

 private:
  friend TableBase<PawnHandbookTable>;
  static void Added(const std::shared_ptr<Data>& data);
  static inline std::vector<std::shared_ptr<Data>> mOrder;
};
