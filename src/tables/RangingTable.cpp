#include "tables/RangingTable.h"

#include "platform/Log.h"
#include "tables/TableReader.h"

namespace {

// The displayed merchandise: a count below 1 is followed by nothing.
constexpr TableReader::GroupRule kMerchRule{.mFillerAfterZero = false, .mOneZeroWhenEmpty = false};

}  // namespace

void RangingTable::Clear() {
  storage().Clear();
  mDataList1.Clear();
}

std::shared_ptr<RangingTable::Data> RangingTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mChapter = row.ReadInt32();
  data->mReward = MerchInfo::Read(row);
  data->mDropID = row.ReadInt32();
  data->mCatalog = row.ReadInt32();
  data->mNameKey = row.ReadString();
  // The group reads the count column itself; a copy of the cursor keeps it as written.
  data->mMerchNumber = TableReader(row).ReadInt32();
  data->mDisplayMerches = row.ReadGroup<std::shared_ptr<MerchInfo>>(kMerchRule, &MerchInfo::Read);
  return data;
}

void RangingTable::Replacing(const Data& data) { Log::Warning("Hot-fixing data {0} for RangingData. ", data.mChapter); }

void RangingTable::Added(const std::shared_ptr<Data>& data) { mDataList1.AddOrUpdate(data->mCatalog, data); }
