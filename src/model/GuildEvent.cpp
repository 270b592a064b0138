/*
 * Reads one event log line: guild, member, time and type, then three parameters of 4, 8 and 8
 * bytes.
 */
#include "model/GuildEvent.h"

#include "net/NetReader.h"

namespace DataStructure {

void GuildEvent::Read(NetReader& reader) {
  mGuild = reader.ReadI32();
  mMember = reader.ReadI32();
  mTime = reader.ReadI64();
  mType = reader.ReadI16();
  mParam0 = reader.ReadI32();
  mParam1 = reader.ReadI64();
  mParam2 = reader.ReadI64();
}

}  // namespace DataStructure
