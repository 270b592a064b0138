#pragma once
// GearRandomAbilityGroupTable ("GearRandomAbilityGroupData"): the random abilities a
// gear's ability group can roll, with their weights and quality window. Only the
// gear designer tool creates and loads it; it is not in the registration order.
// Rows are appended to their group's list in text order; hot-fix rows are appended
// too and never replace a row.

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class GearRandomAbilityGroupTable : public ListTable<GearRandomAbilityGroupTable> {
 public:
  struct Data {
    int32_t mGroup = 0;
    int32_t mAbilityKind = 0;
    int32_t mWeight = 0;
    int32_t mExclusionSet = 0;
    int16_t mMinQuality = 0;
    int16_t mMaxQuality = 0;
    bool operator==(const Data&) const = default;
  };

  using Map = tsl::ordered_map<int32_t, std::vector<Data>>;

  static constexpr std::string_view kAsset = "GearRandomAbilityGroupData";
  static constexpr bool kHotfix = true;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The ability kinds of the group's rows whose quality window holds quality
  // (bounds included), in list order; empty for a group without rows.
  static std::vector<int32_t> GetPossibleAbilities(int32_t groupId, int16_t quality);
  // A copy of the group's rows; none when the group has no rows.
  static std::optional<std::vector<Data>> GetGroup(int32_t groupId);
  static void Clear() {
    ListTable::Clear();
    mDataList.clear();
  }

 private:
  friend class TableBase<GearRandomAbilityGroupTable>;
  static void Added(const std::shared_ptr<Data>& row) { mDataList[row->mGroup].push_back(*row); }

  static inline Map mDataList;
};
