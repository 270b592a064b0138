/*
 * Reads one bond per line, column by column, and tells whether a rarity change reaches a new step
 * of a bond.
 */
#include "tables/PawnFetterTable.h"

#include "tables/TableReader.h"

bool PawnFetterTable::Data::IsNextRarity(int16_t presetRarity, int16_t checkRarity) const {
  if (presetRarity >= checkRarity) return false;
  for (const CondData& step : mCondData) {
    // The range is open below and closed above: with a step at 5, going from 4 to 5 counts, while
    // 5 to 6 does not because that step was already met.
    if (step.mNeedRarity > presetRarity && step.mNeedRarity <= checkRarity) return true;
  }
  return false;
}

std::shared_ptr<PawnFetterTable::Data> PawnFetterTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  for (size_t i = 0; i < kMembers; ++i) {
    data->mPawnKind[i] = row.ReadInt32();
    data->mPos[i].mX = row.ReadFloat();
    data->mPos[i].mY = row.ReadFloat();
  }
  for (CondData& step : data->mCondData) {
    step.mNeedRarity = row.ReadInt16();
    step.mNeedPawnCount = row.ReadInt16();
    step.mGearIndex = row.ReadInt32();
  }
  data->mNameKey = row.ReadInt32();
  data->mListBannerName = row.ReadString();
  data->mSetBannerName = row.ReadString();
  return data;
}
