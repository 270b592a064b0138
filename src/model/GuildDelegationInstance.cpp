/*
 * Reads a delegation record in wire order, ending with the heroes sent.
 */
#include "model/GuildDelegationInstance.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void GuildDelegationInstance::Read(NetReader& reader) {
  mIndex = reader.ReadI32();
  mTeam = reader.ReadI32();
  mStartTime = reader.ReadI64();
  mAccelerated = reader.ReadI16();
  // No count precedes the ids: the array's four elements set the length, 16 of the 34 bytes.
  WireRecord::ReadArray(reader, mPawns);
}

}  // namespace DataStructure
