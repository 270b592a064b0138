/*
 * Parses weighted talent ranges into a plain list and looks them up by talent kind with a linear
 * scan.
 */
#include "tables/RealmTalentTable.h"

#include "tables/TableReader.h"

std::shared_ptr<RealmTalentTable::Data> RealmTalentTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mLowerBound = row.ReadInt32();
  data->mUpperBound = row.ReadInt32();
  data->mTalentKind = row.ReadInt32();
  data->mTalentLevel = row.ReadInt32();
  data->mWeight = row.ReadInt32();
  return data;
}

RealmTalentTable::Data RealmTalentTable::Get(int32_t kind) {
  for (const auto& data : GetAll()) {
    // Returned by value, so a caller's changes never reach the table.
    if (data->mTalentKind == kind) return *data;
  }
  return Data{};
}
