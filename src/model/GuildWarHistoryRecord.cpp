/*
 * Reads a leaderboard line as guild, score and time, 16 bytes in all.
 */
#include "model/GuildWarHistoryRecord.h"

#include "net/NetReader.h"

namespace DataStructure {

void GuildWarHistoryRecord::Read(NetReader& reader) {
  mGuild = reader.ReadI32();
  mScore = reader.ReadI32();
  mTime = reader.ReadI64();
}

}  // namespace DataStructure
