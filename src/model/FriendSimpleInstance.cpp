/*
 * Reads the two 4-byte ids, the player's before the server's.
 */
#include "model/FriendSimpleInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void FriendSimpleInstance::Read(NetReader& reader) {
  mPlayer = reader.ReadI32();
  mServerID = reader.ReadI32();
}

}  // namespace DataStructure
