#pragma once
// TalentUpgradeTable ("TalentUpgradeData"): the cost factor of each talent level;
// raising a talent costs its unlock cost x (1 + factor of its current level).
// Levels 0 to 49 always exist (factor 0 unless a line names them); levels from 50 up
// exist only when a line names them. A later line for a level wins.
// Columns: level (i32), factor (f32).

#include <cstdint>
#include <string_view>

#include <tsl/ordered_map.h>

#include "tables/Table.h"

class TalentUpgradeTable : public Table {
 public:
  // Levels 0 up to this bound (exclusive) are set to factor 0 before the lines load.
  static constexpr int32_t kPresetLevels = 50;

  static constexpr std::string_view kAsset = "TalentUpgradeData";
  std::string_view assetname() const override { return kAsset; }
  void Load(std::string_view text, bool ignoreMeta) override;

  // The factor of the level; 0 when the level has no entry.
  static float Get(int32_t level);
  static const tsl::ordered_map<int32_t, float>& GetAll() { return mDataList; }

 private:
  static inline tsl::ordered_map<int32_t, float> mDataList;
};
