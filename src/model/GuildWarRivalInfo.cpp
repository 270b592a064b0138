/*
 * Reads a rival's 9-byte info record, with the hidden flag last.
 */
#include "model/GuildWarRivalInfo.h"

#include "net/NetReader.h"

namespace DataStructure {

void GuildWarRivalInfo::Read(NetReader& reader) {
  mGuild = reader.ReadI32();
  mPlayer = reader.ReadI32();
  mHidden = reader.ReadBool();
}

}  // namespace DataStructure
