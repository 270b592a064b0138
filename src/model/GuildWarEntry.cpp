/*
 * Reads the team part into local arrays, heroes before talents, and assigns the members only after
 * both reads have returned.
 */
#include "model/GuildWarEntry.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void GuildWarTeam::ReadTeam(NetReader& reader) {
  std::array<PawnBattleInfoAggregation, 4> team;
  std::array<TalentInstance, 32> talents;
  WireRecord::ReadRecords(reader, team);
  WireRecord::ReadRecords(reader, talents);
  mTeam = team;
  mTalents = talents;
}

}  // namespace DataStructure
