#include "tables/OnlineRewardTable.h"

#include <algorithm>
#include <limits>

#include "tables/TableReader.h"

namespace {

// Minutes to seconds in 64 bits: times from outside text may leave the i32 range,
// and the wait then stops at its edge instead of wrapping.
int32_t WaitSeconds(int64_t minutes) {
  const int64_t seconds = minutes * 60;
  return static_cast<int32_t>(
      std::clamp<int64_t>(seconds, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::shared_ptr<OnlineRewardTable::Data> OnlineRewardTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKeyId = row.ReadInt32();
  data->mTime = row.ReadInt32();
  data->mKindId = row.ReadInt32();
  data->mSubId = row.ReadInt32();
  data->mCount = row.ReadInt32();
  data->mSpecial = row.ReadInt32();
  int64_t minutes = data->mTime;
  const int64_t previousId = static_cast<int64_t>(data->mKeyId) - 1;
  for (const auto& stored : storage()) {
    if (stored->mKeyId == previousId) {
      minutes -= stored->mTime;
      break;
    }
  }
  data->mTimeNeed = WaitSeconds(minutes);
  return data;
}

std::shared_ptr<MerchInfo> OnlineRewardTable::GetMerch(int32_t keyId) { return MerchInfo::OfColumns(Get(keyId).get()); }
