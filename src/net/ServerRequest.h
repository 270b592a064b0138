#pragma once
// ServerRequest: every request the client sends to the game server, one function per
// request. Each builds one message (identifier, then its fields in order and width),
// sends it at once on the world connection and, for a request that awaits its reply,
// opens the input blocker bound to the reply's identifier after the message was handed
// to the connection. Nothing waits, returns a result or retries: the reply arrives
// later and goes to whoever subscribed its identifier.
//
// The input blocker belongs to the screen layer above this library; it installs
// itself with SetInputBlocker. A request that could not be sent (no connection, the
// socket refused the frame, a frame too long to describe) opens no blocker, since no
// reply would ever close it: it logs instead.
//
// The namespace is reopened by each library for the requests whose types it owns. This
// header declares those of plain values; the others are declared by
//   model/ServerRequestProgress.h  records of mail, heroes, gear, teams; merchants
//   model/ServerRequestBattle.h    battle results, map-mode records, hero views
//   model/ServerRequestSocial.h    chat lines, merges, leaderboards, tickets, cheats
//   state/ServerRequestAccount.h   requests that read or change the account cache
//   state/ServerRequestTeamStrategy.h  the team place strategy options
//   battle/ServerRequestBattleReplay.h  the replay request and its battle set-up

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/fwd.hpp>

#include "net/PlayerMessage.h"

enum class TimelineType : int16_t;
enum class CustomTimelineType : int16_t;

