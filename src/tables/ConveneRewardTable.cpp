#include "tables/ConveneRewardTable.h"

#include <fmt/format.h>

#include "tables/TableError.h"
#include "tables/TableReader.h"

void ConveneRewardTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mRewardID = row.ReadInt32();
    data->mAmount = row.ReadInt32();
    data->mPawnRarity = row.ReadInt32();
    const size_t countColumn = row.position();
    const int32_t count = TableReader(row).ReadInt32();
    if (count < 0) {
      throw TableError(fmt::format("line {0}, column {1}: reward count {2} is negative", row.line(), countColumn, count));
    }
    data->mRewards = row.ReadGroup<std::shared_ptr<MerchInfo>>({}, &MerchInfo::Read);
    mDataList.push_back(data);
  });
}

std::shared_ptr<ConveneRewardTable::Data> ConveneRewardTable::Get(int32_t rewardID) {
  for (const auto& data : mDataList) {
    if (data->mRewardID == rewardID) return data;
  }
  return nullptr;
}
