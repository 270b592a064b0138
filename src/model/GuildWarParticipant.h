#pragma once
// GuildWarParticipant: a guild war registration with the team it fields: four heroes
// and the talents.

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/GuildWarParticipantInfo.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/TalentInstance.h"

class NetReader;

namespace DataStructure {

class GuildWarParticipant {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize =
      GuildWarParticipantInfo::kWireSize + 4 * PawnBattleInfoAggregation::kWireSize + 32 * TalentInstance::kWireSize;

  void Read(NetReader& reader);

  // Bytes of the team part: four heroes, then 32 talents.
  static constexpr std::size_t kTeamWireSize = kWireSize - GuildWarParticipantInfo::kWireSize;

  // The registration part alone.
  void ReadInfo(NetReader& reader);
  // The team part alone, into new records: a team update replaces the whole team. The
  // team is read aside first, so a message cut short leaves the old team as it was.
  void ReadTeam(NetReader& reader);

  GuildWarParticipantInfo mInfo;
  std::array<PawnBattleInfoAggregation, 4> mTeam;
  std::array<TalentInstance, 32> mTalents;
};

}  // namespace DataStructure
