#pragma once
// ArenaRewardBand: one row of the Arena's daily and end-of-season reward tables, which
// share their layout: the last standing (leaderboard position) of the band, inclusive
// (i32), then three reward triples (type 0: an empty slot).
//
// The rows form bands in text order: a band covers the standings from the previous
// band's maximum + 1 (1 for the first band) to its own maximum, and a maximum below 1
// marks the last, open band (every standing behind the previous maximum). So maxima
// 1, 3, 10, 0 cover standings 1; 2 to 3; 4 to 10; 11 onward.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Defines.h"
#include "tables/MerchInfo.h"

class TableReader;

class ArenaRewardBand {
 public:
  static constexpr size_t kRewardSlots = static_cast<size_t>(Defines::MaxArenaDailyRewards);
  using Rows = std::vector<std::shared_ptr<ArenaRewardBand>>;

  // Reads one row; a bad row throws.
  static std::shared_ptr<ArenaRewardBand> Read(TableReader& row);
  // The band that covers a standing (from 1); null for a standing below 1 and for one
  // behind the last band when no band is open.
  static std::shared_ptr<ArenaRewardBand> FindByStanding(const Rows& rows, int32_t standing);

  // The band's last standing; below 1 for the open band.
  bool IsOpen() const { return mMaxStandingInclusive < 1; }

  int32_t mMaxStandingInclusive = 0;
  std::array<std::shared_ptr<MerchInfo>, kRewardSlots> mRewards;
};
