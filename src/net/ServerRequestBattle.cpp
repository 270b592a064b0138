// Requests of battles, the map modes, the arena, challenge, Legion and Xarena modes that
// carry plain values only. Those that take records or hero views live with the model,
// the replay request with the battle set-up record it writes.

#include <cstddef>

#include <glm/vec3.hpp>

#include "net/NetPacket.h"
#include "net/ServerRequest.h"
#include "net/ServerRequestSend.h"
#include "platform/Log.h"

namespace {

void PushMode(NetPacket& packet, int16_t mode) { packet.Push(mode); }

}  // namespace

// ---- Battles ----------------------------------------------------------------------------

void ServerRequest::BattleStartCampaign(int16_t teamID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleStart);
  PushMode(packet, 0);
  packet.Push(teamID);
  Send(packet, Block::Animated, PlayerMessage::BattleStart);
}

void ServerRequest::BattleStartArena(int16_t teamID, int16_t rivalIndex) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleStart);
  PushMode(packet, 1);
  packet.Push(teamID);
  packet.Push(rivalIndex);
  Send(packet, Block::Animated, PlayerMessage::BattleStart);
}

void ServerRequest::BattleStartChallenge(int32_t chapter, int32_t level, int16_t teamID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleStart);
  PushMode(packet, 2);
  packet.Push(chapter);
  packet.Push(level);
  packet.Push(teamID);
  Send(packet, Block::Animated, PlayerMessage::BattleStart);
}

void ServerRequest::BattleStartRanging(int32_t chapter, int16_t teamID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleStart);
  PushMode(packet, 3);
  packet.Push(chapter);
  packet.Push(teamID);
  Send(packet, Block::Animated, PlayerMessage::BattleStart);
}

void ServerRequest::BattleStartXeno(int32_t chapter, int16_t teamID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleStart);
  PushMode(packet, 4);
  packet.Push(chapter);
  packet.Push(teamID);
  Send(packet, Block::Animated, PlayerMessage::BattleStart);
}

void ServerRequest::BattleStartGuildCampaign(int16_t teamID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleStart);
  PushMode(packet, 5);
  packet.Push(teamID);
  Send(packet, Block::Animated, PlayerMessage::BattleStart);
}

void ServerRequest::BattleStartGuildWar(int16_t teamID, int16_t rivalIndex) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleStart);
  PushMode(packet, 6);
  packet.Push(teamID);
  packet.Push(rivalIndex);
  Send(packet, Block::Animated, PlayerMessage::BattleStart);
}

void ServerRequest::BattleStartParalogue(int32_t chapter, int16_t teamID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleStart);
  PushMode(packet, 8);
  packet.Push(chapter);
  packet.Push(teamID);
  Send(packet, Block::Animated, PlayerMessage::BattleStart);
}

// The tower kind goes before the team although the team is taken first.
void ServerRequest::BattleStartChallengeTower(int16_t teamID, int16_t towerKind) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleStart);
  PushMode(packet, 9);
  packet.Push(towerKind);
  packet.Push(teamID);
  Send(packet, Block::Animated, PlayerMessage::BattleStart);
}

void ServerRequest::BattleStartExplore(int16_t teamID, int32_t enemyID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleStart);
  PushMode(packet, 12);
  packet.Push(teamID);
  packet.Push(enemyID);
  Send(packet, Block::Animated, PlayerMessage::BattleStart);
}

void ServerRequest::BattleStartMaze(int16_t teamID, int32_t enemyID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleStart);
  PushMode(packet, 13);
  packet.Push(teamID);
  packet.Push(enemyID);
  Send(packet, Block::Animated, PlayerMessage::BattleStart);
}

// The test battle fields the two fixed sides 1 and 2 and leaves the input free.
void ServerRequest::BattleStartTestBattle(int32_t chapterKind) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleStart);
  PushMode(packet, 100);
  packet.Push(chapterKind);
  packet.Push(static_cast<int16_t>(1));
  packet.Push(static_cast<int16_t>(2));
  Send(packet);
}

void ServerRequest::BattleStartTestChallenge(int32_t chapterKind, int16_t teamID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleStart);
  PushMode(packet, 101);
  packet.Push(chapterKind);
  packet.Push(teamID);
  Send(packet, Block::Animated, PlayerMessage::BattleStart);
}

