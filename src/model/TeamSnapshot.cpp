/*
 * Reads two i32, then four hero records in turn, each through its own Read.
 */
#include "model/TeamSnapshot.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void TeamSnapshot::Read(NetReader& reader) {
  mPlayerID = reader.ReadI32();
  mKind = reader.ReadI32();
  WireRecord::ReadRecords(reader, mPawns);
}

}  // namespace DataStructure
