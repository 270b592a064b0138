#pragma once
// ServerRequest: every request the client sends to the game server, one static
// operation per request. Each builds one message (identifier, then its fields in
// order and width), sends it at once on the world connection and, for a request that
// awaits its reply, opens the input blocker bound to the reply's identifier after the
// message was handed to the connection. Nothing waits, returns a result or retries:
// the reply arrives later and goes to whoever subscribed its identifier.
//
// The input blocker belongs to the screen layer above this library; it installs
// itself with SetInputBlocker. A request that could not be sent (no connection, the
// socket refused the frame, a frame too long to describe) opens no blocker, since no
// reply would ever close it: it logs instead.
//
// The operations are declared here and defined in the library whose types they need:
// plain values in this library, records and tables in the model library, the caches'
// side effects in the state library, the battle set-up record in the battle library.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/fwd.hpp>

#include "net/PlayerMessage.h"

class NetPacket;
enum class TimelineType : int16_t;
enum class CustomTimelineType : int16_t;
enum class LeaderboardType : int32_t;
enum class UsedTicketType : int32_t;
enum class CheatMode : int16_t;
enum class BattleMode : int16_t;
enum class BattleResult : int16_t;
enum class KeyframeType : int16_t;
enum class ReplayType : int16_t;
enum class RealmArtifactType : int32_t;
enum class MerchantType : int16_t;
enum class MerchantSimpleType : int16_t;
namespace DataStructure {
class BattleDamageReport;
class BattleStrategy;
class ChatMessage;
class ExploreSaveData;
class GearInstance;
class GuildWarBattle;
class LegionBattleStat;
class LegionPawn;
class MailInstance;
class MazeSaveData;
class MultiTeamBattlePawnData;
class PawnMergeCombine;
class PawnInstance;
class PawnLoadoutInstance;
class RealmEncounterInstance;
class RealmSaveState;
class ShardInstance;
class TeamInstance;
class WishListTeamInstance;
}  // namespace DataStructure
namespace Wrapper {
class Pawn;
}
class LocalTeamStrategy;

class ServerRequest {
 public:
  // Opens an input blocker that closes itself once the world connection has handled
  // the next message `until`; withAnimation false for a plain blocker.
  using InputBlockerHook = std::function<void(PlayerMessage until, bool withAnimation, float delayFadeBlack)>;
  static void SetInputBlocker(InputBlockerHook hook);

  // Asks the leaderboards cache, which sits above this library, to submit the player's
  // own entry of a board whose score a request has just changed. Until the cache
  // installs itself nothing is submitted.
  using LeaderboardSubmitHook = std::function<void(LeaderboardType type)>;
  static void SetLeaderboardSubmitter(LeaderboardSubmitHook hook);

  // Seconds of game time a blocker stays invisible, so a quick reply causes no flicker.
  static constexpr float BlockerDelay = 3.0f;

  // Account and purchases.
  static void PlayerLogout();
  static void AvatarUpdate(int32_t kind);
  static void UpdateHideVip(int16_t mHideVip);
  static void MoneyPurchase(int16_t type, int16_t option);
  static void SummonPurchase(int16_t option);
  static void StaminaPurchase();
  static void GuideClear(int32_t guide);

  // Server clock and time-lines.
  static void ServiceEssentialReplicate();
  static void ServerTimelineReplicate(TimelineType type);
  static void CustomTimelineReplicate(CustomTimelineType type);

  // Operations that take records of the player data model are defined with the model
  // (src/model/ServerRequest*.cpp), which sits above this library; the others here.

