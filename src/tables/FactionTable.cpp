/*
 * Keeps each faction row by id plus a reverse index from the beaten faction to its beater, so both
 * directions are answered by key.
 */
#include "tables/FactionTable.h"

#include "tables/TableReader.h"

std::shared_ptr<FactionTable::Data> FactionTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mID = row.ReadInt32();
  data->mNameKey = row.ReadString();
  data->mUnderdog = row.ReadInt32();
  data->mDamageRate = row.ReadFloat();
  return data;
}

// With a row of id 1 and underdog 2, the index holds 2 -> 1: GetUnderdog(1) gives row 2,
// GetAdvantage(2) gives row 1.
void FactionTable::Added(const std::shared_ptr<Data>& data) {
  mByUnderdog.AddUnique(data->mUnderdog, std::make_shared<int32_t>(data->mID));
}

std::shared_ptr<FactionTable::Data> FactionTable::GetUnderdog(int32_t id) {
  const std::shared_ptr<Data> data = storage().Get(id);
  return data ? storage().Get(data->mUnderdog) : nullptr;
}

std::shared_ptr<FactionTable::Data> FactionTable::GetAdvantage(int32_t id) {
  const std::shared_ptr<int32_t> faction = mByUnderdog.Get(id);
  return faction ? storage().Get(*faction) : nullptr;
}