void ServerRequest::BattleKill(int32_t enemyProxyID, const glm::vec3& position, float maxHp, float damageTaken) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleKill);
  packet.Push(enemyProxyID);
  packet.Push(position.x);
  packet.Push(position.y);
  packet.Push(position.z);
  packet.Push(maxHp);
  packet.Push(damageTaken);
  Send(packet);
}

void ServerRequest::BattleDropBuyBack() {
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleDropBuyBack);
  Send(packet, Block::Animated, PlayerMessage::BattleDropBuyBack);
}

void ServerRequest::BattleReportRangingData(int32_t dropBox, int64_t damage) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleRangingReportData);
  packet.Push(dropBox);
  packet.Push(damage);
  Send(packet);
}

// ---- Realm ------------------------------------------------------------------------------

void ServerRequest::RealmParticipantLoad() {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmParticipantLoad);
  Send(packet);
}

void ServerRequest::RealmGameOver() {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmGameOver);
  Send(packet, Block::Animated, PlayerMessage::RealmGameOver);
}

void ServerRequest::RealmZoneEnter(int16_t zoneId) {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmZoneEnter);
  packet.Push(zoneId);
  Send(packet, Block::Animated, PlayerMessage::RealmZoneEnter);
}

void ServerRequest::RealmZoneIncreaseLevel() {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmZoneIncreaseLevel);
  Send(packet, Block::Animated, PlayerMessage::RealmZoneIncreaseLevel);
}

void ServerRequest::RealmObtainableTrigger(int32_t encounterID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmObtainableTrigger);
  packet.Push(encounterID);
  Send(packet);
}

// The choice index goes out in 16 bits.
void ServerRequest::RealmObtainableObtain(int32_t encounterID, int32_t index) {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmObtainableObtain);
  packet.Push(encounterID);
  packet.Push(static_cast<int16_t>(index));
  Send(packet);
}

void ServerRequest::RealmGearUse(int32_t pawnId, int32_t gearId, int16_t place) {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmGearUse);
  packet.Push(pawnId);
  packet.Push(gearId);
  packet.Push(place);
  Send(packet);
}

void ServerRequest::RealmSkillLearn(int32_t pawnId, int16_t place) {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmSkillLearn);
  packet.Push(pawnId);
  packet.Push(place);
  Send(packet, Block::Animated, PlayerMessage::RealmSkillLearn);
}

void ServerRequest::RealmCollectibleCollect(int16_t order) {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmCollectibleCollect);
  packet.Push(order);
  Send(packet);
}

void ServerRequest::RealmRest() {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmRest);
  Send(packet);
}

void ServerRequest::RealmPurchaseLevel() {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmPurchaseLevel);
  Send(packet);
}

void ServerRequest::RealmRevive() {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmRevive);
  Send(packet, Block::Animated, PlayerMessage::RealmRevive);
}

void ServerRequest::RealmShopTrade(int32_t kind) {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmShopTrade);
  packet.Push(kind);
  Send(packet, Block::Animated, PlayerMessage::RealmShopTrade);
}

void ServerRequest::RealmCheat(int16_t option, int32_t data, int32_t data2) {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmCheat);
  packet.Push(option);
  packet.Push(data);
  packet.Push(data2);
  Send(packet);
}

void ServerRequest::RealmOpenTreasure() {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmOpenTreasure);
  Send(packet);
}

void ServerRequest::RealmLeaderboardQuery() {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmLeaderboardQuery);
  Send(packet);
}

void ServerRequest::RealmTalentUnlock(int16_t index) {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmTalentUnlock);
  packet.Push(index);
  Send(packet);
}

void ServerRequest::RealmPassportRewardReceive(int32_t kind) {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmPassportRewardReceive);
  packet.Push(kind);
  Send(packet, Block::Animated, PlayerMessage::RealmPassportRewardReceive);
}

void ServerRequest::RealmCurrencyExchange(int32_t cost) {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmCurrencyExchange);
  packet.Push(cost);
  Send(packet, Block::Animated, PlayerMessage::RealmCurrencyExchange);
}

// ---- Explore and Maze -------------------------------------------------------------------

void ServerRequest::ExploreSaveUpdate() {
  NetPacket packet = NetPacket::Create(PlayerMessage::ExploreSaveUpdate);
  Send(packet);
}

void ServerRequest::ExploreLoadBattle() {
  NetPacket packet = NetPacket::Create(PlayerMessage::ExploreLoadBattle);
  Send(packet, Block::Animated, PlayerMessage::ExploreLoadBattle);
}

