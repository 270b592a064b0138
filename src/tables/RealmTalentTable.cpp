#include "tables/RealmTalentTable.h"

#include "tables/TableReader.h"

void RealmTalentTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    Data data;
    data.mLowerBound = row.ReadInt32();
    data.mUpperBound = row.ReadInt32();
    data.mTalentKind = row.ReadInt32();
    data.mTalentLevel = row.ReadInt32();
    data.mWeight = row.ReadInt32();
    mDataList.push_back(data);
  });
}

RealmTalentTable::Data RealmTalentTable::Get(int32_t kind) {
  for (const Data& data : mDataList) {
    if (data.mTalentKind == kind) return data;
  }
  return Data{};
}
