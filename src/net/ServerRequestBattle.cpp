// Requests of battles, the map modes, the arena, challenge, Legion and Xarena modes that
// carry plain values only. Those that take records or hero views live with the model,
// the replay request with the battle set-up record it writes.

#include <glm/vec3.hpp>

#include "net/ServerRequest.h"
#include "net/ServerRequestSend.h"
#include "platform/Log.h"

namespace {

// A battle start of a mode awaiting its reply: the mode's number leads the fields.
template <class... Fields>
void StartBattle(int16_t mode, const Fields&... fields) {
  // The parameter type turns a literal such as 0 into the 16-bit mode field, while the other
  // fields keep the types their callers declare. Every start made through here opens the animated
  // blocker; one that must leave the input free has to call Request itself.
  ServerRequest::Request(PlayerMessage::BattleStart, ServerRequest::Block::Animated, mode, fields...);
}

}  // namespace

// ---- Battles ----------------------------------------------------------------------------

void ServerRequest::BattleStartCampaign(int16_t teamID) { StartBattle(0, teamID); }

// The rival goes as a 16-bit index, not as a 32-bit player id as in the Xarena requests.
void ServerRequest::BattleStartArena(int16_t teamID, int16_t rivalIndex) { StartBattle(1, teamID, rivalIndex); }

// Modes with a chapter put it right after the mode and the team last. Chapter 7, level 3, team 1
// goes out as 2, 7, 3, 1 in widths of 16, 32, 32 and 16 bits.
void ServerRequest::BattleStartChallenge(int32_t chapter, int32_t level, int16_t teamID) {
  StartBattle(2, chapter, level, teamID);
}

// Modes 3, 4 and 8 share this layout, so the leading number alone tells them apart.
void ServerRequest::BattleStartRanging(int32_t chapter, int16_t teamID) { StartBattle(3, chapter, teamID); }

void ServerRequest::BattleStartXeno(int32_t chapter, int16_t teamID) { StartBattle(4, chapter, teamID); }

void ServerRequest::BattleStartGuildCampaign(int16_t teamID) { StartBattle(5, teamID); }

// Same layout as the arena start; the 6 in place of 1 makes the difference.
void ServerRequest::BattleStartGuildWar(int16_t teamID, int16_t rivalIndex) { StartBattle(6, teamID, rivalIndex); }

// The mode numbers have gaps: 6 is followed by 8 here. They are part of the message, so take them
// from the protocol and not from the order of these functions.
void ServerRequest::BattleStartParalogue(int32_t chapter, int16_t teamID) { StartBattle(8, chapter, teamID); }

// The tower kind goes before the team although the team is taken first.
void ServerRequest::BattleStartChallengeTower(int16_t teamID, int16_t towerKind) { StartBattle(9, towerKind, teamID); }

// Here the team comes before the 32-bit enemy id, unlike the chapter modes, which end with the
// team.
void ServerRequest::BattleStartExplore(int16_t teamID, int32_t enemyID) { StartBattle(12, teamID, enemyID); }

void ServerRequest::BattleStartMaze(int16_t teamID, int32_t enemyID) { StartBattle(13, teamID, enemyID); }

// The test battle fields the two fixed sides 1 and 2 and leaves the input free.
void ServerRequest::BattleStartTestBattle(int32_t chapterKind) {
  // Calls Request directly because StartBattle would block. The int16_t braces matter: a bare 100,
  // 1 or 2 would be an int and change the width of its field.
  Request(PlayerMessage::BattleStart, Block::None, int16_t{100}, chapterKind, int16_t{1}, int16_t{2});
}

// Unlike the plain test battle, this one takes the caller's team and blocks until the reply.
void ServerRequest::BattleStartTestChallenge(int32_t chapterKind, int16_t teamID) {
  StartBattle(101, chapterKind, teamID);
}

void ServerRequest::BattleKill(int32_t enemyProxyID, const glm::vec3& position, float maxHp, float damageTaken) {
  // The vector is split into three floats in the order x, y, z, followed by the two health values,
  // making five floats after the enemy id.
  Request(PlayerMessage::BattleKill, Block::None, enemyProxyID, position.x, position.y, position.z, maxHp, damageTaken);
}

void ServerRequest::BattleDropBuyBack() { Request(PlayerMessage::BattleDropBuyBack, Block::Animated); }

void ServerRequest::BattleReportRangingData(int32_t dropBox, int64_t damage) {
  // The identifier orders its words differently from the function, which matters when searching
  // for the reply. The damage keeps its full 64 bits.
  Request(PlayerMessage::BattleRangingReportData, Block::None, dropBox, damage);
}

// ---- Realm ------------------------------------------------------------------------------

void ServerRequest::RealmParticipantLoad() { Request(PlayerMessage::RealmParticipantLoad, Block::None); }

void ServerRequest::RealmGameOver() { Request(PlayerMessage::RealmGameOver, Block::Animated); }

void ServerRequest::RealmZoneEnter(int16_t zoneId) { Request(PlayerMessage::RealmZoneEnter, Block::Animated, zoneId); }

