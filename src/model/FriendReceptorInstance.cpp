/*
 * Decodes a friend request in wire order: three 4-byte ids, then the 8-byte time, 20 bytes.
 */
#include "model/FriendReceptorInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void FriendReceptorInstance::Read(NetReader& reader) {
  mPlayer = reader.ReadI32();
  mServerID = reader.ReadI32();
  mReceptor = reader.ReadI32();
  mTimestamp = reader.ReadI64();
}

}  // namespace DataStructure
