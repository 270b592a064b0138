#include "tables/SuitMapTable.h"

#include <fmt/format.h>

#include "tables/TableReader.h"

void SuitMapTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mGearKind = row.ReadInt32();
    data->mSuitKind = row.ReadInt32();
    if (mData.Contains(data->mGearKind)) {
      throw TableError(fmt::format("line {0}, column 0: duplicate key {1}", row.line(), data->mGearKind));
    }
    mData.AddUnique(data->mGearKind, data);
    mDataList.push_back(data);
  });
}

bool SuitMapTable::IsSuit(int32_t gearKind) {
  const auto row = Get(gearKind);
  return row && row->mSuitKind > 0;
}

void SuitMapTable::Clear() {
  mData.Clear();
  mDataList.clear();
}
