/*
 * Writes 2 + 10 * 4 = 42 bytes. The alive flag comes from the argument and stats.mAlive is not
 * read, so the caller decides what is reported.
 */
#include "model/BattleStats.h"

#include "net/NetPacket.h"

namespace DataStructure {

void WriteBattleStats(NetPacket& packet, const BattleStats& stats, int16_t alive) {
  packet.Push(alive);
  packet.Push(stats.mFinalBlows);
  packet.Push(stats.mDeath);
  packet.Push(stats.mDamageDealt);
  packet.Push(stats.mDamageTaken);
  packet.Push(stats.mTotalApplyHeal);
  packet.Push(stats.mTotalReceiveHeal);
  packet.Push(stats.mTotalSelfHeal);
  packet.Push(stats.mTotalPurge);
  packet.Push(stats.mTotalExpel);
  packet.Push(stats.mNumUltra);
}

}  // namespace DataStructure