namespace ServerRequest {

// Opens an input blocker that closes itself once the world connection has handled the
// next message `until`; withAnimation false for a plain blocker.
using InputBlockerHook = std::function<void(PlayerMessage until, bool withAnimation, float delayFadeBlack)>;
void SetInputBlocker(InputBlockerHook hook);

// Seconds of game time a blocker stays invisible, so a quick reply causes no flicker.
inline constexpr float kBlockerDelay = 3.0f;

// Account and purchases.
void PlayerLogout();
void AvatarUpdate(int32_t kind);
void UpdateHideVip(int16_t mHideVip);
void MoneyPurchase(int16_t type, int16_t option);
void SummonPurchase(int16_t option);
void StaminaPurchase();
void GuideClear(int32_t guide);
// Server clock and time-lines.
void ServiceEssentialReplicate();
void ServerTimelineReplicate(TimelineType type);
void CustomTimelineReplicate(CustomTimelineType type);

// ---- Claims and mailbox ------------------------------------------------------------
// Nickname: at most Defines::MaxNicknameLength UTF-16 units; a longer one is refused
// (logged, nothing sent, no blocker).
void NicknameUpdate(std::string_view nickname);
void OnlineRewardReceived();
void CumulativeRechargeReceived(int32_t id);
// Asks the server to resend the cumulative recharge records.
void CumulativeRechargeUpdate();
void ConveneReceived(int32_t id);
void MonthCardReceived(int32_t cardId);
void MonthCardTaskReceived(int32_t taskId);
void GrowthPlanReceived(int32_t planID, int32_t rewardId);
void GrowthPlanRemind(int32_t planID);
void MonthFundReceived(int32_t fundId);
void NewComerLoginClaim();
void DailyLoginClaim();
// Early-adopter and early-stage quest events alike: the quest kind, the reward tier.
void EventEarlyAdopterAcceptQuestReward(int32_t kind);
void EventEarlyAdopterAcceptTierReward(int16_t tier);
// Mailbox: only the mail's id is sent.
void MailLoad(int32_t maxExistMailID, bool blockInput);
void MailReadAll(bool blockInput);
void MailRemoveAll(bool blockInput);
void MailAcceptAll(bool blockInput);

// ---- Heroes, gear and items ----------------------------------------------------------
// Heroes. Hero, gear and shard records send their ids. Fixed repetitions write exactly
// their count of entries, 0 for an entry past the end of the array passed.
void PawnUpgrade(int32_t target, int32_t targetLevel);
// Shares PawnUpgrade's identifier: the three experience scroll amounts.
void PawnUseExpScroll(int32_t target, std::span<const int32_t> amount);
void PawnMerge(int32_t target, std::span<const int32_t> fodder);
void PawnOverLimit(int32_t target, std::span<const int32_t> fodder);
void PawnLimitBreak(bool express, int32_t target, int32_t fodder);
void PawnLimitBreakAllocate(int32_t target, std::span<const int16_t> allocation);
void PawnLimitBreakReallocate(int32_t target);
void PawnAwaken(bool express, int32_t pawn);
void TalentReset();
// Gear, gems, skills and skins.
void GearUpgrade(int32_t gearID, int16_t targetLevel);
void GearRefine(int32_t gearID, std::span<const bool> preserved, bool useStoredResult);
void GearRefineDecision(int32_t gearID, bool keepOrDiscard);
// The material ids run to the end of the message, without a count.
void GearReinforce(bool express, int32_t gearID, std::span<const int32_t> material);
// Five oil amounts, then the count and ids of the material gear (ids above 0).
void GearFeed(int32_t gearID, std::span<const int32_t> reinforceOils, std::span<const int32_t> material);
// gearID 0 takes replacedGear off without a replacement.
void SkillLearn(int32_t gearID, int32_t pawnID, int32_t replacedGear);
void GearDiscard(int32_t gearID);
void GemUpgrade(int32_t gemID, int16_t targetLevel);
// No count: the material ids run to the end of the message.
void GemReinforce(int32_t gemID, std::span<const int32_t> material);
// No count: the material ids run to the end of the message.
void StarStoneReinforce(int32_t starstoneID, std::span<const int32_t> materialID);
void StarStoneBatchReinforce(std::span<const int32_t> targetSSIDs, std::span<const int32_t> materialSSIDs);
void LootcrateOpen(int32_t kind, int32_t count);

// ---- Summons, teams and loadouts -----------------------------------------------------
void PawnPull(int32_t poolKind, int32_t batch, int32_t useGold, int32_t factionId);
// i16 count, then each hero's i32 id; blocks input until its reply.
void PawnSalvage(std::span<const int32_t> pawnIds);
void TarotCardDrawReward(int32_t iDrawType);
void SummonFactionUpdate();
void SummonFactionSwitch(int32_t factionId);
// The caller has made the team active locally already.
void TeamSetActive(int16_t id);
void LoadoutTemplateSave(int32_t pawnId, int16_t loadoutIndex);

// ---- Campaign, expedition and bounty -------------------------------------------------
void ChapterRecordInsert(int32_t chapter);
void ChapterRewardAccept(int32_t catalog, int16_t difficulty, int16_t index);
void XenoChapterRecordInsert(int32_t chapter);
void XenoChapterRewardAccept(int32_t xeno, int32_t catalog, int16_t difficulty, int16_t index);
void XenoShopPurchase(int32_t xeno, int32_t merchIndex);
// Sent by the records cache only, until the entry has been loaded.
void RequestRecentChapterRecords(int32_t chapter);
void RequestTowerRankingList(int16_t towerKind);
// suspend true also ends the running expedition of the chapter.
void ExpeditionCollect(int32_t chapter, bool suspend);
void ExpeditionCollectAll();
void ExpeditionCheck(int32_t chapter);
void ExpeditionUseBooster(int32_t chapter, int32_t kind);
void ExpeditionLootPurchase(int32_t chapter, int16_t option);
// Bounty tasks. A dispatch entry is a task index and its heroes, in the order given;
// each task carries exactly Defines::MaxBountyDispatchPawn hero ids with no count, 0
// for an empty place. A task with more heroes than that refuses the whole request.
using BountyDispatch = std::pair<int32_t, std::vector<int32_t>>;
void BountyTaskDaysUpdate();
void BountyTaskRefresh();
void BountyTaskDispatch(std::span<const BountyDispatch> dispatchList);
// Index -1 claims every finished task.
void BountyTaskReceived(int32_t index);

// ---- Arena ---------------------------------------------------------------------------
void ArenaSync();
void ArenaLoad();
void ArenaParticipate();
void ArenaRivalRefresh(int16_t index, bool block);
void ArenaParticipantReplicate();
void ArenaTopPlayerReplicate();
void ArenaDefenseLoad();
void ArenaStaminaPurchase();
void ArenaTierRewardClaim(int16_t tier);
void ArenaLeaderboardReplicate();
void ArenaDefenseTeamBriefReplicate(int32_t player);
void BattleFriendly(int16_t teamID, int32_t rival);

// ---- Battles -------------------------------------------------------------------------
// Battle starts, one message for every mode told apart by its leading BattleMode.
void BattleStartCampaign(int16_t teamID);
void BattleStartArena(int16_t teamID, int16_t rivalIndex);
void BattleStartChallenge(int32_t chapter, int32_t level, int16_t teamID);
void BattleStartRanging(int32_t chapter, int16_t teamID);
void BattleStartXeno(int32_t chapter, int16_t teamID);
void BattleStartGuildCampaign(int16_t teamID);
void BattleStartGuildWar(int16_t teamID, int16_t rivalIndex);
void BattleStartParalogue(int32_t chapter, int16_t teamID);
void BattleStartChallengeTower(int16_t teamID, int16_t towerKind);
void BattleStartExplore(int16_t teamID, int32_t enemyID);
void BattleStartMaze(int16_t teamID, int32_t enemyID);
void BattleStartTestBattle(int32_t chapterKind);
void BattleStartTestChallenge(int32_t chapterKind, int16_t teamID);
void BattleKill(int32_t enemyProxyID, const glm::vec3& position, float maxHp, float damageTaken);
void BattleDropBuyBack();
void BattleReportRangingData(int32_t dropBox, int64_t damage);

// ---- Realm ---------------------------------------------------------------------------
void RealmParticipantLoad();
void RealmGameOver();
void RealmZoneEnter(int16_t zoneId);
void RealmZoneIncreaseLevel();
void RealmObtainableTrigger(int32_t encounterID);
void RealmObtainableObtain(int32_t encounterID, int32_t index);
void RealmGearUse(int32_t pawnId, int32_t gearId, int16_t place);
void RealmSkillLearn(int32_t pawnId, int16_t place);
void RealmCollectibleCollect(int16_t order);
void RealmRest();
void RealmPurchaseLevel();
void RealmRevive();
void RealmShopTrade(int32_t kind);
#ifdef GAME_DEVELOPER_BUILD
// The developer cheat request; developer builds only.
void RealmCheat(int16_t option, int32_t data, int32_t data2);
#endif
void RealmOpenTreasure();
void RealmLeaderboardQuery();
void RealmTalentUnlock(int16_t index);
void RealmPassportRewardReceive(int32_t kind);
void RealmCurrencyExchange(int32_t cost);

// ---- Explore and Maze ----------------------------------------------------------------
void ExploreSaveUpdate();
void ExploreLoadBattle();
void ExploreSelectSkill(int32_t enemyId, int32_t index);
void ExploreZoneEnter(int32_t zoneId);
void ExploreGameReset();
void MazeSaveUpdate();
void MazeLoadBattle();
void MazeSelectSkill(int32_t enemyId, int32_t index);
void MazeZoneEnter(int32_t zoneId);
void MazeGameReset();
void MazeEventBuyGoods(int32_t shopId);
void MazeEventGoto(int32_t eventIndex);
void MazeOpenTreasure(int32_t zoneIndex);
void MazeRevivePawns();

// ---- Arena, challenge, Legion and Xarena ---------------------------------------------
void RangingRecharge();
void UpdateOpenArenaFlag(int16_t isOpen);
void LegionTimeQuery();
// The arrays below are written whole with no count: the receiver counts by length.
void LegionBattleStart(int32_t chapter, std::span<const int32_t> battleTeam);
void LegionBattleAbort();
void LegionActiveTeamSync(std::span<const int32_t> activeTeam);
void PurchaseSpecialChapterClearTimes(int32_t chapter);
void RequestAcceptQuestChainReward(int32_t questKind);
void RequestXarenaTopParticipantLoad();
void RequestXarenaGetParticipantTeams(int32_t player, bool block);
void RequestXarenaRefreshRivals();
void RequestXarenaDrawReward();
void RequestXarenaBattleStart(int32_t player, int32_t rank, bool block);
void RequestXarenaGetDefenseRecord(int64_t newestTime);
// Exactly three values, one per defence team; nothing is sent for fewer.
void RequestXarenaDefenseTeamSave(std::span<const int32_t> defenseTeamBattlePower);
void RequestXarenaPurchaseTicket();
void RequestXarenaDefenseTeamShuffle(int32_t defOrAtt, std::span<const int32_t> indexes);
void RequestXarenaSeasonEntrance();
// Never blocks: the attack screen shows its own waiting panel.
void RequestXarenaBattleReserve(int32_t player, int32_t rank, bool block);
void UpdateChallengeTowerTimeline();

// ---- Guild and guild war -------------------------------------------------------------
// Typed texts are held to the limits of Defines in UTF-16 units (name 16, introduction
// and recruiting post 60, announcement 150, chat line 128, search text 16): a longer
// text is refused with a log line, and nothing is sent or blocked.
void RequestGuildOpenChapter(int32_t chapter);
void RequestQueryGuildBossDamageHistory(int32_t chapter);
void RequestCheckGuildChapter();
void RequestGuildChapterLeaderboardQuery();
void RequestGuildWarLeaderboardQuery();
void RequestGuildWarRivalLoad();
// Blocks until the next GuildWarRivalMatch, not until a refresh reply.
void RequestGuildWarRivalRefresh();
void RequestGuildWarRivalMatch();
void RequestPurchaseGuildWarStamina();
void RequestGuildCreate(std::string_view name, std::string_view introduction, std::string_view announcement,
                        int16_t needCheck, int16_t flag, int16_t levelLimit);
void RequestGuildGetRecommend(int32_t start, int32_t len);
void RequestGuildSubmitApplication(int32_t guildID);
void RequestGuildQuit();
void RequestGuildDisband();
void RequestGuildKick(int32_t memberID);
void ReuqestGuildChangePosition(int32_t memberID, int16_t targetPosition);
// needCheck goes as one byte here, as i16 in RequestGuildCreate.
void ReuqestGuildModifyInfo(std::string_view introduction, std::string_view announcement, bool needCheck,
                            int16_t limitLevel, int16_t flag);
void RequestGuildCheckIn();
// One application answered: res true accepts, false refuses.
void RequestGuildProcessRequest(int32_t requester, bool res);
void RequestGuildSearch(std::string_view searchName);
void RequestGuildGetInfo(int32_t guildID);
// A guild chat line; without a text, the guild chat history.
void RequestGuildChat(std::string_view content);
void RequestGuildChat();
void RequestGuildPublishRecruitInfo(std::string_view content);
// Every element of pawns, with no count before them.
void RequestGuildDelegationBegin(int32_t delegation, int32_t team, std::span<const int32_t> pawns);
void RequestGuildDelegationComplete(int32_t delegation);
void RequestGuildDelegationAccelerate(int32_t delegation);
void RequestGuildDelegationTeamUnlock();
void RequestGuildWarLadderGet();
void RequestGuildWarPlayerLadderGet();
void RequestGuildWarApply();
void RequestGuildWarApprove(int32_t targetID);
void RequestGuildWarReject(int32_t targetID);
void RequestGuildWarHide(int32_t targetID);
void RequestGuildWarShow(int32_t targetID);
void RequestGuildWarRegister();
void RequestGuildWarBattleHistoryGet();

// ---- Social, chat, leaderboards and achievements -------------------------------------
void RequestWorldChatHistory();
void AccountBriefLoad(int32_t playerID);
// Friends go by a 64-bit guid, except for the stamina gifts.
void FriendLoad(bool blockInput);
void FriendAdd(bool blockInput, int64_t guid);
void FriendDel(bool blockInput, int64_t guid);
void FriendPushStamina(bool blockInput, int32_t friendGuid);
void FriendTakeStamina(bool blockInput, int32_t friendGuid);
// The nickname is held to 16 UTF-16 units.
void FriendSearch(bool blockInput, std::string_view nickname);
void FriendAccept(bool blockInput, int64_t guid);
void FriendRefuse(bool blockInput, int64_t guid);
void FriendRecommand(bool blockInput);
void TeamSnapshotLoad(int32_t playerID, int32_t kind);
void RequestAchievmentMaxScore();
void RequestAchievementAcceptReward(int32_t achievementID);
// i16 count, then every id.
void PawnsBriefLoad(int32_t playerID, std::span<const int32_t> pawnIds);

// ---- Shop, offers and VIP ------------------------------------------------------------
void BundlePurchase(int32_t bundleKind);
void MarketshopLoad(bool blockInput);
void MarketshopBuy(bool blockInput, int16_t shopType, int32_t itemKind, int32_t itemPrice);
void SkinshopLoad(bool blockInput);
void SyncTicketRefresh();
// kind: the active reward set (1 or 2); maxDayStatus: days since it began, 1 to 3.
void RequestAcceptFirstRechargeReward(int32_t kind, int32_t maxDayStatus);
void RequestAcceptFirstRechargeStatusLoad();
void MissionShopAcceptReward(int32_t kind);
// The product id goes as ascii.
void RequestPurchaseBundle(std::string_view productID);
void RequestBarrackExpand(int16_t purchaseTimes);
void VipAcceptUpgradeReward(int32_t level, int32_t fare);
void VipAcceptDailyReward();
// i32 count (not i16), then every item.
void UpdateSelectableProductItems(int32_t kind, std::span<const int32_t> items);
void SelectableProductRefresh(int32_t kind);
void SelectableProductPurchase(int32_t kind);

// ---- Events, rewards and items -------------------------------------------------------
// index: the royal supply, 0 or 1.
void EventRoyalSupplyAccept(int16_t index);
void EventRoyalSupplyPurchase(int16_t index);
void EventDailyQuestRefresh();
void EventDailyQuestAccept(int32_t kind);
void MilestoneProceed();
void RequestConveneStartTimeModify();
void FestivalEventLoad(int32_t seasonID);
void FestivalEventDailyReward();
void FestivalEventQuestReward(int32_t eventIndex);
void FestivalEventBundleReward(int32_t bundleIndex, int32_t eventIndex);
void AlertNotifyRequest();
void AlertObtainRequest(int32_t msgID, int32_t locale);
void BattleTicketOpen(int32_t kind, int32_t count);
void ReceiveIdleReward();
void IdleRewardFastLoot(int32_t costPrice);
void RequestMilestoneDailyRewardRedeem();
void RequestMilestoneQuestRewardRedeem(int32_t questKind);
// VipTicketUse and BattleTicketUse send the same message.
void VipTicketUse(int32_t type);
void BattleTicketUse(int32_t type);
// itemType: the item's MerchType; subType: its kind.
void UseAccelerationTicket(int32_t itemType, int32_t subType, int32_t count);
void UsePassiveSkillRandomBox(int32_t itemType, int32_t subType, int32_t count);

// ---- Account, heroes, teams and server -----------------------------------------------
// The e-mail address is held to 256 UTF-16 units, the real name and the identity
// number to 32, the nickname to 16; a longer text is refused and not sent. None of
// these texts is ever logged.
void PlayerLinkEmail(std::string_view email, std::string_view code);
void SummonRecordLoad();
void PawnFetterOwnerUpdate(int32_t kind, int16_t slot, int32_t pawnID);
void PawnFetterOtherUpdate(int32_t kind, int16_t slot, int64_t aidID);
void PawnAidOtherLoad();
void PawnAidOwnerUpdate(int16_t slot, int32_t pawnID);
void PawnAidOwnerRemove(int16_t slot, int64_t pawnAidID);
void PawnLevelReset(int32_t pawnID, bool block);
void SwitchServerList(bool blockInput);
void SwitchServerSubmit(bool blockInput, int32_t serverID);
void RequestAntiAddictionAuthenticate(std::string_view name, std::string_view ID);
void RequestAntiAddictionUpdatePlayTime();
void CharacterCreate(std::string_view nickname, int16_t sex);
void ResonatingCrystalRemovePawn(int32_t slot);
void ResonatingCrystalSlotAccelerate(int32_t slot);
void RequestResonatingCrystalSlotUnlock();
void GetPawnHandbookReward(int32_t pawnKind);
void TarotCardWishUpdate(int32_t iKeyId);
void TarotCardRecordLoad();
void SummonAppointUpdate();
void SummonAppointSetPawn(int32_t poolKind, int32_t keyID, int32_t pawnKind);

}  // namespace ServerRequest
