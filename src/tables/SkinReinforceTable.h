#pragma once
// SkinReinforceTable ("SkinReinforceData"): the four reinforcement steps of each skin,
// to qualities 1 to 4. One line per step: skin kind, quality (i16, 1 to 4), material
// count, silver price, success rate (out of baseRate), parameter scale (f32). A later
// line for the same skin and quality replaces the step. A quality outside 1 to 4 fails
// the table; a skin left with a missing step loads with one logged error.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"

class SkinReinforceTable : public KeyedTable<SkinReinforceTable, int32_t> {
 public:
  static constexpr int32_t baseRate = 10000;
  static constexpr int32_t kQualityCount = 4;

  struct ReinforceData {
    int32_t mMaterialCount = 0;
    int32_t mMoneyPrice = 0;
    int32_t mSuccessRate = 0;  // out of baseRate
    float mScale = 0.0f;       // the parameter scale the skin reaches at that quality
  };

  struct Data {
    int32_t mSkinKind = 0;
    // The step to quality q at index q - 1; null until a line fills it.
    std::array<std::shared_ptr<ReinforceData>, kQualityCount> mQualityList;
  };

  static constexpr std::string_view kAsset = "SkinReinforceData";
  static constexpr auto kKey = &Data::mSkinKind;
  static void ReadLine(TableReader& row);

  // The step to a quality of 1 to 4; null when the skin has no row, the quality lies
  // outside 1 to 4 or no line filled the step.
  static std::shared_ptr<ReinforceData> Get(int32_t skinKind, int16_t quality);

 private:
  friend class TableBase<SkinReinforceTable>;
  static void Loaded();
};
