/*
 * Reads a registration record of 24 bytes; the defeat count comes just before the day it belongs
 * to.
 */
#include "model/GuildWarParticipantInfo.h"

#include "net/NetReader.h"

namespace DataStructure {

void GuildWarParticipantInfo::Read(NetReader& reader) {
  mGuild = reader.ReadI32();
  mPlayer = reader.ReadI32();
  mSeason = reader.ReadI32();
  mApprove = reader.ReadBool();
  mHidden = reader.ReadBool();
  mGainPoints = reader.ReadI32();
  mDefeatedTimesToday = reader.ReadI16();
  mLastDefeatedDay = reader.ReadI32();
}

}  // namespace DataStructure
