/*
 * Reads encounter rows and resolves their leader slot. The column reading is split from ReadRow so
 * that it can fill a row its caller has allocated, including one of a derived type.
 */
#include "tables/RealmEncounterTable.h"

#include "tables/TableReader.h"

std::shared_ptr<RealmEncounterTable::Data> RealmEncounterTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  ReadEncounterColumns(row, *data);
  return data;
}

void RealmEncounterTable::ReadEncounterColumns(TableReader& row, Data& data) {
  data.mKind = row.ReadInt32();
  data.mCurrencyDropScale = row.ReadFloat();
  data.mCreditDropRateScale = row.ReadFloat();
  data.mType = row.ReadEnum<RealmEncounterType>();
  data.mLevelDiffMin = row.ReadInt16();
  data.mLevelDiffMax = row.ReadInt16();
  data.mGroup = row.ReadInt16();
  data.mWeight = row.ReadInt32();
  data.mLeaderIndex = row.ReadInt32();
  // Each of the four slots takes its three columns even when empty, which keeps the cursor
  // aligned.
  for (auto& enemy : data.mEnemyDesc) {
    enemy.mPawnKind = row.ReadInt32();
    enemy.mLevelExtra = row.ReadInt16();
    enemy.mModelScale = row.ReadFloat();
  }
}

const RealmEncounterTable::EnemyDesc* RealmEncounterTable::Data::leader() const {
  // The index is stored as read, so its range is checked here.
  if (mLeaderIndex < 0 || mLeaderIndex >= maxEnemyPerEncounter) return nullptr;
  return &mEnemyDesc[static_cast<size_t>(mLeaderIndex)];
}
