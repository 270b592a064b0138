/*
 * Decodes the player's state in wire order and resets part of it; after Clear the object can still
 * differ from a newly built one.
 */
#include "model/XarenaPlayerInfo.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void XarenaPlayerInfo::Read(NetReader& reader) {
  mUnlockFeature = reader.ReadI16();
  mRank = reader.ReadI32();
  mHonor = reader.ReadI32();
  mUndrawHonor = reader.ReadI32();
  mLastDrawTime = reader.ReadI64();
  mChallengeTimes = reader.ReadI16();
  mLastChallengeDay = reader.ReadI32();
  mTicketPurchaseTimes = reader.ReadI16();
  mLastTicketPurchaseDay = reader.ReadI32();
  mLastGetRewardSeason = reader.ReadI16();
  mSeason = reader.ReadI16();
  // The fields above take 38 bytes and these three arrays of three 32-bit words 36 more, giving
  // the 74 of kWireSize.
  WireRecord::ReadArray(reader, mAttTeamIndex);
  WireRecord::ReadArray(reader, mDefTeamIndex);
  WireRecord::ReadArray(reader, mDefBattlePower);
}

void XarenaPlayerInfo::Clear() {
  mRank = 0;
  mHonor = 0;
  mUndrawHonor = 0;
  mChallengeTimes = 0;
  mLastChallengeDay = 0;
  mTicketPurchaseTimes = 0;
  mLastTicketPurchaseDay = 0;
  mSeason = 0;
}

}  // namespace DataStructure
