#include "tables/DailyLoginRewardTable.h"

#include "platform/Clock.h"
#include "tables/TableReader.h"

void DailyLoginRewardTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mIndex = row.ReadInt32();
    data->mCurPawn = row.ReadInt32();
    data->mRewards = row.ReadGroup<std::shared_ptr<Data0>>({}, [](TableReader& r) {
      auto day = std::make_shared<Data0>();
      day->mRewardType = r.ReadEnum<RewardType>();
      day->mReward = MerchInfo::Read(r);
      return day;
    });
    mDataList.push_back(data);
  });
}

std::shared_ptr<DailyLoginRewardTable::Data> DailyLoginRewardTable::Get(int32_t index) {
  for (const auto& data : mDataList) {
    if (data->mIndex == index) return data;
  }
  return nullptr;
}

std::shared_ptr<DailyLoginRewardTable::Data> DailyLoginRewardTable::GetOfCurrentMonth() {
  return Get(Clock::LocalNow().Month());
}

std::shared_ptr<DailyLoginRewardTable::Data> DailyLoginRewardTable::GetCurCycle(int32_t curCyclePos,
                                                                                bool hasReceived) {
  if (mDataList.empty()) return nullptr;
  const int32_t cycle = curCyclePos >= 100 ? curCyclePos / 100 : 1;
  const int32_t day = curCyclePos % 100;
  for (size_t i = 0; i < mDataList.size(); ++i) {
    const auto& data = mDataList[i];
    if (data->mIndex != cycle) continue;
    if (day < static_cast<int32_t>(data->mRewards.size()) || hasReceived) return data;
    // Every day of the cycle is claimed and today's claim is not made: the next one.
    return mDataList[(i + 1) % mDataList.size()];
  }
  return nullptr;
}

std::shared_ptr<DailyLoginRewardTable::Data0> DailyLoginRewardTable::GetCurDay(int32_t curCyclePos) {
  const auto cycle = GetCurCycle(curCyclePos, true);
  const int32_t day = curCyclePos % 100;
  if (!cycle || day < 1 || day > static_cast<int32_t>(cycle->mRewards.size())) return nullptr;
  return cycle->mRewards[static_cast<size_t>(day - 1)];
}
