/*
 * Reads a member record of 36 bytes, with the position sent as a 16-bit number.
 */
#include "model/GuildMember.h"

#include "net/NetReader.h"

namespace DataStructure {

void GuildMember::Read(NetReader& reader) {
  mGuild = reader.ReadI32();
  mServerID = reader.ReadI32();
  mID = reader.ReadI32();
  // The cast checks nothing, so a number without an enumerator is kept as it came.
  mPosition = static_cast<GuildPosition>(reader.ReadI16());
  mBattleStatus = reader.ReadI16();
  mLastCheckinDay = reader.ReadI32();
  mLastLoginTime = reader.ReadI64();
  mLastLogoutTime = reader.ReadI64();
}

}  // namespace DataStructure
