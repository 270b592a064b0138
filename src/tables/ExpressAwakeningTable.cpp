#include "tables/ExpressAwakeningTable.h"

#include "tables/TableReader.h"

void ExpressAwakeningTable::Load(std::string_view text, bool ignoreMeta) {
  mDataList.clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mGrade = row.ReadInt16();
    data->mAwakeningTier = row.ReadInt16();
    data->mPrice = row.ReadInt32();
    mDataList.push_back(std::move(data));
  });
}

int32_t ExpressAwakeningTable::GetPrice(int32_t grade, int32_t tier) {
  const auto first = static_cast<int16_t>(grade);
  const auto second = static_cast<int16_t>(tier);
  for (const auto& data : mDataList) {
    if (data->mGrade == first && data->mAwakeningTier == second) return data->mPrice;
  }
  return 0;
}
