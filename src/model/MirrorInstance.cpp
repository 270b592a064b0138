/*
 * Reads a rival's identity in wire order, three 32-bit values and then three 16-bit ones, 18
 * bytes.
 */
#include "model/MirrorInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void MirrorInstance::Read(NetReader& reader) {
  mServerID = reader.ReadI32();
  mPlayerID = reader.ReadI32();
  mSeason = reader.ReadI32();
  mTier = reader.ReadI16();
  mSubtier = reader.ReadI16();
  mIsOpenArena = reader.ReadI16();
}

}  // namespace DataStructure
