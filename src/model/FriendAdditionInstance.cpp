/*
 * Decodes the friend-point record in wire order: 4 + 4 + 2 + 2 + 8 + 8 bytes make the 28 of
 * kWireSize.
 */
#include "model/FriendAdditionInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void FriendAdditionInstance::Read(NetReader& reader) {
  mPlayer = reader.ReadI32();
  mFriendPoint = reader.ReadI32();
  mTodayTakeCount = reader.ReadI16();
  mTodayPushCount = reader.ReadI16();
  mLastTakeStamp = reader.ReadI64();
  mLastPushStamp = reader.ReadI64();
}

}  // namespace DataStructure