void ServerRequest::ExploreSelectSkill(int32_t enemyId, int32_t index) {
  NetPacket packet = NetPacket::Create(PlayerMessage::ExploreSelectSkill);
  packet.Push(enemyId);
  packet.Push(index);
  Send(packet, Block::Animated, PlayerMessage::ExploreSelectSkill);
}

void ServerRequest::ExploreZoneEnter(int32_t zoneId) {
  NetPacket packet = NetPacket::Create(PlayerMessage::ExploreZoneEnter);
  packet.Push(zoneId);
  Send(packet, Block::Animated, PlayerMessage::ExploreZoneEnter);
}

void ServerRequest::ExploreGameReset() {
  NetPacket packet = NetPacket::Create(PlayerMessage::ExploreGameReset);
  Send(packet, Block::Animated, PlayerMessage::ExploreGameReset);
}

void ServerRequest::MazeSaveUpdate() {
  NetPacket packet = NetPacket::Create(PlayerMessage::MazeSaveUpdate);
  Send(packet);
}

void ServerRequest::MazeLoadBattle() {
  NetPacket packet = NetPacket::Create(PlayerMessage::MazeLoadBattle);
  Send(packet, Block::Animated, PlayerMessage::MazeLoadBattle);
}

void ServerRequest::MazeSelectSkill(int32_t enemyId, int32_t index) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MazeSelectSkill);
  packet.Push(enemyId);
  packet.Push(index);
  Send(packet, Block::Animated, PlayerMessage::MazeSelectSkill);
}

void ServerRequest::MazeZoneEnter(int32_t zoneId) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MazeZoneEnter);
  packet.Push(zoneId);
  Send(packet, Block::Animated, PlayerMessage::MazeZoneEnter);
}

void ServerRequest::MazeGameReset() {
  NetPacket packet = NetPacket::Create(PlayerMessage::MazeGameReset);
  Send(packet, Block::Animated, PlayerMessage::MazeGameReset);
}

void ServerRequest::MazeEventBuyGoods(int32_t shopId) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MazeEventBuyGoods);
  packet.Push(shopId);
  Send(packet, Block::Animated, PlayerMessage::MazeEventBuyGoods);
}

void ServerRequest::MazeEventGoto(int32_t eventIndex) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MazeEventGoto);
  packet.Push(eventIndex);
  Send(packet, Block::Animated, PlayerMessage::MazeEventGoto);
}

void ServerRequest::MazeOpenTreasure(int32_t zoneIndex) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MazeOpenTreasure);
  packet.Push(zoneIndex);
  Send(packet, Block::Animated, PlayerMessage::MazeOpenTreasure);
}

void ServerRequest::MazeRevivePawns() {
  NetPacket packet = NetPacket::Create(PlayerMessage::MazeRevivePawns);
  Send(packet, Block::Animated, PlayerMessage::MazeRevivePawns);
}

// ---- Arena, challenge, Legion and Xarena -----------------------------------------------

void ServerRequest::RangingRecharge() {
  NetPacket packet = NetPacket::Create(PlayerMessage::RangingRecharge);
  Send(packet, Block::Animated, PlayerMessage::RangingRecharge);
}

void ServerRequest::UpdateOpenArenaFlag(int16_t isOpen) {
  NetPacket packet = NetPacket::Create(PlayerMessage::UpdateOpenArenaFlag);
  packet.Push(isOpen);
  Send(packet);
}

void ServerRequest::LegionTimeQuery() {
  NetPacket packet = NetPacket::Create(PlayerMessage::LegionTimeQuery);
  Send(packet);
}

void ServerRequest::LegionBattleStart(int32_t chapter, std::span<const int32_t> battleTeam) {
  NetPacket packet = NetPacket::Create(PlayerMessage::LegionBattleStart);
  packet.Push(chapter);
  for (int32_t member : battleTeam) packet.Push(member);
  Send(packet, Block::Animated, PlayerMessage::LegionBattleStart);
}

void ServerRequest::LegionBattleAbort() {
  NetPacket packet = NetPacket::Create(PlayerMessage::LegionBattleEnd);
  packet.Push(static_cast<int16_t>(2));  // Defeat
  packet.Push(static_cast<int16_t>(1));  // aborted
  Send(packet);
}

