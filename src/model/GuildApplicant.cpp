/*
 * Reads one guild application in wire order: two 4-byte ids, then an 8-byte time.
 */
#include "model/GuildApplicant.h"

#include "net/NetReader.h"

namespace DataStructure {

void GuildApplicant::Read(NetReader& reader) {
  mGuild = reader.ReadI32();
  mPlayer = reader.ReadI32();
  mTime = reader.ReadI64();
}

}  // namespace DataStructure
