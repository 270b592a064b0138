#include "tables/ChapterRewardTable.h"

#include "tables/TableReader.h"

void ChapterRewardTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mCatalog = row.ReadInt32();
    for (auto& reward : data->mRewards[0]) reward = MerchInfo::Read(row);
    mDataList.AddUnique(Hash(data->mCatalog, 1), data);
  });
}
