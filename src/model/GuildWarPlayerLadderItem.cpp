/*
 * Reads a player ladder line of 8 bytes, player before score.
 */
#include "model/GuildWarPlayerLadderItem.h"

#include "net/NetReader.h"

namespace DataStructure {

void GuildWarPlayerLadderItem::Read(NetReader& reader) {
  mPlayer = reader.ReadI32();
  mScore = reader.ReadI32();
}

}  // namespace DataStructure
