#pragma once
// GemUpgradeTable ("GemUpgradeData"): the money and dust cost of each gem level, levels
// 1 to 20, and the running money total from level 1 (dust does not accumulate).
// Columns: level (1 to 20), money, dust (i32 each).

#include <array>
#include <cstdint>
#include <string_view>

#include "tables/Table.h"

class GemUpgradeTable : public Table {
 public:
  static constexpr int32_t kMaxLevel = 20;

  struct Data {
    int32_t mMoneyPrice = 0;
    int32_t mDustPrice = 0;
  };

  std::string_view assetname() const override { return "GemUpgradeData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  // The cost of upgrading from level for levels 1 to 19; both 0 for any other level.
  static void Get(int32_t level, int32_t& moneyPrice, int32_t& dustPrice);
  // The money from level 1 to level for levels 1 to 20 (0 for level 1); 0 else.
  static int32_t GetAccumulation(int32_t level);

  static void Clear();

 private:
  static std::array<Data, kMaxLevel> mDataList;             // [l - 1]: level l to l + 1
  static inline std::array<int32_t, kMaxLevel> mAccumulationList{};  // [l - 1]: level 1 to l
};
