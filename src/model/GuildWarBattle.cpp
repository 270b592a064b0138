/*
 * Reads one battle record of 41 bytes.
 */
#include "model/GuildWarBattle.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void GuildWarBattle::Read(NetReader& reader) {
  mTime = reader.ReadI64();
  mSeason = reader.ReadI32();
  // Each array is read whole, both guilds before both players, rather than one side after the
  // other.
  WireRecord::ReadArray(reader, mGuild);
  WireRecord::ReadArray(reader, mPlayer);
  WireRecord::ReadArray(reader, mScore);
  mHidden = reader.ReadBool();
  mWinner = reader.ReadI32();
}

}  // namespace DataStructure