  // ---- Claims and mailbox ------------------------------------------------------------
  // Nickname: at most Defines::MaxNicknameLength UTF-16 units; a longer one is refused
  // (logged, nothing sent, no blocker).
  static void NicknameUpdate(std::string_view nickname);
  static void OnlineRewardReceived();
  static void CumulativeRechargeReceived(int32_t id);
  // Asks the server to resend the cumulative recharge records.
  static void CumulativeRechargeUpdate();
  static void ConveneReceived(int32_t id);
  static void MonthCardReceived(int32_t cardId);
  static void MonthCardTaskReceived(int32_t taskId);
  static void GrowthPlanReceived(int32_t planID, int32_t rewardId);
  static void GrowthPlanRemind(int32_t planID);
  static void MonthFundReceived(int32_t fundId);
  static void NewComerLoginClaim();
  static void DailyLoginClaim();
  // Early-adopter and early-stage quest events alike: the quest kind, the reward tier.
  static void EventEarlyAdopterAcceptQuestReward(int32_t kind);
  static void EventEarlyAdopterAcceptTierReward(int16_t tier);
  // Mailbox: only the mail's id is sent.
  static void MailLoad(int32_t maxExistMailID, bool blockInput);
  static void MailRead(const DataStructure::MailInstance& mi, bool blockInput);
  static void MailAcceptAttachment(const DataStructure::MailInstance& mi, bool blockInput);
  static void MailRemove(const DataStructure::MailInstance& mi, bool blockInput);
  static void MailReadAll(bool blockInput);
  static void MailRemoveAll(bool blockInput);
  static void MailAcceptAll(bool blockInput);
  // ---- end of claims and mailbox

  // ---- Heroes, gear and items ----------------------------------------------------------
  // Heroes. Hero, gear and shard records send their ids. Fixed repetitions write exactly
  // their count of entries, 0 for an entry past the end of the array passed.
  static void PawnUpgrade(int32_t target, int32_t targetLevel);
  // Shares PawnUpgrade's identifier: the three experience scroll amounts.
  static void PawnUseExpScroll(int32_t target, std::span<const int32_t> amount);
  static void PawnMerge(int32_t target, std::span<const int32_t> fodder);
  static void PawnOverLimit(int32_t target, std::span<const int32_t> fodder);
  static void PawnSalvage(std::span<const DataStructure::PawnInstance* const> pawns);
  // The hero's three strategy presets in order.
  static void PawnUpdateStrategy(const DataStructure::PawnInstance& pawn);
  static void PawnLimitBreak(bool express, int32_t target, int32_t fodder);
  static void PawnLimitBreakAllocate(int32_t target, std::span<const int16_t> allocation);
  static void PawnLimitBreakReallocate(int32_t target);
  static void PawnAwaken(bool express, int32_t pawn);
  // Sends the talent's book type from the talent table; an unknown kind sends nothing.
  static void TalentInvest(int32_t kind);
  static void TalentReset();

  // Gear, gems, skills and skins.
  static void GearUpgrade(int32_t gearID, int16_t targetLevel);
  static void GearRefine(int32_t gearID, std::span<const bool> preserved, bool useStoredResult);
  static void GearRefineDecision(int32_t gearID, bool keepOrDiscard);
  // The material ids run to the end of the message, without a count.
  static void GearReinforce(bool express, int32_t gearID, std::span<const int32_t> material);
  // Five oil amounts, then the count and ids of the material gear (ids above 0).
  static void GearFeed(int32_t gearID, std::span<const int32_t> reinforceOils, std::span<const int32_t> material);
  static void GearSalvage(std::span<const DataStructure::GearInstance* const> gears);
  // gearID 0 takes replacedGear off without a replacement.
  static void SkillLearn(int32_t gearID, int32_t pawnID, int32_t replacedGear);
  static void GearDiscard(int32_t gearID);
  static void GemUpgrade(int32_t gemID, int16_t targetLevel);
  // No count: the material ids run to the end of the message.
  static void GemReinforce(int32_t gemID, std::span<const int32_t> material);
  static void GemSalvage(std::span<const DataStructure::GearInstance* const> gems);
  static void SkillScrollSalvage(std::span<const DataStructure::GearInstance* const> scrolls);
  // No count: the material ids run to the end of the message.
  static void StarStoneReinforce(int32_t starstoneID, std::span<const int32_t> materialID);
  static void StarStoneBatchReinforce(std::span<const int32_t> targetSSIDs, std::span<const int32_t> materialSSIDs);
  // Each shard stack's id and the amount of it to spend.
  static void SkinReinforce(int32_t skinID, std::span<const DataStructure::ShardInstance> materials);

  // Items and shards.
  static void ShardExchange(const DataStructure::ShardInstance& shard, bool inputBlocker);
  static void ShardExchangePawn(const DataStructure::ShardInstance& shard, int16_t rarity, int32_t count);
  static void LootcrateOpen(int32_t kind, int32_t count);
  // ---- end of heroes, gear and items

