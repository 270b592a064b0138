/*
 * Reads the costs of each hero level and serves them one field at a time.
 */
#include "tables/PawnUpgradeTable.h"

#include "tables/TableReader.h"

std::shared_ptr<PawnUpgradeTable::Data> PawnUpgradeTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mLevel = row.ReadInt32();
  data->mExp = row.ReadInt32();
  data->mSilver = row.ReadInt32();
  data->mBadge = row.ReadInt32();
  return data;
}

int32_t PawnUpgradeTable::GetExp(int32_t level) {
  const auto data = Get(level);
  // A result of 0 can mean either a missing level or a cost written as 0; use Get to tell them
  // apart.
  return data ? data->mExp : 0;
}

int32_t PawnUpgradeTable::GetSilver(int32_t level) {
  const auto data = Get(level);
  return data ? data->mSilver : 0;
}

int32_t PawnUpgradeTable::GetBadge(int32_t level) {
  const auto data = Get(level);
  return data ? data->mBadge : 0;
}
