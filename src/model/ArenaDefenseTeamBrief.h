#pragma once
// ArenaDefenseTeamBrief: a player's arena defence team, for the player card.

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/PawnBrief.h"

class NetReader;

namespace DataStructure {

class ArenaDefenseTeamBrief {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 4 * PawnBrief::kWireSize + 6;

  void Read(NetReader& reader);

  int32_t mPlayerID = 0;
  int16_t mIsOpenArena = 0;  // non-zero: the card hides these heroes unless set to show them
  std::array<PawnBrief, 4> mTeam;
};

}  // namespace DataStructure
