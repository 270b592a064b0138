/*
 * Keeps party levels in a list addressed by position, with the highest level label tracked beside
 * it. Added reports rows out of step but does not reject them, so Get checks both bounds.
 */
#include "tables/RealmLevelTable.h"

#include <algorithm>

#include "platform/Log.h"
#include "tables/TableReader.h"

std::shared_ptr<RealmLevelTable::Data> RealmLevelTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mLevel = row.ReadInt16();
  data->mRequireExperience = row.ReadInt32();
  data->mProvideExperience = row.ReadInt32();
  data->mCreditDropRate = row.ReadInt32();
  data->mMinLootValue = row.ReadInt32();
  data->mMaxLootValue = row.ReadInt32();
  data->mEnemyScale.ReadColumns(row);
  return data;
}

void RealmLevelTable::Added(const std::shared_ptr<Data>& data) {
  const int32_t level = data->mLevel;
  // The size already counts this row: the third row must carry level 3.
  if (level != static_cast<int32_t>(storage().size())) Log::Error("Realm Level Table Error.");
  mMaxLevel = std::max(mMaxLevel, level);
}

std::shared_ptr<RealmLevelTable::Data> RealmLevelTable::Get(int16_t level) {
  if (level <= 0 || level > mMaxLevel) return nullptr;
  // Lookups go by position; a row labelled above its position would otherwise send
  // the index past the list.
  const size_t index = static_cast<size_t>(level) - 1;
  // With rows labelled 1, 2 and 5, level 5 passes the first check but index 4 has no row.
  return index < storage().size() ? storage()[index] : nullptr;
}
