/*
 * Parses reward rows and files each accepted one under its passport type as well as its kind.
 * ReadRow turns away a kind already stored, and both indexes share the same row objects.
 */
#include "tables/RealmPassportTable.h"

#include "platform/Log.h"
#include "tables/TableReader.h"

std::shared_ptr<RealmPassportTable::Data> RealmPassportTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mPassportType = row.ReadEnum<RealmPassportType>();
  data->mRequirement = row.ReadInt32();
  data->mReward = MerchInfo::Read(row);
  if (storage().Contains(data->mKind)) {
    Log::Error("A realmpassport data has a duplicated kind: {0} please check it.", data->mKind);
    return nullptr;
  }
  return data;
}

void RealmPassportTable::Added(const std::shared_ptr<Data>& data) { mPassports[data->mPassportType].push_back(data); }

RealmPassportTable::Track RealmPassportTable::GetDataByPassport(RealmPassportType passportType) {
  const auto it = mPassports.find(passportType);
  // The returned list is a copy, but its pointers lead to the table's own rows.
  return it == mPassports.end() ? Track{} : it->second;
}
