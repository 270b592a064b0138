#pragma once
// PawnLimitBreakTable ("PawnLimitBreakData"): the ten limit-break steps, each with the
// allocation points it grants and its silver and badge prices, keyed by step.
// Loading writes only the slots its lines name; the others keep what they held
// (empty at the first load). A step outside 1 to 10 fails the load.
// Columns: step (i32), points (i16), silver (i32), 3 badge prices (i32).

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"

class PawnLimitBreakTable : public SlotTable<PawnLimitBreakTable, int32_t, 1, 10> {
 public:
  static constexpr int32_t kSteps = kLastSlot;

  struct Data {
    int32_t mStep = 0;
    int16_t mPoints = 0;
    int32_t mMoneyPrice = 0;
    std::array<int32_t, 3> mBadgePrice{};
  };

  static constexpr std::string_view kAsset = "PawnLimitBreakData";
  static constexpr auto kKey = &Data::mStep;
  // A step outside the slots fails the load; steps without a line keep their earlier rows.
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // Get(lb): the row of step lb (1 to 10); null for an empty slot or any other lb.
  // The points of steps 1 to min(lb, 10), empty slots counting 0; 0 below 1. The sum
  // is 16-bit and saturates at the ends of that range instead of wrapping.
  static int16_t GetTotalPoints(int32_t lb);
};