  // ---- Summons, teams and loadouts -----------------------------------------------------
  static void PawnPull(int32_t poolKind, int32_t batch, int32_t useGold, int32_t factionId);
  static void TarotCardDrawReward(int32_t iDrawType);
  static void SummonFactionUpdate();
  static void SummonFactionSwitch(int32_t factionId);
  // The wish lists in the player cache's order: the number of dirty lists, then each
  // dirty list (writing clears its flag). Sends nothing when none is dirty.
  static void WishListUpdate(std::span<DataStructure::WishListTeamInstance* const> wishListTeams);

  // Teams and loadouts. The saving requests open no blocker: the client changed its
  // own copy already. A team name longer than Defines::MaxTeamNameLength UTF-16 units
  // is refused (logged, nothing sent).
  static void TeamUpdateName(const DataStructure::TeamInstance& ti);
  // After sending, asks for the team battle-power leaderboard entry to be submitted, so
  // that it follows the new line-up.
  static void TeamUpdatePawn(const DataStructure::TeamInstance& ti);
  static void TeamUpdateStrategy(const DataStructure::TeamInstance& ti);
  // The caller has made the team active locally already.
  static void TeamSetActive(int16_t id);
  static void TeamLockLoadout(const DataStructure::TeamInstance& ti, int16_t lockOrUnlock);
  // The 20 slot gear ids (0 for an empty slot), then the 20 places.
  static void LoadoutUpdateGear(const DataStructure::PawnLoadoutInstance& lo);
  static void LoadoutUpdateStrategy(int32_t id, const DataStructure::BattleStrategy& strategy);
  static void LoadoutTemplateSave(int32_t pawnId, int16_t loadoutIndex);
  // ---- end of summons, teams and loadouts

  // ---- Campaign, expedition and bounty -------------------------------------------------
  static void ChapterRecordInsert(int32_t chapter);
  static void ChapterRewardAccept(int32_t catalog, int16_t difficulty, int16_t index);
  static void XenoChapterRecordInsert(int32_t chapter);
  static void XenoChapterRewardAccept(int32_t xeno, int32_t catalog, int16_t difficulty, int16_t index);
  static void XenoShopPurchase(int32_t xeno, int32_t merchIndex);
  // Sent by the records cache only, until the entry has been loaded.
  static void RequestRecentChapterRecords(int32_t chapter);
  static void RequestTowerRankingList(int16_t towerKind);

  // Expedition: exactly four team places, 0 for an empty or missing one.
  static void ExpeditionBegin(int32_t chapter, int16_t level, std::span<const DataStructure::PawnInstance* const> team);
  // suspend true also ends the running expedition of the chapter.
  static void ExpeditionCollect(int32_t chapter, bool suspend);
  static void ExpeditionCollectAll();
  static void ExpeditionCheck(int32_t chapter);
  static void ExpeditionUseBooster(int32_t chapter, int32_t kind);
  static void ExpeditionLootPurchase(int32_t chapter, int16_t option);

  // Bounty tasks. A dispatch entry is a task index and its heroes, in the order given;
  // each task carries exactly Defines::MaxBountyDispatchPawn hero ids with no count, 0
  // for an empty place. A task with more heroes than that refuses the whole request.
  using BountyDispatch = std::pair<int32_t, std::vector<int32_t>>;
  static void BountyTaskDaysUpdate();
  static void BountyTaskRefresh();
  static void BountyTaskDispatch(std::span<const BountyDispatch> dispatchList);
  // Index -1 claims every finished task.
  static void BountyTaskReceived(int32_t index);
  // ---- end of campaign, expedition and bounty

  // ---- Arena and merchants -------------------------------------------------------------
  static void ArenaSync();
  static void ArenaLoad();
  static void ArenaParticipate();
  static void ArenaRivalRefresh(int16_t index, bool block);
  static void ArenaParticipantReplicate();
  static void ArenaTopPlayerReplicate();
  static void ArenaDefenseLoad();
  static void ArenaStaminaPurchase();
  static void ArenaTierRewardClaim(int16_t tier);
  static void ArenaLeaderboardReplicate();
  static void ArenaDefenseTeamBriefReplicate(int32_t player);
  static void BattleFriendly(int16_t teamID, int32_t rival);

