/*
 * Reads a server entry in wire order: two i32, four i16, the avatar as i32 and a name of 17 UTF-16
 * units.
 */
#include "model/SwitchServerInfo.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void SwitchServerInfo::Read(NetReader& reader) {
  mServerID = reader.ReadI32();
  mPlayerID = reader.ReadI32();
  mLevel = reader.ReadI16();
  mUserCount = reader.ReadI16();
  mServerState = reader.ReadI16();
  mIsNewest = reader.ReadI16();
  mAvatar = reader.ReadI32();
  mNickName = WireRecord::ReadFixedText(reader, 17);
}

}  // namespace DataStructure
