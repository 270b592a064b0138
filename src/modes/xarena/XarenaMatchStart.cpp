/*
 * Decodes the replies for a rival's teams and for a started match, and turns the latter into
 * battle state. Each Read has three outcomes: null for a body too short, a reply holding only its
 * code for a refusal, or a complete reply. Begin expects a complete one, converts both sides with
 * TeamsOf and TalentsOf, stores them and starts the battle flow.
 */
#include "modes/xarena/XarenaMatchStart.h"

#include <memory>
#include <vector>

#include "battle/BattlePersistentInfo.h"
#include "battle/modes/BattleModeHooks.h"
#include "battle/modes/BattleModeXarena.h"
#include "model/BattleMode.h"
#include "net/NetReader.h"
#include "platform/Log.h"
#include "state/LocalXarena.h"

namespace {

// Wire size of one team: its power as an i32, then its four pawns. The reply must hold three of
// these after the result.
constexpr std::size_t kTeamBytes =
    sizeof(int32_t) + XarenaParticipantTeams::kMembers * DataStructure::PawnInstance::kWireSize;

std::vector<BattlePersistentInfo::Team> TeamsOf(const DataStructure::XarenaAggregation& side) {
  std::vector<BattlePersistentInfo::Team> teams;
  for (const auto& members : side.mTeams) {
    BattlePersistentInfo::Team team;
    // An empty place (kind 0 or less) becomes a null entry instead of being skipped, so later
    // members keep their positions: a pawn in place 3 stays there even when place 2 is empty.
    for (const auto& member : members)
      team.push_back(member.mPawnInstance.mKind > 0 ? std::make_shared<DataStructure::PawnBattleInfoAggregation>(member)
                                                    : nullptr);
    teams.push_back(std::move(team));
  }
  return teams;
}

BattlePersistentInfo::Talents TalentsOf(const DataStructure::XarenaAggregation& side) {
  return {side.mTalents.begin(), side.mTalents.end()};
}

}  // namespace

std::optional<XarenaParticipantTeams> XarenaParticipantTeams::Read(NetReader& reader) {
  XarenaParticipantTeams reply;
  try {
    reply.result = reader.ReadI32();
    // A refusal carries no teams, so it must return before the size check, which would otherwise
    // report it as a short reply.
    if (reply.result < 0) return reply;
    if (reader.Remaining() < kTeams * kTeamBytes) {
      Log::Error("XarenaGetParticipantTeams: {0} bytes for three teams, ignored.", reader.Remaining());
      return std::nullopt;
    }
    for (int32_t n = 0; n < kTeams; ++n) {
      reply.powers[static_cast<size_t>(n)] = reader.ReadI32();
      for (auto& pawn : reply.teams[static_cast<size_t>(n)]) pawn.Read(reader);
    }
  } catch (const NetReadPastEnd& e) {
    Log::Error("XarenaGetParticipantTeams: reply cut short ({0}), ignored.", e.what());
    return std::nullopt;
  }
  return reply;
}

std::optional<XarenaBattleStartReply> XarenaBattleStartReply::Read(NetReader& reader) {
  XarenaBattleStartReply reply;
  try {
    reply.error = reader.ReadI32();
    if (reply.error != 0) return reply;
    if (reader.Remaining() < sizeof(int32_t) + 2 * DataStructure::XarenaAggregation::kWireSize) {
      Log::Error("XarenaBattleStart: {0} bytes for the two sides, ignored.", reader.Remaining());
      return std::nullopt;
    }
    reply.chapter = reader.ReadI32();
    // The rival's side comes first on the wire; swapping these two reads would hand the player the
    // rival's teams.
    reply.target.Read(reader);
    reply.self.Read(reader);
  } catch (const NetReadPastEnd& e) {
    Log::Error("XarenaBattleStart: reply cut short ({0}), ignored.", e.what());
    return std::nullopt;
  }
  return reply;
}

void XarenaMatchStart::Begin(const XarenaBattleStartReply& reply) {
  // Clearing comes before the setters, since afterwards it would discard what they stored.
  BattlePersistentInfo::Clear();
  BattlePersistentInfo::SetPlayerTeams(TeamsOf(reply.self));
  BattlePersistentInfo::SetPlayerTalents(TalentsOf(reply.self));
  BattlePersistentInfo::SetOpponentID(reply.target.mParticipantInfo.mID);
  BattlePersistentInfo::SetEnemyTeams(TeamsOf(reply.target));
  BattlePersistentInfo::SetEnemyTalents(TalentsOf(reply.target));
  BattlePersistentInfo::SetBattleInfo(BattleMode::Xarena, reply.chapter);
  BattleModeXarena::ClearStaticData();
  LocalXarena::SetLastRank();
  LocalXarena::SetParticipantInfo(reply.self, reply.target);
  // This goes last because it moves on to the battle, which needs both sides, the mode and the
  // chapter in place.
  BattleModeHooks::XarenaGoonBattle();
}
