#include "model/BountyTaskData.h"

#include <memory>

#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "tables/BountyTaskTable.h"

namespace DataStructure {

void BountyTaskData::Read(NetReader& reader) {
  mPlayer = reader.ReadI32();
  mIndex = reader.ReadI32();
  mTaskId = reader.ReadI32();
  mRefDays = reader.ReadI32();
  mState = static_cast<State>(reader.ReadI32());
  mIsOpen = reader.ReadI32();
  mStartTime = reader.ReadI64();
  mPawn1 = reader.ReadI32();
  mPawn2 = reader.ReadI32();
  mPawn3 = reader.ReadI32();
}

void BountyTaskData::Clear() { *this = BountyTaskData(); }

bool BountyTaskData::IsActived() const { return mIsOpen != 0 && mState != State::Received; }

bool BountyTaskData::IsCanDispatch() const { return mIsOpen != 0 && mState == State::Normal; }

bool BountyTaskData::IsCanReceived() const {
  if (mIsOpen == 0 || mState != State::Accepted) return false;
  const std::shared_ptr<BountyTaskTable::Data> row = BountyTaskTable::Get(mTaskId);
  if (!row) return false;
  // The duration is worked out in 32 bits, as the server's rule has it; it wraps
  // (without undefined behaviour) for an hours value too large for it.
  const auto duration = static_cast<int32_t>(static_cast<uint32_t>(row->mHours) * 3600u);
  return ServerReplication::serverTime() - mStartTime >= duration;
}

std::vector<int32_t> BountyTaskData::GetPawnList() const {
  std::vector<int32_t> pawns;
  for (const int32_t id : {mPawn1, mPawn2, mPawn3}) {
    if (id != 0) pawns.push_back(id);
  }
  return pawns;
}

}  // namespace DataStructure
