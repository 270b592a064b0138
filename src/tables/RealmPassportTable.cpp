#include "tables/RealmPassportTable.h"

#include "platform/Log.h"
#include "tables/TableReader.h"

void RealmPassportTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mKind = row.ReadInt32();
    data->mPassportType = row.ReadEnum<RealmPassportType>();
    data->mRequirement = row.ReadInt32();
    data->mReward = MerchInfo::Read(row);
    if (mDataList.Contains(data->mKind)) {
      Log::Error("A realmpassport data has a duplicated kind: {0} please check it.", data->mKind);
      return;
    }
    mDataList.AddUnique(data->mKind, data);
    mPassports[data->mPassportType].push_back(data);
  });
}

RealmPassportTable::Track RealmPassportTable::GetDataByPassport(RealmPassportType passportType) {
  const auto it = mPassports.find(passportType);
  return it == mPassports.end() ? Track{} : it->second;
}
