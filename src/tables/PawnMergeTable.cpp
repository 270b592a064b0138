/*
 * Reads merge rows and files each one, through Added, under its hero kind in mDataList; the
 * lookups then scan the list of that one hero.
 */
#include "tables/PawnMergeTable.h"

#include <algorithm>

#include "tables/TableReader.h"

std::shared_ptr<PawnMergeTable::Data> PawnMergeTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mPawn = row.ReadInt32();
  data->mRarity = row.ReadInt32();
  data->mMoneyPrice = row.ReadInt32();
  data->mBadgePrice = row.ReadFixed<int32_t, 3>(&TableReader::ReadInt32);
  data->mDesc = row.ReadString();
  data->mFoddersNum = row.ReadInt32();
  // A count of 5 reads two filters and a negative count reads none, while mFoddersNum keeps the
  // number as written.
  const int32_t slots = std::clamp(data->mFoddersNum, 0, kFilterSlots);
  for (int32_t i = 0; i < slots; ++i) {
    auto filter = std::make_shared<PawnFilter>();
    filter->mPawn = row.ReadInt32();
    filter->mRarity = row.ReadInt32();
    filter->mClasses = row.ReadInt32();
    filter->mFaction = row.ReadInt32();
    data->mFoddersFilters[static_cast<std::size_t>(i)] = std::move(filter);
  }
  return data;
}

void PawnMergeTable::Added(const std::shared_ptr<Data>& row) {
  std::shared_ptr<Rows> rows = mDataList.Get(row->mPawn);
  if (!rows) {
    // The hero's first row creates the list. It is shared by pointer, so the push_back below also
    // reaches the stored list.
    rows = std::make_shared<Rows>();
    mDataList.AddUnique(row->mPawn, rows);
  }
  rows->push_back(row);
}

std::shared_ptr<PawnMergeTable::Data> PawnMergeTable::Get(int32_t pawn, int32_t rarity) {
  const auto rows = mDataList.Get(pawn);
  if (!rows) return nullptr;
  for (const auto& data : *rows) {
    if (data->mRarity == rarity) return data;
  }
  return nullptr;
}

int32_t PawnMergeTable::GetMaxRarity(int32_t pawn) {
  int32_t max = 1;
  if (const auto rows = mDataList.Get(pawn)) {
    // These are the rarities merged from: a hero with rows 1 to 4 gives 4, although its last merge
    // leads to 5.
    for (const auto& data : *rows) max = std::max(max, data->mRarity);
  }
  return max;
}