  // Merchants: manually true for the player's restock, false for an outdated stock.
  static void MerchantRefresh(MerchantType merchant, bool manually, bool blockInput);
  static void MerchantSimpleRefresh(MerchantSimpleType merchant, bool manually, bool blockInput);
  static void MerchantTrade(MerchantType merchant, int16_t index);
  static void MerchantTradeSimple(MerchantSimpleType merchant, int32_t kind);
  // ---- end of arena and merchants

  // ---- Battles -------------------------------------------------------------------------
  // Pushes one record's body into the packet under construction.
  using PacketProviderFunction = std::function<void(NetPacket& packet)>;

  // What the battle-end requests read of a hero of the player's side; the battle's hero
  // implements it. The requests read it while they build and keep nothing.
  class BattleEndPawn {
   public:
    virtual int32_t heroId() const = 0;  // id of the hero's view
    // The 42-byte hero statistics block.
    virtual void WriteStatsToNetPacket(NetPacket& packet) const = 0;

   protected:
    ~BattleEndPawn() = default;
  };

  // How a request reads a hero view. The views sit above the records, so their layer
  // installs the reader; until it has, a request that names heroes by view logs and
  // sends nothing. `strategy` gives the preset `preset` of the hero, or null for a preset
  // the hero does not have.
  struct PawnViewReader {
    std::function<int32_t(const Wrapper::Pawn& pawn)> id;
    std::function<const DataStructure::BattleStrategy*(const Wrapper::Pawn& pawn, int16_t preset)> strategy;
  };
  static void SetPawnViewReader(PawnViewReader reader);

  // Battle starts, one message for every mode told apart by its leading BattleMode.
  static void BattleStartCampaign(int16_t teamID);
  static void BattleStartArena(int16_t teamID, int16_t rivalIndex);
  static void BattleStartChallenge(int32_t chapter, int32_t level, int16_t teamID);
  static void BattleStartRanging(int32_t chapter, int16_t teamID);
  static void BattleStartXeno(int32_t chapter, int16_t teamID);
  static void BattleStartGuildCampaign(int16_t teamID);
  static void BattleStartGuildWar(int16_t teamID, int16_t rivalIndex);
  static void BattleStartParalogue(int32_t chapter, int16_t teamID);
  static void BattleStartChallengeTower(int16_t teamID, int16_t towerKind);
  static void BattleStartExplore(int16_t teamID, int32_t enemyID);
  static void BattleStartMaze(int16_t teamID, int32_t enemyID);
  static void BattleStartTestBattle(int32_t chapterKind);
  static void BattleStartTestChallenge(int32_t chapterKind, int16_t teamID);
  // The result and, per hero of the player's side in list order, its id and statistics.
  // A null entry is left out of the count and the list.
  static void BattleEnd(BattleResult result, std::span<const BattleEndPawn* const> team);
  static void BattleKill(int32_t enemyProxyID, const glm::vec3& position, float maxHp, float damageTaken);
  static void BattleDropBuyBack();
  // The type and recording unit, then the body `func` pushes; an empty func sends nothing.
  static void BattleRecordKeyframe(KeyframeType type, int32_t battleId, const PacketProviderFunction& func);
  // Stores the type and the guild war battle to be shown (none for an arena replay) in
  // the battle set-up record, where the replay the server answers with finds them.
  static void BattleReplay(int32_t attackerID, int32_t defenderID, int64_t startTime, ReplayType type,
                           std::shared_ptr<const DataStructure::GuildWarBattle> replayData);
  static void BattleDamageReport(int32_t kind, int32_t abi, int16_t id, int16_t team,
                                 const DataStructure::BattleDamageReport& report);
  static void BattleUseTicket(BattleMode mode, int32_t chapter);
  static void BattleReportRangingData(int32_t dropBox, int64_t damage);
  // The id of the account cache's active team.
  static void TestChallengeUpload();
  // ---- end of battles

