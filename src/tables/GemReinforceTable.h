#pragma once
// GemReinforceTable ("GemReinforceData"): what raising a gem to each quality, 1 to 25,
// consumes and how likely it succeeds. A load overwrites only the qualities it has
// lines for: the others keep what an earlier load put there. Columns: quality (i16,
// 1 to 25), material count, money, success rate in ten-thousandths (i32 each).

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/Table.h"

class GemReinforceTable : public Table {
 public:
  static constexpr int32_t kMaxQuality = 25;
  // The scale of success rates: baseRate is a certain success.
  static constexpr int32_t baseRate = 10000;

  struct Data {
    int32_t mMaterialCount = 0;
    int32_t mMoneyPrice = 0;
    int32_t mSuccessRate = 0;
  };

  std::string_view assetname() const override { return "GemReinforceData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  // The row of a quality 1 to 25; null outside or when no load filled it.
  static std::shared_ptr<Data> Get(int16_t quality);
  // Forgets every row, as at process start (tests, tools); a load does not.
  static void Clear() { mDataList.fill(nullptr); }

 private:
  static inline std::array<std::shared_ptr<Data>, kMaxQuality> mDataList;
};
