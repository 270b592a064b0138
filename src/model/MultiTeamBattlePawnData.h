#pragma once
// MultiTeamBattlePawnData: one hero's share of a multi-team battle round, kept by the
// battle mode for the battle-end request: the unit's battle identity, the hero view it
// fought with (owned by the player cache, which outlives the battle) and its statistics.

#include <cstddef>

#include "model/BattleStats.h"
#include "model/BattleUnitInfo.h"

class NetPacket;

namespace Wrapper {
class Pawn;
}

namespace DataStructure {

class MultiTeamBattlePawnData {
 public:
  // Bytes written.
  static constexpr std::size_t kWireSize = 42;

  // i16 alive (1 when the alive count is above 0, else 0), i32 final blows, i32 deaths,
  // f32 damage dealt, damage taken, healing applied, healing received, self healing,
  // i32 purges, expels, ultras used.
  void WriteStatsToNetPacket(NetPacket& packet) const;

  BattleUnitInfo mBattleInfo;
  const Wrapper::Pawn* mPawn = nullptr;
  BattleStats mState;
};

}  // namespace DataStructure
