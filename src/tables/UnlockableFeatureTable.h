#pragma once
// UnlockableFeatureTable ("UnlockableFeatureData"): when each feature opens. Columns:
// feature (i16), parameter (which instance, 0 for the feature as a whole), condition
// (i16), requirement (the level, chapter id or claim count). A list in file order.

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/UnlockableFeature.h"

class UnlockableFeatureTable : public ListTable<UnlockableFeatureTable> {
 public:
  static constexpr int32_t InvalidRequirement = std::numeric_limits<int32_t>::max();

  struct Data {
    UnlockableFeature mFeature = UnlockableFeature::Nothing;
    int32_t mParameter = 0;
    UnlockCondition mCondition = UnlockCondition::AccountLevel;
    int32_t mRequirement = 0;
  };

  using List = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "UnlockableFeatureData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The first row with both values; none means the feature is open.
  static std::shared_ptr<Data> Get(UnlockableFeature feature, int32_t parameter);
  // The rows opening exactly at an account level, without Ranging rows of parameter 1+.
  static List GetFeatureListByLevel(int16_t level);
  // The row of the parameter and condition whose requirement lies next ahead: above
  // the requirement for a chapter, within (requirement, requirement + offset] for a
  // level; the lowest requirement wins, the earlier row on a tie.
  static std::shared_ptr<Data> GetNextFeature(int32_t parameter, UnlockCondition condition, int32_t requirement,
                                              int32_t offset);
};
