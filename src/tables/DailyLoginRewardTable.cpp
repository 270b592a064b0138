/*
 * Reads the login cycles and picks the cycle or day that a login position stands for. Both
 * position lookups split the one number the same way, into a cycle and a count of claimed days.
 */
#include "tables/DailyLoginRewardTable.h"

#include "platform/Clock.h"
#include "tables/TableReader.h"

std::shared_ptr<DailyLoginRewardTable::Data> DailyLoginRewardTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mIndex = row.ReadInt32();
  data->mCurPawn = row.ReadInt32();
  data->mRewards = row.ReadGroup<std::shared_ptr<Data0>>({}, [](TableReader& r) {
    auto day = std::make_shared<Data0>();
    day->mRewardType = r.ReadEnum<RewardType>();
    day->mReward = MerchInfo::Read(r);
    return day;
  });
  return data;
}

std::shared_ptr<DailyLoginRewardTable::Data> DailyLoginRewardTable::Get(int32_t index) {
  return First(&Data::mIndex, index);
}

std::shared_ptr<DailyLoginRewardTable::Data> DailyLoginRewardTable::GetOfCurrentMonth() {
  return Get(Clock::LocalNow().Month());
}

std::shared_ptr<DailyLoginRewardTable::Data> DailyLoginRewardTable::GetCurCycle(int32_t curCyclePos, bool hasReceived) {
  if (storage().empty()) return nullptr;
  // Position 305 gives cycle 3 with 5 days claimed; 45 gives cycle 1 with 45.
  const int32_t cycle = curCyclePos >= 100 ? curCyclePos / 100 : 1;
  const int32_t day = curCyclePos % 100;
  for (size_t i = 0; i < storage().size(); ++i) {
    const auto& data = storage()[i];
    if (data->mIndex != cycle) continue;
    // With 30 rewards, position 329 stays in cycle 3, while 330 stays only if today's claim is
    // made.
    if (day < static_cast<int32_t>(data->mRewards.size()) || hasReceived) return data;
    // Every day of the cycle is claimed and today's claim is not made: the next one.
    return storage()[(i + 1) % storage().size()];
  }
  return nullptr;
}

std::shared_ptr<DailyLoginRewardTable::Data0> DailyLoginRewardTable::GetCurDay(int32_t curCyclePos) {
  // Passing true keeps a fully claimed cycle; otherwise its last day would be looked up in the
  // next one.
  const auto cycle = GetCurCycle(curCyclePos, true);
  const int32_t day = curCyclePos % 100;
  if (!cycle || day < 1 || day > static_cast<int32_t>(cycle->mRewards.size())) return nullptr;
  return cycle->mRewards[static_cast<size_t>(day - 1)];
}