  // ---- Realm ---------------------------------------------------------------------------
  static void RealmParticipantLoad();
  // The count of heroes, then each hero's id; null entries are left out.
  static void RealmParticipate(std::span<const Wrapper::Pawn* const> brigade);
  static void RealmBattleStart(const DataStructure::RealmEncounterInstance& encounter);
  // The layout of BattleEnd under the Realm's identifier.
  static void RealmBattleEnd(BattleResult result, std::span<const BattleEndPawn* const> team);
  static void RealmGameOver();
  static void RealmZoneEnter(int16_t zoneId);
  static void RealmZoneIncreaseLevel();
  static void RealmObtainableTrigger(int32_t encounterID);
  static void RealmObtainableObtain(int32_t encounterID, int32_t index);
  // Exactly four hero ids, one per party slot; 0 for a slot without a hero (null, or
  // past the end of `party`).
  static void RealmPartyUpdate(std::span<const Wrapper::Pawn* const> party);
  static void RealmPartyStrategyUpdate(const Wrapper::Pawn& pawn, int16_t presetIndex);
  static void RealmGearUse(int32_t pawnId, int32_t gearId, int16_t place);
  static void RealmSkillLearn(int32_t pawnId, int16_t place);
  // The current zone and the two location coordinates of the save state as they stand.
  static void RealmUpdateState(const DataStructure::RealmSaveState& saveState);
  static void RealmCollectibleCollect(int16_t order);
  static void RealmRest();
  static void RealmPurchaseLevel();
  static void RealmRevive();
  static void RealmShopTrade(int32_t kind);
  static void RealmReviveAlly(std::span<const Wrapper::Pawn* const> list);
  static void RealmCheat(int16_t option, int32_t data, int32_t data2);
  static void RealmArtifactUse(RealmArtifactType type, int32_t data0, int32_t data1);
  static void RealmOpenTreasure();
  static void RealmLeaderboardQuery();
  static void RealmTalentUnlock(int16_t index);
  static void RealmPassportRewardReceive(int32_t kind);
  static void RealmCurrencyExchange(int32_t cost);
  // ---- end of Realm

  // ---- Explore and Maze ----------------------------------------------------------------
  // The battle results write the result, then hand the packet to `packBattleResult` (the
  // mode cache's PackBattleResult), which appends the block of every hero in the battle;
  // without it nothing is sent.
  static void ExploreSaveUpdate();
  static void ExploreLoadBattle();
  static void ExploreSelectSkill(int32_t enemyId, int32_t index);
  static void ExploreZoneEnter(int32_t zoneId);
  static void ExploreLocationUpdate(const DataStructure::ExploreSaveData& saveData);
  static void ExploreGameReset();
  static void ExploreBattleResult(BattleResult result, const PacketProviderFunction& packBattleResult);
  static void MazeSaveUpdate();
  static void MazeLoadBattle();
  static void MazeSelectSkill(int32_t enemyId, int32_t index);
  static void MazeZoneEnter(int32_t zoneId);
  static void MazeLocationUpdate(const DataStructure::MazeSaveData& saveData);
  static void MazeGameReset();
  static void MazeBattleResult(BattleResult result, const PacketProviderFunction& packBattleResult);
  static void MazeEventBuyGoods(int32_t shopId);
  static void MazeEventGoto(int32_t eventIndex);
  static void MazeOpenTreasure(int32_t zoneIndex);
  static void MazeRevivePawns();
  // ---- end of Explore and Maze

