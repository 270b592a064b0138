/*
 * Decodes one friend in wire order: two 4-byte ids, two 8-byte times and two 2-byte flags, 28
 * bytes.
 */
#include "model/FriendInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void FriendInstance::Read(NetReader& reader) {
  mServerID = reader.ReadI32();
  mFriendID = reader.ReadI32();
  mPushTimestamp = reader.ReadI64();
  mTakeTimestamp = reader.ReadI64();
  mIsPush = reader.ReadI16();
  mIsTake = reader.ReadI16();
}

}  // namespace DataStructure
