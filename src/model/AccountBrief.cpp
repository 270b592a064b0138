/*
 * Decodes one 80-byte record in wire order: the 17-unit nickname fills 34 bytes, two per unit, and
 * the numbers 46, so resizing a read shifts what follows.
 */
#include "model/AccountBrief.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void AccountBrief::Read(NetReader& reader) {
  mServerID = reader.ReadI32();
  mPlayerID = reader.ReadI32();
  mNickname = WireRecord::ReadFixedText(reader, 17);
  mLevel = reader.ReadI16();
  mAvatar = reader.ReadI32();
  mArenaTier = reader.ReadI16();
  mMilestone = reader.ReadI16();
  mGuild = reader.ReadI32();
  mLastLoginTime = reader.ReadI64();
  mLastLogoutTime = reader.ReadI64();
  mVip = reader.ReadI32();
  mHideVip = reader.ReadI16();
  mSex = reader.ReadI16();
}

}  // namespace DataStructure
