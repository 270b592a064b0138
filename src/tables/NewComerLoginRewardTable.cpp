#include "tables/NewComerLoginRewardTable.h"

#include "tables/TableReader.h"

void NewComerLoginRewardTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mIndex = row.ReadInt32();
    data->mReward = MerchInfo::Read(row);
    mNewcomerRewardList.push_back(std::move(data));
  });
}
