#include "model/MultiTeamBattlePawnData.h"

namespace DataStructure {

void MultiTeamBattlePawnData::WriteStatsToNetPacket(NetPacket& packet) const {
  WriteBattleStats(packet, mState, static_cast<int16_t>(mState.mAlive > 0 ? 1 : 0));
}

}  // namespace DataStructure
