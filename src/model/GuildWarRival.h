#pragma once
// GuildWarRival: a guild war rival with its team: four heroes and the talents.

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/GuildWarRivalInfo.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/TalentInstance.h"

class NetReader;

namespace DataStructure {

class GuildWarRival {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize =
      GuildWarRivalInfo::kWireSize + 4 * PawnBattleInfoAggregation::kWireSize + 32 * TalentInstance::kWireSize;

  void Read(NetReader& reader);

  GuildWarRivalInfo mInfo;
  std::array<PawnBattleInfoAggregation, 4> mTeam;
  std::array<TalentInstance, 32> mTalents;
};

}  // namespace DataStructure
