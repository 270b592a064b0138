/*
 * Reads recharge tiers and serves them from a map grouped by period, which holds the same shared
 * rows as the base list.
 */
#include "tables/CumulativeRechargeBundleTable.h"

#include "tables/TableReader.h"

std::shared_ptr<CumulativeRechargeBundleTable::Data> CumulativeRechargeBundleTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mID = row.ReadInt32();
  data->mKind = row.ReadEnum<CumulativeRechargeType>();
  data->mAmount = row.ReadInt32();
  data->mRewardInfos = row.ReadGroup<std::shared_ptr<MerchInfo>>({}, &MerchInfo::Read);
  return data;
}

void CumulativeRechargeBundleTable::Clear() {
  // Must run before the base clear, while the rows can still be walked.
  for (const auto& data : storage()) data->Clear();
  ListTable::Clear();
  // Without this the next load would append its tiers to the old ones.
  mDataList.clear();
}

const CumulativeRechargeBundleTable::Rows* CumulativeRechargeBundleTable::Get(CumulativeRechargeType kind) {
  const auto it = mDataList.find(kind);
  return it == mDataList.end() ? nullptr : &it->second;
}

std::shared_ptr<CumulativeRechargeBundleTable::Data> CumulativeRechargeBundleTable::Get(int32_t id) {
  for (const auto& [kind, rows] : mDataList) {
    for (const auto& data : rows) {
      if (data->mID == id) return data;
    }
  }
  return nullptr;
}
