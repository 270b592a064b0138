#pragma once
// StarStoneReinforceTable ("StarStoneReinforceData"): per star-stone quality 0 to 15
// the stones a reinforcement consumes and the faction boost a stone of that quality
// grants. Rows keep file order; a row's position is its quality (the first row is
// quality 0). Columns: level, consuming count, harmonic value (i32 each).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class StarStoneReinforceTable : public ListTable<StarStoneReinforceTable> {
 public:
  static constexpr int32_t kMaxQuality = 15;

  struct Data {
    int32_t mLevel = 0;
    int32_t mConsumingCount = 0;
    int32_t mHarmonicValue = 0;
  };

  static constexpr std::string_view kAsset = "StarStoneReinforceData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The row at list position quality for quality 0 to 15; null for any other quality
  // and for a quality the loaded rows do not reach.
  static std::shared_ptr<Data> Get(int32_t quality);
};