void ServerRequest::LegionActiveTeamSync(std::span<const int32_t> activeTeam) {
  NetPacket packet = NetPacket::Create(PlayerMessage::LegionActiveTeamSync);
  for (int32_t member : activeTeam) packet.Push(member);
  Send(packet);
}

void ServerRequest::PurchaseSpecialChapterClearTimes(int32_t chapter) {
  NetPacket packet = NetPacket::Create(PlayerMessage::SpecialChapterClearTimesPurchase);
  packet.Push(chapter);
  Send(packet, Block::Animated, PlayerMessage::SpecialChapterClearTimesPurchase);
}

void ServerRequest::RequestAcceptQuestChainReward(int32_t questKind) {
  NetPacket packet = NetPacket::Create(PlayerMessage::QuestChainAcceptReward);
  packet.Push(questKind);
  Send(packet);
}

void ServerRequest::RequestXarenaTopParticipantLoad() {
  NetPacket packet = NetPacket::Create(PlayerMessage::XarenaTopParticipantLoad);
  Send(packet);
}

void ServerRequest::RequestXarenaGetParticipantTeams(int32_t player, bool block) {
  NetPacket packet = NetPacket::Create(PlayerMessage::XarenaGetParticipantTeams);
  packet.Push(player);
  Send(packet, block ? Block::Animated : Block::None, PlayerMessage::XarenaGetParticipantTeams);
}

void ServerRequest::RequestXarenaRefreshRivals() {
  NetPacket packet = NetPacket::Create(PlayerMessage::XarenaGetRivals);
  Send(packet);
}

void ServerRequest::RequestXarenaDrawReward() {
  NetPacket packet = NetPacket::Create(PlayerMessage::XarenaDrawReward);
  Send(packet);
}

void ServerRequest::RequestXarenaBattleStart(int32_t player, int32_t rank, bool block) {
  NetPacket packet = NetPacket::Create(PlayerMessage::XarenaBattleStart);
  packet.Push(player);
  packet.Push(rank);
  Send(packet, block ? Block::Animated : Block::None, PlayerMessage::XarenaBattleStart);
}

void ServerRequest::RequestXarenaGetDefenseRecord(int64_t newestTime) {
  NetPacket packet = NetPacket::Create(PlayerMessage::XarenaGetDefenseRecord);
  packet.Push(newestTime);
  Send(packet);
}

void ServerRequest::RequestXarenaDefenseTeamSave(std::span<const int32_t> defenseTeamBattlePower) {
  if (defenseTeamBattlePower.size() < 3) {
    Log::Error("XarenaDefenseTeamSave: {0} defence teams instead of 3, nothing sent.", defenseTeamBattlePower.size());
    return;
  }
  NetPacket packet = NetPacket::Create(PlayerMessage::XarenaDefenseTeamSave);
  for (std::size_t i = 0; i < 3; ++i) packet.Push(defenseTeamBattlePower[i]);
  Send(packet);
}

void ServerRequest::RequestXarenaPurchaseTicket() {
  NetPacket packet = NetPacket::Create(PlayerMessage::XarenaPurchaseTicket);
  Send(packet);
}

void ServerRequest::RequestXarenaDefenseTeamShuffle(int32_t defOrAtt, std::span<const int32_t> indexes) {
  if (indexes.size() < 3) {
    Log::Error("XarenaDefenseTeamShuffle: {0} team indexes instead of 3, nothing sent.", indexes.size());
    return;
  }
  NetPacket packet = NetPacket::Create(PlayerMessage::XarenaDefenseTeamShuffle);
  packet.Push(defOrAtt);
  for (std::size_t i = 0; i < 3; ++i) packet.Push(indexes[i]);
  Send(packet);
}

void ServerRequest::RequestXarenaSeasonEntrance() {
  NetPacket packet = NetPacket::Create(PlayerMessage::XarenaSeasonEntrance);
  Send(packet);
}

void ServerRequest::RequestXarenaBattleReserve(int32_t player, int32_t rank, bool /*block*/) {
  NetPacket packet = NetPacket::Create(PlayerMessage::XarenaBattleReserve);
  packet.Push(player);
  packet.Push(rank);
  Send(packet);
}

void ServerRequest::UpdateChallengeTowerTimeline() {
  NetPacket packet = NetPacket::Create(PlayerMessage::UpdateChallengeTowerTimeline);
  Send(packet);
}
