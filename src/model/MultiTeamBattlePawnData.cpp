#include "model/MultiTeamBattlePawnData.h"

#include "net/NetPacket.h"

namespace DataStructure {

void MultiTeamBattlePawnData::WriteStatsToNetPacket(NetPacket& packet) const {
  packet.Push(static_cast<int16_t>(mState.mAlive > 0 ? 1 : 0));
  packet.Push(mState.mFinalBlows);
  packet.Push(mState.mDeath);
  packet.Push(mState.mDamageDealt);
  packet.Push(mState.mDamageTaken);
  packet.Push(mState.mTotalApplyHeal);
  packet.Push(mState.mTotalReceiveHeal);
  packet.Push(mState.mTotalSelfHeal);
  packet.Push(mState.mTotalPurge);
  packet.Push(mState.mTotalExpel);
  packet.Push(mState.mNumUltra);
}

}  // namespace DataStructure
