#pragma once
// GearFeedTable ("GearFeedData"): the experience a piece of gear gives when it is fed
// into another, by rarity (1 to 5) and quality (0 to 25). A later line for the same
// cell replaces the earlier; cells no line names stay empty.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/Defines.h"
#include "tables/Table.h"

class GearFeedTable : public Table {
 public:
  struct Data {
    int16_t mQuality = 0;
    int16_t mRarity = 0;
    int32_t mExperience = 0;
  };

  std::string_view assetname() const override { return "GearFeedData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  // The cell; null outside the grid or when no line filled it.
  static std::shared_ptr<Data> Get(int16_t rarity, int16_t quality);
  static void Clear();

 private:
  static constexpr size_t kRarities = static_cast<size_t>(Defines::MaxGearRarity);
  static constexpr size_t kQualities = static_cast<size_t>(Defines::MaxGearQuality) + 1;

  static inline std::array<std::array<std::shared_ptr<Data>, kQualities>, kRarities> mDataList;
};
