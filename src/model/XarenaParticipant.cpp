/*
 * Decodes a participant in wire order; the order of the reads is the format, and the widths add up
 * as 3*4 + 3*2 + 3*4 + 4 + 3*8 = 58 bytes.
 */
#include "model/XarenaParticipant.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void XarenaParticipant::Read(NetReader& reader) {
  mServerID = reader.ReadI32();
  mID = reader.ReadI32();
  mRank = reader.ReadI32();
  WireRecord::ReadArray(reader, mDefenseTeams);
  WireRecord::ReadArray(reader, mBattlePower);
  mChallenger = reader.ReadI32();
  mReserveTime = reader.ReadI64();
  mLockedTime = reader.ReadI64();
  mRankedTime = reader.ReadI64();
}

}  // namespace DataStructure
