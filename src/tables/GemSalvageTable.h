#pragma once
// GemSalvageTable ("GemSalvageData"): what salvaging a gem returns, by rarity 1 to 5.
// A load overwrites only the rarities it has lines for: the others keep what an
// earlier load put there. Columns: rarity (1 to 5), money, dust (i32 each).

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/Table.h"

class GemSalvageTable : public Table {
 public:
  static constexpr int32_t kMaxRarity = 5;

  struct Data {
    int32_t mMoneyGain = 0;
    int32_t mDustGain = 0;
  };

  std::string_view assetname() const override { return "GemSalvageData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  // The row of a rarity 1 to 5; null outside or when no load filled it.
  static std::shared_ptr<Data> Get(int32_t rarity);
  // Forgets every row, as at process start (tests, tools); a load does not.
  static void Clear() { mDataList.fill(nullptr); }

 private:
  static inline std::array<std::shared_ptr<Data>, kMaxRarity> mDataList;
};