  // ---- Arena, challenge, Legion and Xarena ---------------------------------------------
  static void RangingRecharge();
  static void UpdateOpenArenaFlag(int16_t isOpen);
  static void LegionParticipate(std::span<const Wrapper::Pawn* const> legionTeam);
  static void LegionTimeQuery();
  // The arrays below are written whole with no count: the receiver counts by length.
  static void LegionBattleStart(int32_t chapter, std::span<const int32_t> battleTeam);
  static void LegionBattleVictory(std::span<const DataStructure::LegionBattleStat> playerTeamStats);
  static void LegionBattleDefeated(std::span<const DataStructure::LegionBattleStat> enemyTeamStats);
  static void LegionBattleAbort();
  static void LegionActiveTeamSync(std::span<const int32_t> activeTeam);
  static void LegionPawnSkillSync(const DataStructure::LegionPawn& pawn);
  static void LegionPawnStrategySync(const DataStructure::LegionPawn& pawn);
  static void PurchaseSpecialChapterClearTimes(int32_t chapter);
  static void RequestAcceptQuestChainReward(int32_t questKind);
  static void RequestXarenaTopParticipantLoad();
  static void RequestXarenaGetParticipantTeams(int32_t player, bool block);
  static void RequestXarenaRefreshRivals();
  static void RequestXarenaDrawReward();
  static void RequestXarenaBattleStart(int32_t player, int32_t rank, bool block);
  // The rounds played: their results, then per round the player's side of that round
  // (entries present with side 1), each as hero id and statistics. Nothing is sent when
  // `result` or `teams` holds fewer than battleRound rounds.
  static void RequestXarenaBattleEnd(int32_t battleRound, std::span<const BattleResult> result,
                                     std::span<const std::vector<const DataStructure::MultiTeamBattlePawnData*>> teams);
  static void RequestXarenaGetDefenseRecord(int64_t newestTime);
  // Exactly three values, one per defence team; nothing is sent for fewer.
  static void RequestXarenaDefenseTeamSave(std::span<const int32_t> defenseTeamBattlePower);
  static void RequestXarenaPurchaseTicket();
  static void RequestXarenaDefenseTeamShuffle(int32_t defOrAtt, std::span<const int32_t> indexes);
  static void RequestXarenaSeasonEntrance();
  // Never blocks: the attack screen shows its own waiting panel.
  static void RequestXarenaBattleReserve(int32_t player, int32_t rank, bool block);
  static void UpdateChallengeTowerTimeline();
  // ---- end of arena, challenge, Legion and Xarena

  // ---- Guild and guild war -------------------------------------------------------------
  // Typed texts are held to the limits of Defines in UTF-16 units (name 16, introduction
  // and recruiting post 60, announcement 150, chat line 128, search text 16): a longer
  // text is refused with a log line, and nothing is sent or blocked.
  static void RequestGuildOpenChapter(int32_t chapter);
  static void RequestQueryGuildBossDamageHistory(int32_t chapter);
  static void RequestCheckGuildChapter();
  static void RequestGuildChapterLeaderboardQuery();
  static void RequestGuildWarLeaderboardQuery();
  static void RequestGuildWarRivalLoad();
  // Blocks until the next GuildWarRivalMatch, not until a refresh reply.
  static void RequestGuildWarRivalRefresh();
  static void RequestGuildWarRivalMatch();
  static void RequestPurchaseGuildWarStamina();
  static void RequestGuildCreate(std::string_view name, std::string_view introduction, std::string_view announcement,
                                 int16_t needCheck, int16_t flag, int16_t levelLimit);
  static void RequestGuildGetRecommend(int32_t start, int32_t len);
  static void RequestGuildSubmitApplication(int32_t guildID);
  static void RequestGuildQuit();
  static void RequestGuildDisband();
  static void RequestGuildKick(int32_t memberID);
  static void ReuqestGuildChangePosition(int32_t memberID, int16_t targetPosition);
  // needCheck goes as one byte here, as i16 in RequestGuildCreate.
  static void ReuqestGuildModifyInfo(std::string_view introduction, std::string_view announcement, bool needCheck,
                                     int16_t limitLevel, int16_t flag);
  static void RequestGuildCheckIn();
  // One application answered: res true accepts, false refuses.
  static void RequestGuildProcessRequest(int32_t requester, bool res);
  static void RequestGuildSearch(std::string_view searchName);
  static void RequestGuildGetInfo(int32_t guildID);
  // A guild chat line; without a text, the guild chat history.
  static void RequestGuildChat(std::string_view content);
  static void RequestGuildChat();
  static void RequestGuildPublishRecruitInfo(std::string_view content);
  // Every element of pawns, with no count before them.
  static void RequestGuildDelegationBegin(int32_t delegation, int32_t team, std::span<const int32_t> pawns);
  static void RequestGuildDelegationComplete(int32_t delegation);
  static void RequestGuildDelegationAccelerate(int32_t delegation);
  static void RequestGuildDelegationTeamUnlock();
  static void RequestGuildWarLadderGet();
  static void RequestGuildWarPlayerLadderGet();
  static void RequestGuildWarApply();
  static void RequestGuildWarApprove(int32_t targetID);
  static void RequestGuildWarReject(int32_t targetID);
  static void RequestGuildWarHide(int32_t targetID);
  static void RequestGuildWarShow(int32_t targetID);
  static void RequestGuildWarRegister();
  static void RequestGuildWarBattleHistoryGet();
  // ---- end of guild and guild war

