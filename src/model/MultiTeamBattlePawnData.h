#pragma once
// MultiTeamBattlePawnData: one hero's share of a multi-team battle round, kept by the
// battle mode for the battle-end request: the unit's battle identity, the hero view it
// fought with and its statistics. The view and the statistics are the unit's own
// objects, shared so that they outlive the round's scene.

#include <cstddef>
#include <memory>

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
  // i32 purges, expels, ultras used. Without statistics the block of a fresh record.
  void WriteStatsToNetPacket(NetPacket& packet) const;

  BattleUnitInfo mBattleInfo;
  std::shared_ptr<const Wrapper::Pawn> mPawn;
  std::shared_ptr<BattleStats> mState = std::make_shared<BattleStats>();
};

}  // namespace DataStructure
