#include "tables/ArenaRewardBand.h"

#include "tables/TableReader.h"

std::shared_ptr<ArenaRewardBand> ArenaRewardBand::Read(TableReader& row) {
  auto band = std::make_shared<ArenaRewardBand>();
  band->mMaxStandingInclusive = row.ReadInt32();
  for (auto& reward : band->mRewards) reward = MerchInfo::Read(row);
  return band;
}

std::shared_ptr<ArenaRewardBand> ArenaRewardBand::FindByStanding(const Rows& rows, int32_t standing) {
  if (standing < 1) return nullptr;
  for (const auto& band : rows) {
    // The open band takes everything behind the bands before it; the walk reaches it
    // only for such standings.
    if (band->IsOpen() || standing <= band->mMaxStandingInclusive) return band;
  }
  return nullptr;
}