void ServerRequest::RealmZoneIncreaseLevel() { Request(PlayerMessage::RealmZoneIncreaseLevel, Block::Animated); }

void ServerRequest::RealmObtainableTrigger(int32_t encounterID) {
  Request(PlayerMessage::RealmObtainableTrigger, Block::None, encounterID);
}

// The choice index goes out in 16 bits.
void ServerRequest::RealmObtainableObtain(int32_t encounterID, int32_t index) {
  // The index must fit in 16 bits: 65537 would go out as 1.
  Request(PlayerMessage::RealmObtainableObtain, Block::None, encounterID, static_cast<int16_t>(index));
}

// Leaves the input free, while RealmSkillLearn below blocks although it also changes a hero's
// place.
void ServerRequest::RealmGearUse(int32_t pawnId, int32_t gearId, int16_t place) {
  Request(PlayerMessage::RealmGearUse, Block::None, pawnId, gearId, place);
}

void ServerRequest::RealmSkillLearn(int32_t pawnId, int16_t place) {
  Request(PlayerMessage::RealmSkillLearn, Block::Animated, pawnId, place);
}

void ServerRequest::RealmCollectibleCollect(int16_t order) {
  Request(PlayerMessage::RealmCollectibleCollect, Block::None, order);
}

void ServerRequest::RealmRest() { Request(PlayerMessage::RealmRest, Block::None); }

void ServerRequest::RealmPurchaseLevel() { Request(PlayerMessage::RealmPurchaseLevel, Block::None); }

void ServerRequest::RealmRevive() { Request(PlayerMessage::RealmRevive, Block::Animated); }

void ServerRequest::RealmShopTrade(int32_t kind) { Request(PlayerMessage::RealmShopTrade, Block::Animated, kind); }

#ifdef GAME_DEVELOPER_BUILD
// The declaration stands under the same macro, so a call left in another build fails to compile.
void ServerRequest::RealmCheat(int16_t option, int32_t data, int32_t data2) {
  Request(PlayerMessage::RealmCheat, Block::None, option, data, data2);
}
#endif

void ServerRequest::RealmOpenTreasure() { Request(PlayerMessage::RealmOpenTreasure, Block::None); }

void ServerRequest::RealmLeaderboardQuery() { Request(PlayerMessage::RealmLeaderboardQuery, Block::None); }

void ServerRequest::RealmTalentUnlock(int16_t index) { Request(PlayerMessage::RealmTalentUnlock, Block::None, index); }

void ServerRequest::RealmPassportRewardReceive(int32_t kind) {
  Request(PlayerMessage::RealmPassportRewardReceive, Block::Animated, kind);
}

void ServerRequest::RealmCurrencyExchange(int32_t cost) {
  Request(PlayerMessage::RealmCurrencyExchange, Block::Animated, cost);
}

// ---- Explore and Maze -------------------------------------------------------------------

void ServerRequest::ExploreSaveUpdate() { Request(PlayerMessage::ExploreSaveUpdate, Block::None); }

void ServerRequest::ExploreLoadBattle() { Request(PlayerMessage::ExploreLoadBattle, Block::Animated); }

// The index keeps 32 bits here, unlike the one in RealmObtainableObtain.
void ServerRequest::ExploreSelectSkill(int32_t enemyId, int32_t index) {
  Request(PlayerMessage::ExploreSelectSkill, Block::Animated, enemyId, index);
}

void ServerRequest::ExploreZoneEnter(int32_t zoneId) {
  Request(PlayerMessage::ExploreZoneEnter, Block::Animated, zoneId);
}

void ServerRequest::ExploreGameReset() { Request(PlayerMessage::ExploreGameReset, Block::Animated); }

void ServerRequest::MazeSaveUpdate() { Request(PlayerMessage::MazeSaveUpdate, Block::None); }

void ServerRequest::MazeLoadBattle() { Request(PlayerMessage::MazeLoadBattle, Block::Animated); }

// Carries the same fields as ExploreSelectSkill; the identifier alone separates the two modes, so
// a change to one layout does not reach the other.
void ServerRequest::MazeSelectSkill(int32_t enemyId, int32_t index) {
  Request(PlayerMessage::MazeSelectSkill, Block::Animated, enemyId, index);
}

void ServerRequest::MazeZoneEnter(int32_t zoneId) { Request(PlayerMessage::MazeZoneEnter, Block::Animated, zoneId); }

void ServerRequest::MazeGameReset() { Request(PlayerMessage::MazeGameReset, Block::Animated); }

void ServerRequest::MazeEventBuyGoods(int32_t shopId) {
  Request(PlayerMessage::MazeEventBuyGoods, Block::Animated, shopId);
}

void ServerRequest::MazeEventGoto(int32_t eventIndex) {
  Request(PlayerMessage::MazeEventGoto, Block::Animated, eventIndex);
}

void ServerRequest::MazeOpenTreasure(int32_t zoneIndex) {
  Request(PlayerMessage::MazeOpenTreasure, Block::Animated, zoneIndex);
}

void ServerRequest::MazeRevivePawns() { Request(PlayerMessage::MazeRevivePawns, Block::Animated); }