  // ---- Social, chat, leaderboards and achievements -------------------------------------
  // The whole payload is the chat line's record. Its text is held to 128 UTF-16 units
  // (a recruiting notice's introduction to 60); a longer one is refused and not sent.
  static void PlayerChat(const DataStructure::ChatMessage& message);
  static void RequestWorldChatHistory();
  static void AccountBriefLoad(int32_t playerID);
  // Friends go by a 64-bit guid, except for the stamina gifts.
  static void FriendLoad(bool blockInput);
  static void FriendAdd(bool blockInput, int64_t guid);
  static void FriendDel(bool blockInput, int64_t guid);
  static void FriendPushStamina(bool blockInput, int32_t friendGuid);
  static void FriendTakeStamina(bool blockInput, int32_t friendGuid);
  // The nickname is held to 16 UTF-16 units.
  static void FriendSearch(bool blockInput, std::string_view nickname);
  static void FriendAccept(bool blockInput, int64_t guid);
  static void FriendRefuse(bool blockInput, int64_t guid);
  static void FriendRecommand(bool blockInput);
  static void TeamSnapshotLoad(int32_t playerID, int32_t kind);
  // The leaderboard type goes as i16.
  static void ReuqestLeaderboardQueryPlayer(int32_t player, LeaderboardType type, bool block);
  static void ReuqestLeaderboardQueryRangeByRank(LeaderboardType type, uint32_t start, uint32_t count, bool block);
  static void ReuqestLeaderboardSubmit(LeaderboardType type, bool block);
  static void RequestAchievmentMaxScore();
  static void RequestAchievementRecord(LeaderboardType type, int32_t startID);
  static void RequestAchievementAcceptReward(int32_t achievementID);
  // i16 count, then every id.
  static void PawnsBriefLoad(int32_t playerID, std::span<const int32_t> pawnIds);
  // ---- end of social, chat, leaderboards and achievements

  // ---- Shop, offers and VIP ------------------------------------------------------------
  static void BundlePurchase(int32_t bundleKind);
  static void MarketshopLoad(bool blockInput);
  static void MarketshopBuy(bool blockInput, int16_t shopType, int32_t itemKind, int32_t itemPrice);
  static void SkinshopLoad(bool blockInput);
  static void SyncTicketRefresh();
  static void PurchaseSyncTicket(UsedTicketType nType);
  // kind: the active reward set (1 or 2); maxDayStatus: days since it began, 1 to 3.
  static void RequestAcceptFirstRechargeReward(int32_t kind, int32_t maxDayStatus);
  static void RequestAcceptFirstRechargeStatusLoad();
  static void MissionShopAcceptReward(int32_t kind);
  // The product id goes as ascii.
  static void RequestPurchaseBundle(std::string_view productID);
  static void RequestBarrackExpand(int16_t purchaseTimes);
  static void VipAcceptUpgradeReward(int32_t level, int32_t fare);
  static void VipAcceptDailyReward();
  // i32 count (not i16), then every item.
  static void UpdateSelectableProductItems(int32_t kind, std::span<const int32_t> items);
  static void SelectableProductRefresh(int32_t kind);
  static void SelectableProductPurchase(int32_t kind);
  // ---- end of shop, offers and VIP

