/*
 * Reads the 16 bytes of a score record: guild, score, then time.
 */
#include "model/GuildWarScoreRecord.h"

#include "net/NetReader.h"

namespace DataStructure {

void GuildWarScoreRecord::Read(NetReader& reader) {
  mGuild = reader.ReadI32();
  mScore = reader.ReadI32();
  mTime = reader.ReadI64();
}

}  // namespace DataStructure
