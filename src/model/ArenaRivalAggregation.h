#pragma once
// ArenaRivalAggregation: an arena rival with its four heroes and its talents.

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/ArenaRivalInfo.h"
#include "model/MirrorInstance.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/TalentInstance.h"

class NetReader;

namespace DataStructure {

class ArenaRivalAggregation {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = ArenaRivalInfo::kWireSize + MirrorInstance::kWireSize +
                                           4 * PawnBattleInfoAggregation::kWireSize + 32 * TalentInstance::kWireSize;

  void Read(NetReader& reader);

  ArenaRivalInfo mInfo;
  MirrorInstance mMirror;
  std::array<PawnBattleInfoAggregation, 4> mTeam;  // its four heroes
  std::array<TalentInstance, 32> mTalents;
};

}  // namespace DataStructure
