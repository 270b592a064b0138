/*
 * Maps a battle mode to the server request that starts it, handing on only the arguments that
 * request takes, and separately tells which modes fight a chapter's monsters. The two switches are
 * independent: ChallengeTower counts as a chapter fight although Send returns false for it, while
 * Arena, GuildWar and Friendly are sent but do not count.
 */
#include "battle/screens/BattleStartRequest.h"

#include "net/ServerRequest.h"

namespace BattleStartRequest {

bool Send(BattleMode mode, int32_t chapter, int32_t subData, int16_t team) {
  // Arena and guild war are passed the sub-data in 16 bits, so only values from -32768 to 32767
  // keep their meaning; challenge and friendly pass the full 32 bits.
  const auto sub16 = static_cast<int16_t>(subData);
  switch (mode) {
    case BattleMode::Campaign:
      ServerRequest::BattleStartCampaign(team);
      return true;
    case BattleMode::Arena:
      ServerRequest::BattleStartArena(team, sub16);
      return true;
    case BattleMode::Challenge:
      ServerRequest::BattleStartChallenge(chapter, subData, team);
      return true;
    case BattleMode::Ranging:
      ServerRequest::BattleStartRanging(chapter, team);
      return true;
    case BattleMode::Xeno:
      ServerRequest::BattleStartXeno(chapter, team);
      return true;
    case BattleMode::GuildChapter:
      ServerRequest::BattleStartGuildCampaign(team);
      return true;
    case BattleMode::GuildWar:
      ServerRequest::BattleStartGuildWar(team, sub16);
      return true;
    case BattleMode::Paralogue:
      ServerRequest::BattleStartParalogue(chapter, team);
      return true;
    case BattleMode::Friendly:
      ServerRequest::BattleFriendly(team, subData);
      return true;
    default:
      return false;
  }
}

bool FightsChapterMonsters(BattleMode mode) {
  switch (mode) {
    case BattleMode::Campaign:
    case BattleMode::Challenge:
    case BattleMode::Ranging:
    case BattleMode::Xeno:
    case BattleMode::GuildChapter:
    case BattleMode::Paralogue:
    case BattleMode::ChallengeTower:
      return true;
    default:
      return false;
  }
}

}  // namespace BattleStartRequest
