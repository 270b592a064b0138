#pragma once
// DailyLoginRewardTable ("DailyLoginRewardData"): the daily login cycles, each with a
// featured hero and one reward per day, as a list in text order. Hot-fix rows are
// dropped.
//
// Columns: cycle index (the events screen shows the cycle of the current calendar
// month, 1 to 12), hero kind, day count n, then per day a reward type and a
// merchandise triple (a count below 1 reads none).
//
// The login position the server keeps reads as cycle x 100 + the number of days
// claimed in that cycle; a position below 100 belongs to cycle 1.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class DailyLoginRewardTable : public ListTable<DailyLoginRewardTable> {
 public:
  enum class RewardType : int32_t {
    Normal = 0,
    Special = 1,  // shown with its own entry template
  };

  struct Data0 {
    RewardType mRewardType = RewardType::Normal;
    std::shared_ptr<MerchInfo> mReward;
  };

  struct Data {
    int32_t mIndex = 0;
    int32_t mCurPawn = 0;
    std::vector<std::shared_ptr<Data0>> mRewards;
  };

  static constexpr std::string_view kAsset = "DailyLoginRewardData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The first cycle with the index; null when none has it.
  static std::shared_ptr<Data> Get(int32_t index);
  // The cycle of the device's current calendar month (the events screen's cycle).
  static std::shared_ptr<Data> GetOfCurrentMonth();
  // The cycle to show for a login position: its own cycle while days remain or
  // today's claim is made, else the next cycle in list order (the last wraps to the
  // first); null for an empty table or a cycle without a row.
  static std::shared_ptr<Data> GetCurCycle(int32_t curCyclePos, bool hasReceived);
  // The reward of the most recently claimed day of the position's cycle; null when
  // there is no such cycle or no such day.
  static std::shared_ptr<Data0> GetCurDay(int32_t curCyclePos);
};
