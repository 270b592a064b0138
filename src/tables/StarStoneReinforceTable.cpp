#include "tables/StarStoneReinforceTable.h"

#include "tables/TableReader.h"

void StarStoneReinforceTable::Load(std::string_view text, bool ignoreMeta) {
  mDataList.clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mLevel = row.ReadInt32();
    data->mConsumingCount = row.ReadInt32();
    data->mHarmonicValue = row.ReadInt32();
    mDataList.push_back(std::move(data));
  });
}

std::shared_ptr<StarStoneReinforceTable::Data> StarStoneReinforceTable::Get(int32_t quality) {
  if (quality < 0 || quality > kMaxQuality) return nullptr;
  if (static_cast<size_t>(quality) >= mDataList.size()) return nullptr;
  return mDataList[static_cast<size_t>(quality)];
}
