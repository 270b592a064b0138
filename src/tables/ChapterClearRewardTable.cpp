#include "tables/ChapterClearRewardTable.h"

#include "tables/TableReader.h"

void ChapterClearRewardTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mKind = row.ReadInt32();
    for (auto& reward : data->mRewards) reward = MerchInfo::Read(row);
    mDataList.AddUnique(data->mKind, data);
  });
}
