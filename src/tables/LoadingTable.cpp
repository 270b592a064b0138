/*
 * Groups rows by type as they are stored, then picks one for a claim count: a login-days row if
 * one still lies ahead, otherwise a random normal row.
 */
#include "tables/LoadingTable.h"

#include "platform/Random.h"
#include "tables/TableReader.h"

std::shared_ptr<LoadingTable::Data> LoadingTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKeyId = row.ReadInt32();
  data->mBGId = row.ReadInt32();
  data->mPawnId = row.ReadInt32();
  data->mTipKey = row.ReadInt32();
  data->mType = row.ReadEnum<Type>();
  data->mCondition = row.ReadInt32();
  return data;
}

void LoadingTable::Added(const std::shared_ptr<Data>& data) { mDataMap[data->mType].push_back(data); }

std::shared_ptr<LoadingTable::Data> LoadingTable::GetRandomData(int32_t dailyLoginClaimCount) {
  if (const auto it = mDataMap.find(Type::LoginDays); it != mDataMap.end()) {
    for (const auto& data : it->second) {
      // Strictly greater: a condition of 3 matches counts up to 2 but not 3. The first match in
      // stored order wins, not the smallest condition.
      if (data->mCondition > dailyLoginClaimCount) return data;
    }
  }
  const auto it = mDataMap.find(Type::Normal);
  if (it == mDataMap.end() || it->second.empty()) return nullptr;
  const int count = static_cast<int>(it->second.size());
  // The index must stay within 0 to count - 1, so this relies on Range leaving out its upper
  // bound.
  return it->second[static_cast<size_t>(Random::Range(0, count))];
}
