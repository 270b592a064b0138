#pragma once
// GuildWarEntry: the wire layout the guild war registrations and rivals share: the
// entry's info record, then the team it fields: four heroes, then 32 talents.

#include <array>
#include <cstddef>

#include "model/PawnBattleInfoAggregation.h"
#include "model/TalentInstance.h"

class NetReader;

namespace DataStructure {

// The team part.
class GuildWarTeam {
 public:
  // Bytes of the team part: four heroes, then 32 talents.
  static constexpr std::size_t kTeamWireSize =
      4 * PawnBattleInfoAggregation::kWireSize + 32 * TalentInstance::kWireSize;

  // The team part alone, into new records: a team update replaces the whole team. The
  // team is read aside first, so a message cut short leaves the old team as it was.
  void ReadTeam(NetReader& reader);

  std::array<PawnBattleInfoAggregation, 4> mTeam;
  std::array<TalentInstance, 32> mTalents;
};

// The info record Info, then the team.
template <class Info>
class GuildWarEntry : public GuildWarTeam {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = Info::kWireSize + kTeamWireSize;

  void Read(NetReader& reader) {
    ReadInfo(reader);
    ReadTeam(reader);
  }
  // The info part alone.
  void ReadInfo(NetReader& reader) { mInfo.Read(reader); }

  Info mInfo;
};

}  // namespace DataStructure
