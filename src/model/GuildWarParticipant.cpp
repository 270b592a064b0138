/*
 * Reads a war registration as its info record followed by its team, and can read either part
 * alone.
 */
#include "model/GuildWarParticipant.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void GuildWarParticipant::Read(NetReader& reader) {
  ReadInfo(reader);
  ReadTeam(reader);
}

void GuildWarParticipant::ReadInfo(NetReader& reader) { mInfo.Read(reader); }

void GuildWarParticipant::ReadTeam(NetReader& reader) {
  // Fresh arrays, so that no hero or talent of the previous team carries over.
  std::array<PawnBattleInfoAggregation, 4> team;
  std::array<TalentInstance, 32> talents;
  WireRecord::ReadRecords(reader, team);
  WireRecord::ReadRecords(reader, talents);
  mTeam = team;
  mTalents = talents;
}

}  // namespace DataStructure
