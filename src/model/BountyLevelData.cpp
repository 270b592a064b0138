#include "model/BountyLevelData.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void BountyLevelData::Read(NetReader& reader) {
  mPlayer = reader.ReadI32();
  mLevel = reader.ReadI32();
  mRefreshDays = reader.ReadI32();
  mRefreshTimes = reader.ReadI32();
  WireRecord::ReadArray(reader, mFinishedTimes);
}

int32_t BountyLevelData::GetFinishCount(int32_t level) const {
  // A level below 1 would start before the first entry: it counts from the first.
  const std::size_t first = level < 1 ? 0 : static_cast<std::size_t>(level - 1);
  int32_t sum = 0;
  for (std::size_t i = first; i < mFinishedTimes.size(); ++i) sum += mFinishedTimes[i];
  return sum;
}

void BountyLevelData::Clear() { *this = BountyLevelData(); }

}  // namespace DataStructure
