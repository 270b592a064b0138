#pragma once
// StarStoneReinforceTable ("StarStoneReinforceData"): per star-stone quality 0 to 15
// the stones a reinforcement consumes and the faction boost a stone of that quality
// grants. Rows keep file order; a row's position is its quality (the first row is
// quality 0). Columns: level, consuming count, harmonic value (i32 each).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/Table.h"

class StarStoneReinforceTable : public Table {
 public:
  static constexpr int32_t kMaxQuality = 15;

  struct Data {
    int32_t mLevel = 0;
    int32_t mConsumingCount = 0;
    int32_t mHarmonicValue = 0;
  };

  std::string_view assetname() const override { return "StarStoneReinforceData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  // The row at list position quality for quality 0 to 15; null for any other quality
  // and for a quality the loaded rows do not reach.
  static std::shared_ptr<Data> Get(int32_t quality);
  static const std::vector<std::shared_ptr<Data>>& GetAll() { return mDataList; }

 private:
  static inline std::vector<std::shared_ptr<Data>> mDataList;
};
