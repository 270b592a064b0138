/*
 * Decodes one 26-byte ladder entry field by field; the 64-bit key starts at byte offset 14,
 * without alignment padding.
 */
#include "model/ArenaParticipant.h"

#include "net/NetReader.h"

namespace DataStructure {

void ArenaParticipant::Read(NetReader& reader) {
  mServerID = reader.ReadI32();
  mPlayerID = reader.ReadI32();
  mTier = reader.ReadI16();
  mPoints = reader.ReadI32();
  mOrderKey = reader.ReadI64();
  mStanding = reader.ReadI32();
}

}  // namespace DataStructure
