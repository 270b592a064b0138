#include "tables/AlertEventTable.h"

#include "tables/TableReader.h"

void AlertEventTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mKind = row.ReadInt32();
    data->mActived = row.ReadInt32();
    data->mType = row.ReadEnum<AlertEventType>();
    for (int i = 0; i < 3; ++i) row.ReadInt32();  // checked as numbers, not kept
    mDataList.AddUnique(data->mKind, data);
  });
}
