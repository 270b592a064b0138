/*
 * Reads the reward being timed and derives its countdown from the reward's table row and the
 * server clock.
 */
#include "model/OnlineRewardData.h"

#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "tables/OnlineRewardTable.h"

namespace DataStructure {

void OnlineRewardData::Read(NetReader& reader) {
  mPlayer = reader.ReadI32();
  mRewardId = reader.ReadI32();
  mReceived = reader.ReadI32();
  mStartTime = reader.ReadI64();
  mIsInit = true;
}

int64_t OnlineRewardData::GetRemainTime() const {
  const std::shared_ptr<OnlineRewardTable::Data> row = OnlineRewardTable::Get(mRewardId);
  if (row == nullptr) return kUnknownRewardWait;
  // With a start of 1000, a need of 300 and a server time of 1200 this gives 99; it reaches 0 at
  // 1299.
  const int64_t remain = mStartTime + row->mTimeNeed - ServerReplication::serverTime() - 1;
  return remain < 0 ? 0 : remain;
}

bool OnlineRewardData::IsFinished() const { return IsActived() && GetRemainTime() < 1; }

int32_t OnlineRewardData::GetLastRewardId() const {
  if (!mIsInit) return mRewardId;
  return mReceived == 0 ? mRewardId - 1 : mRewardId;
}

}  // namespace DataStructure
