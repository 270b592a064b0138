/*
 * Reads a rival straight into its members: info, then four heroes, then 32 talents.
 */
#include "model/GuildWarRival.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void GuildWarRival::Read(NetReader& reader) {
  mInfo.Read(reader);
  WireRecord::ReadRecords(reader, mTeam);
  WireRecord::ReadRecords(reader, mTalents);
}

}  // namespace DataStructure
