#include "tables/ArenaBotTable.h"

#include "tables/TableReader.h"

void ArenaBotTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mKind = row.ReadInt32();
    data->mTier = row.ReadInt16();
    data->mNameKey = row.ReadString();
    data->mAccountLevel = row.ReadInt16();
    data->mAvatar = row.ReadInt32();
    mDataList.AddUnique(data->mKind, data);
  });
}
