/*
 * Reads six bytes of player data, then exactly four hero briefs, with no count before them.
 */
#include "model/ArenaDefenseTeamBrief.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void ArenaDefenseTeamBrief::Read(NetReader& reader) {
  mPlayerID = reader.ReadI32();
  mIsOpenArena = reader.ReadI16();
  WireRecord::ReadRecords(reader, mTeam);
}

}  // namespace DataStructure