  // ---- Events, rewards and items -------------------------------------------------------
  // index: the royal supply, 0 or 1.
  static void EventRoyalSupplyAccept(int16_t index);
  static void EventRoyalSupplyPurchase(int16_t index);
  static void EventDailyQuestRefresh();
  static void EventDailyQuestAccept(int32_t kind);
  static void MilestoneProceed();
  static void RequestConveneStartTimeModify();
  static void FestivalEventLoad(int32_t seasonID);
  static void FestivalEventDailyReward();
  static void FestivalEventQuestReward(int32_t eventIndex);
  static void FestivalEventBundleReward(int32_t bundleIndex, int32_t eventIndex);
  static void AlertNotifyRequest();
  static void AlertObtainRequest(int32_t msgID, int32_t locale);
  static void BattleTicketOpen(int32_t kind, int32_t count);
  static void ReceiveIdleReward();
  static void IdleRewardFastLoot(int32_t costPrice);
  static void RequestMilestoneDailyRewardRedeem();
  static void RequestMilestoneQuestRewardRedeem(int32_t questKind);
  // VipTicketUse and BattleTicketUse send the same message.
  static void VipTicketUse(int32_t type);
  static void BattleTicketUse(int32_t type);
  // itemType: the item's MerchType; subType: its kind.
  static void UseAccelerationTicket(int32_t itemType, int32_t subType, int32_t count);
  static void UsePassiveSkillRandomBox(int32_t itemType, int32_t subType, int32_t count);
  // ---- end of events, rewards and items

  // ---- Account, heroes, teams and server -----------------------------------------------
  // The e-mail address is held to 256 UTF-16 units, the real name and the identity
  // number to 32, the nickname to 16; a longer text is refused and not sent. None of
  // these texts is ever logged.
  static void PlayerLinkEmail(std::string_view email, std::string_view code);
  // The console handles Command itself and never sends it.
  static void CheatcodeInput(CheatMode mode, int32_t number, int32_t appendix);
  static void SummonRecordLoad();
  static void PawnFetterOwnerUpdate(int32_t kind, int16_t slot, int32_t pawnID);
  static void PawnFetterOtherUpdate(int32_t kind, int16_t slot, int64_t aidID);
  static void PawnAidOtherLoad();
  static void PawnAidOwnerUpdate(int16_t slot, int32_t pawnID);
  static void PawnAidOwnerRemove(int16_t slot, int64_t pawnAidID);
  static void PawnLevelReset(int32_t pawnID, bool block);
  // One team place's strategy options, encoded by the team strategy cache above this
  // library: i32 team, i16 place, the target, ultra and support option words (i64
  // each), i16 in use (1 or 0). Callers write PlayerUpdateTeamMemberStrategy(team, pos,
  // option); the cache's source instantiates it.
  template <class Cache = LocalTeamStrategy>
  static void PlayerUpdateTeamMemberStrategy(int32_t team, int16_t pos, const typename Cache::StrategyOption& strategy);
  static void SwitchServerList(bool blockInput);
  static void SwitchServerSubmit(bool blockInput, int32_t serverID);
  // i32 number of merges, then each merge record in list order.
  static void PawnBatchMerge(const std::vector<DataStructure::PawnMergeCombine>& combines);
  static void RequestAntiAddictionAuthenticate(std::string_view name, std::string_view ID);
  static void RequestAntiAddictionUpdatePlayTime();
  static void CharacterCreate(std::string_view nickname, int16_t sex);
  static void ResonatingCrystalSlotSetPawn(int32_t slot, const Wrapper::Pawn& pawn);
  static void ResonatingCrystalRemovePawn(int32_t slot);
  static void ResonatingCrystalSlotAccelerate(int32_t slot);
  static void RequestResonatingCrystalSlotUnlock();
  static void GetPawnHandbookReward(int32_t pawnKind);
  static void UpdateGuideStep(int32_t guideStep, int32_t subGuideStep);
  static void TarotCardWishUpdate(int32_t iKeyId);
  static void TarotCardRecordLoad();
  static void SummonAppointUpdate();
  static void SummonAppointSetPawn(int32_t poolKind, int32_t keyID, int32_t pawnKind);
  // ---- end of account, heroes, teams and server

 private:
  enum class Block { None, Animated, Plain };

  // Finishes the packet, sends it on the world connection and, when asked, opens the
  // blocker bound to `until`. False when nothing was sent.
  static bool Send(NetPacket& packet, Block block = Block::None, PlayerMessage until = PlayerMessage::Nothing);

  static inline InputBlockerHook sInputBlocker;
  static inline LeaderboardSubmitHook sLeaderboardSubmitter;
};
