#include "tables/XarenaTierTable.h"

#include "tables/TableReader.h"

std::shared_ptr<XarenaTierTable::Data> XarenaTierTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mTier = row.ReadInt32();
  data->mMaxRank = row.ReadInt32();
  data->mMinRank = row.ReadInt32();
  data->mHonorPerMinute = row.ReadInt32();
  // A count below 1 gives no rewards and is followed directly by the next column.
  data->mRewards = row.ReadGroup<std::shared_ptr<MerchInfo>>({}, &MerchInfo::Read);
  return data;
}

std::shared_ptr<XarenaTierTable::Data> XarenaTierTable::GetByRank(int32_t rank) {
  for (const auto& [tier, row] : storage()) {
    if (row->mMinRank <= rank && rank <= row->mMaxRank) return row;
  }
  return nullptr;
}
