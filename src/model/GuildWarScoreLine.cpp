/*
 * Reads a score line of 16 bytes: guild, score, then time.
 */
#include "model/GuildWarScoreLine.h"

#include "net/NetReader.h"

namespace DataStructure {

void GuildWarScoreLine::Read(NetReader& reader) {
  mGuild = reader.ReadI32();
  mScore = reader.ReadI32();
  mTime = reader.ReadI64();
}

}  // namespace DataStructure
