/*
 * Writes one unit's battle statistics to a packet, using a default-constructed record when mState
 * is null.
 */
#include "model/MultiTeamBattlePawnData.h"

namespace DataStructure {

void MultiTeamBattlePawnData::WriteStatsToNetPacket(NetPacket& packet) const {
  const BattleStats stats = mState ? *mState : BattleStats{};
  WriteBattleStats(packet, stats, static_cast<int16_t>(stats.mAlive > 0 ? 1 : 0));
}

}  // namespace DataStructure
