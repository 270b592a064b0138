#pragma once
// GemReinforceTable ("GemReinforceData"): what raising a gem to each quality, 1 to 25,
// consumes and how likely it succeeds. A load overwrites only the qualities it has
// lines for: the others keep what an earlier load put there. Columns: quality (i16,
// 1 to 25), material count, money, success rate in ten-thousandths (i32 each).

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"

class GemReinforceTable : public SlotTable<GemReinforceTable, int16_t, 1, 25> {
 public:
  static constexpr int32_t kMaxQuality = kLastSlot;
  // The scale of success rates: baseRate is a certain success.
  static constexpr int32_t baseRate = 10000;

  struct Data {
    int16_t mQuality = 0;
    int32_t mMaterialCount = 0;
    int32_t mMoneyPrice = 0;
    int32_t mSuccessRate = 0;
  };

  static constexpr std::string_view kAsset = "GemReinforceData";
  static constexpr auto kKey = &Data::mQuality;
  // A quality outside 1 to 25 fails the load; qualities without a line keep their earlier rows.
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // Get(quality): the row of a quality 1 to 25; null outside or when no load filled it.
  // Clear() forgets every row, as at process start (tests, tools); a load does not.
};
