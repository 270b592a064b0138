#include "tables/ClassTable.h"

#include "tables/TableReader.h"

void ClassTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mKind = row.ReadInt32();
    data->mNameID = row.ReadString();
    data->mAggroRate = row.ReadFloat();
    data->mApplicableWeaponType = row.ReadInt32();
    mDataList.AddUnique(data->mKind, data);
  });
}
