/*
 * Reads the season state in 32 bytes, ending with exactly four hero ids, empty slots included.
 */
#include "model/LegionParticipant.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void LegionParticipant::Read(NetReader& reader) {
  mPlayer = reader.ReadI32();
  mCoins = reader.ReadI32();
  mEndTime = reader.ReadI64();
  WireRecord::ReadArray(reader, mActivePawns);
}

}  // namespace DataStructure
