#pragma once
// BattleStats: one unit's statistics over a battle, all zero when created, in the order
// and widths the battle-end messages write them.

#include <cstdint>

class NetPacket;

namespace DataStructure {

struct BattleStats {
  int16_t mAlive = 0;  // 1 while the unit is alive
  int32_t mFinalBlows = 0;
  int32_t mDeath = 0;
  float mDamageDealt = 0;  // to the other team only
  float mDamageTaken = 0;
  float mTotalApplyHeal = 0;
  float mTotalReceiveHeal = 0;
  float mTotalSelfHeal = 0;
  int32_t mTotalPurge = 0;
  int32_t mTotalExpel = 0;
  int32_t mNumUltra = 0;
};

// The 42-byte statistics block of the battle-end messages: the given i16 alive flag,
// then every field after mAlive in order.
void WriteBattleStats(NetPacket& packet, const BattleStats& stats, int16_t alive);

}  // namespace DataStructure