// ---- Arena, challenge, Legion and Xarena -----------------------------------------------

void ServerRequest::RangingRecharge() { Request(PlayerMessage::RangingRecharge, Block::Animated); }

// The flag is passed on as the 16-bit number given, without being reduced to 0 or 1.
void ServerRequest::UpdateOpenArenaFlag(int16_t isOpen) {
  Request(PlayerMessage::UpdateOpenArenaFlag, Block::None, isOpen);
}

void ServerRequest::LegionTimeQuery() { Request(PlayerMessage::LegionTimeQuery, Block::None); }

void ServerRequest::LegionBattleStart(int32_t chapter, std::span<const int32_t> battleTeam) {
  // The team has to stay the last field: with no count before it, the receiver derives its size
  // from what is left of the message. After the 4-byte chapter, 20 more bytes mean five entries.
  Request(PlayerMessage::LegionBattleStart, Block::Animated, chapter, Uncounted(battleTeam));
}

// A defeat (2), aborted (1).
void ServerRequest::LegionBattleAbort() {
  // An abort is reported as a battle end with fixed 16-bit values, so it shares the identifier
  // LegionBattleEnd.
  Request(PlayerMessage::LegionBattleEnd, Block::None, int16_t{2}, int16_t{1});
}

void ServerRequest::LegionActiveTeamSync(std::span<const int32_t> activeTeam) {
  // The array is the whole content, so an empty span still sends a message, one without entries.
  Request(PlayerMessage::LegionActiveTeamSync, Block::None, Uncounted(activeTeam));
}

void ServerRequest::PurchaseSpecialChapterClearTimes(int32_t chapter) {
  Request(PlayerMessage::SpecialChapterClearTimesPurchase, Block::Animated, chapter);
}

void ServerRequest::RequestAcceptQuestChainReward(int32_t questKind) {
  Request(PlayerMessage::QuestChainAcceptReward, Block::None, questKind);
}

void ServerRequest::RequestXarenaTopParticipantLoad() { Request(PlayerMessage::XarenaTopParticipantLoad, Block::None); }

// With block false the request still goes out and the reply still arrives; the player can just
// keep acting in the meantime.
void ServerRequest::RequestXarenaGetParticipantTeams(int32_t player, bool block) {
  Request(PlayerMessage::XarenaGetParticipantTeams, block ? Block::Animated : Block::None, player);
}

// Goes out as XarenaGetRivals, so a subscriber to the new rivals must use that identifier.
void ServerRequest::RequestXarenaRefreshRivals() { Request(PlayerMessage::XarenaGetRivals, Block::None); }

void ServerRequest::RequestXarenaDrawReward() { Request(PlayerMessage::XarenaDrawReward, Block::None); }

void ServerRequest::RequestXarenaBattleStart(int32_t player, int32_t rank, bool block) {
  Request(PlayerMessage::XarenaBattleStart, block ? Block::Animated : Block::None, player, rank);
}

void ServerRequest::RequestXarenaGetDefenseRecord(int64_t newestTime) {
  Request(PlayerMessage::XarenaGetDefenseRecord, Block::None, newestTime);
}

void ServerRequest::RequestXarenaDefenseTeamSave(std::span<const int32_t> defenseTeamBattlePower) {
  // Checked first because Fixed fills missing entries with 0: powers 500 and 600 would otherwise
  // go out as 500, 600, 0. Of four values, the first three are sent.
  if (defenseTeamBattlePower.size() < 3) {
    Log::Error("XarenaDefenseTeamSave: {0} defence teams instead of 3, nothing sent.", defenseTeamBattlePower.size());
    return;
  }
  Request(PlayerMessage::XarenaDefenseTeamSave, Block::None, Fixed(defenseTeamBattlePower, 3));
}

void ServerRequest::RequestXarenaPurchaseTicket() { Request(PlayerMessage::XarenaPurchaseTicket, Block::None); }

void ServerRequest::RequestXarenaDefenseTeamShuffle(int32_t defOrAtt, std::span<const int32_t> indexes) {
  // Same rule as for the team save: fewer than three indexes send nothing, and those past the
  // third are left out. An index of 0 filled in by Fixed could not be told from one the caller
  // chose.
  if (indexes.size() < 3) {
    Log::Error("XarenaDefenseTeamShuffle: {0} team indexes instead of 3, nothing sent.", indexes.size());
    return;
  }
  Request(PlayerMessage::XarenaDefenseTeamShuffle, Block::None, defOrAtt, Fixed(indexes, 3));
}

void ServerRequest::RequestXarenaSeasonEntrance() { Request(PlayerMessage::XarenaSeasonEntrance, Block::None); }

// The flag is left unnamed because it has no effect: true and false send the same message without
// a blocker. The fields match those of RequestXarenaBattleStart, under another identifier.
void ServerRequest::RequestXarenaBattleReserve(int32_t player, int32_t rank, bool /*block*/) {
  Request(PlayerMessage::XarenaBattleReserve, Block::None, player, rank);
}

void ServerRequest::UpdateChallengeTowerTimeline() {
  Request(PlayerMessage::UpdateChallengeTowerTimeline, Block::None);
}
