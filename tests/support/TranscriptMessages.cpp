#include "support/TranscriptMessages.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <map>

#include "net/NetPacket.h"
#include "net/NetReader.h"
#include "support/Transcript.h"
#include "support/WireRecords.h"

namespace {

namespace B = TranscriptBody;

template <class Body>
TranscriptMessage Describe(PlayerMessage id, std::string_view name = {}) {
  TranscriptMessage message;
  message.id = id;
  message.name = name.empty() ? PlayerMessageName(id) : name;
  message.encode = [id](const WireValue& fields) {
    Body body{};
    wire_reflect::AssignRecord(body, fields);
    NetPacket packet = NetPacket::Create(id);
    wire_reflect::Put(packet, body);
    if (!packet.UpdateHeader()) throw WireValueError("the message does not fit in one frame");
    const std::span<const uint8_t> bytes = packet.Base();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  };
  message.decode = [](std::span<const uint8_t> bytes) {
    NetReader reader(bytes);
    Body body{};
    wire_reflect::Take(reader, body);
    if (reader.Remaining() != 0)
      throw WireValueError(std::to_string(reader.Remaining()) + " bytes are left after the body");
    return wire_reflect::ShowFields(body, false);
  };
  return message;
}

// A request body that only the battle start of one mode has: it decodes only a body whose
// leading i16 is that mode, so that another mode's start of the same size reads as its own.
template <class Body>
TranscriptMessage DescribeMode(PlayerMessage id, int16_t mode) {
  TranscriptMessage message = Describe<Body>(id);
  message.decode = [decode = message.decode, mode](std::span<const uint8_t> bytes) {
    NetReader reader(bytes);
    if (reader.Remaining() < 2 || reader.ReadI16() != mode) throw WireValueError("another mode's battle start");
    return decode(bytes);
  };
  return message;
}

// What the server sends, with the body each handler reads. PlayerLoad and
// PlayerLoginFinish are described ahead of their handlers so that transcripts can carry
// the whole login.
const std::vector<TranscriptMessage>& ServerTable() {
  static const std::vector<TranscriptMessage> table = [] {
    std::vector<TranscriptMessage> t = {
        Describe<DataStructure::AccountInfo>(PlayerMessage::PlayerLoad),
        Describe<B::LoginFinish>(PlayerMessage::PlayerLoginFinish),
        Describe<B::DailyLogin>(PlayerMessage::NewComerUpdate),
        Describe<B::TeamLoad>(PlayerMessage::TeamLoad),
        Describe<B::WishLoad>(PlayerMessage::WishLoad),
        Describe<B::TeamStrategyLoad>(PlayerMessage::PlayerTeamStrategyLoad),
        Describe<B::VipLoad>(PlayerMessage::VipLoad),
        Describe<B::VipLevel>(PlayerMessage::VipLevelUpdate),
        Describe<DataStructure::VipPrivilege>(PlayerMessage::VipPrivilegeUpdate),
        Describe<B::VipRewards>(PlayerMessage::VipAcceptUpgradeReward),
        Describe<B::VipRewards>(PlayerMessage::VipAcceptDailyReward),
        Describe<B::GuideStep>(PlayerMessage::PlayerUpdateGuideStep),
        Describe<B::RecordLoad<B::GuideCleared>>(PlayerMessage::GuideClearLoad),
        Describe<B::TowerRankingList>(PlayerMessage::PlayerRequestTowerRankingList),
        Describe<B::RecordLoad<DataStructure::ChapterRecord>>(PlayerMessage::ChapterRecordLoad),
        Describe<DataStructure::ChapterRecord>(PlayerMessage::ChapterRecordAdd),
        Describe<B::RecordLoad<DataStructure::RangingRecord>>(PlayerMessage::RangingLoad),
        Describe<DataStructure::RangingRecord>(PlayerMessage::RangingUpdate),
        Describe<B::ArenaSync>(PlayerMessage::ArenaSync),
        Describe<B::ArenaDefenseLoad>(PlayerMessage::ArenaDefenseLoad),
        Describe<B::ArenaRivalLoad>(PlayerMessage::ArenaLoad),
        Describe<B::ArenaListed>(PlayerMessage::ArenaTopPlayerReplicate),
        Describe<B::ArenaParticipantReplicate>(PlayerMessage::ArenaParticipantReplicate),
        Describe<B::ArenaLeaderboard>(PlayerMessage::ArenaLeaderboardReplicate),
        Describe<B::ArenaTier>(PlayerMessage::ArenaTierRewardClaim),
        Describe<B::ArenaTierRewardClaims>(PlayerMessage::ArenaTierRewardClaimUpdate),
        Describe<B::Empty>(PlayerMessage::ArenaParticipate),
        Describe<B::Empty>(PlayerMessage::ArenaSeasonMismatch),
        Describe<B::Empty>(PlayerMessage::ArenaResult),
        Describe<B::ArenaRivalIndex>(PlayerMessage::ArenaRivalRefresh),
        Describe<B::ArenaBattleOutcome>(PlayerMessage::BattleArenaOffset),
        Describe<B::LeaderboardRange>(PlayerMessage::LeaderboardQueryRangeByRank),
        Describe<B::LeaderboardSubmitted>(PlayerMessage::LeaderboardSubmit),
        Describe<B::LeaderboardPlayerEntries>(PlayerMessage::LeaderboardQueryPlayer),
        Describe<DataStructure::TeamSnapshot>(PlayerMessage::TeamSnapshotLoad),
        Describe<B::RecordLoad<DataStructure::PawnInstance>>(PlayerMessage::PawnLoad),
        Describe<B::PawnAdd>(PlayerMessage::PawnAdd),
        Describe<B::InstanceId>(PlayerMessage::PawnRemove),
        Describe<B::PawnUpdate>(PlayerMessage::PawnUpdate),
        Describe<B::RecordLoad<DataStructure::GearInstance>>(PlayerMessage::GearLoad),
        Describe<DataStructure::GearInstance>(PlayerMessage::GearAdd),
        Describe<B::InstanceId>(PlayerMessage::GearRemove),
        Describe<DataStructure::GearInstance>(PlayerMessage::GearUpdate),
        Describe<B::RecordLoad<DataStructure::PawnLoadoutInstance>>(PlayerMessage::LoadoutLoad),
        Describe<DataStructure::PawnLoadoutInstance>(PlayerMessage::LoadoutAdd),
        Describe<DataStructure::PawnLoadoutInstance>(PlayerMessage::LoadoutUpdateGear),
        Describe<B::RecordLoad<DataStructure::ShardInstance>>(PlayerMessage::ShardLoad),
        Describe<DataStructure::ShardInstance>(PlayerMessage::ShardUpdate),
        Describe<B::RecordLoad<DataStructure::LootcrateInstance>>(PlayerMessage::LootcrateLoad),
        Describe<DataStructure::LootcrateInstance>(PlayerMessage::LootcrateUpdate),
        Describe<B::RecordLoad<DataStructure::LootcrateKeyInstance>>(PlayerMessage::LootcrateKeyLoad),
        Describe<DataStructure::LootcrateKeyInstance>(PlayerMessage::LootcrateKeyUpdate),
        Describe<DataStructure::RealmParticipant>(PlayerMessage::RealmParticipantLoad),
        Describe<DataStructure::RealmSaveState>(PlayerMessage::RealmSaveStateUpdate),
        Describe<B::RecordLoad<DataStructure::RealmPawn>>(PlayerMessage::RealmPawnLoad),
        Describe<B::RealmPawnUpdate>(PlayerMessage::RealmPawnUpdate),
        Describe<B::RealmPassportUpdate>(PlayerMessage::RealmPassportUpdate),
        Describe<B::RealmCurrencyUpdate>(PlayerMessage::RealmCurrencyUpdate),
        Describe<B::RecordLoad<DataStructure::RealmMerchantInstance>>(PlayerMessage::RealmMerchantLoad),
        // The season screens: passports and claimed rewards, and the answers to a claim,
        // an exchange and a purchase.
        Describe<B::RealmPassportLoad>(PlayerMessage::RealmPassportLoad),
        Describe<B::RealmPassportRewardLoad>(PlayerMessage::RealmPassportRewardLoad),
        Describe<DataStructure::RealmMerchantInstance>(PlayerMessage::RealmMerchantUpdate),
        Describe<B::RealmPassportRewardReceive>(PlayerMessage::RealmPassportRewardReceive),
        Describe<B::RealmCurrencyExchange>(PlayerMessage::RealmCurrencyExchange),
        Describe<B::Empty>(PlayerMessage::RealmShopTrade),
        Describe<B::RealmLeaderboardStanding>(PlayerMessage::RealmLeaderboardQuery),
        // The Realm run: its heroes' gear, talents, zones, encounters, portals, artifacts,
        // and the replies and pushes of the map.
        Describe<B::RecordLoad<DataStructure::RealmGear>>(PlayerMessage::RealmGearLoad),
        Describe<B::RecordLoad<DataStructure::TalentInstance>>(PlayerMessage::RealmTalentLoad),
        Describe<B::RecordLoad<DataStructure::RealmZoneInstance>>(PlayerMessage::RealmZoneInstanceLoad),
        Describe<DataStructure::RealmZoneInstance>(PlayerMessage::RealmZoneInstanceUpdate),
        Describe<B::RecordLoad<DataStructure::RealmEncounterInstance>>(PlayerMessage::RealmEncounterInstanceLoad),
        Describe<DataStructure::RealmEncounterInstance>(PlayerMessage::RealmEncounterInstanceUpdate),
        Describe<B::InstanceId>(PlayerMessage::RealmEncounterInstanceRemove),
        Describe<B::RecordLoad<DataStructure::RealmPortalInstance>>(PlayerMessage::RealmPortalLoad),
        Describe<DataStructure::RealmPortalInstance>(PlayerMessage::RealmPortalUpdate),
        Describe<B::RecordLoad<DataStructure::RealmArtifactInstance>>(PlayerMessage::RealmArtifactLoad),
        Describe<B::MapBattleStart>(PlayerMessage::RealmBattleStart),
        Describe<B::BattleVerdict>(PlayerMessage::RealmBattleEnd),
        Describe<B::Empty>(PlayerMessage::RealmZoneEnter),
        Describe<B::Empty>(PlayerMessage::RealmZoneIncreaseLevel),
        Describe<B::Empty>(PlayerMessage::RealmGameOver),
        Describe<B::Empty>(PlayerMessage::RealmRevive),
        Describe<B::RecordLoad<DataStructure::TalentInstance>>(PlayerMessage::RealmTalentUnlock),
        Describe<B::ObtainableOffer>(PlayerMessage::RealmObtainableTrigger),
        Describe<B::InstanceId>(PlayerMessage::RealmObtainableObtain),
        Describe<B::Empty>(PlayerMessage::RealmOpenTreasure),
        Describe<B::Empty>(PlayerMessage::RealmRest),
        Describe<B::Empty>(PlayerMessage::RealmReviveAlly),
        Describe<DataStructure::MazeSaveData>(PlayerMessage::MazeSaveUpdate),
        Describe<B::RecordLoad32<DataStructure::MazePawnState>>(PlayerMessage::MazePawnStateUpdate),
        Describe<DataStructure::MazeGroupData>(PlayerMessage::MazeGroupUpdate),
        Describe<DataStructure::MazeZoneInfo>(PlayerMessage::MazeZoneUpdate),
        Describe<B::RecordLoad32<DataStructure::MazeEnemyInfo>>(PlayerMessage::MazeEnemyUpdate),
        Describe<B::Empty>(PlayerMessage::MazeZoneEnter),
        Describe<B::Empty>(PlayerMessage::MazeLoadBattle),
        Describe<B::Empty>(PlayerMessage::MazeGameReset),
        Describe<B::InstanceId>(PlayerMessage::MazeSelectSkill),
        // The Explore run's records and replies.
        Describe<DataStructure::ExploreZoneInfo>(PlayerMessage::ExploreZoneUpdate),
        Describe<B::RecordLoad32<DataStructure::ExploreEnemyInfo>>(PlayerMessage::ExploreEnemyUpdate),
        Describe<B::RecordLoad32<DataStructure::ExplorePawnState>>(PlayerMessage::ExplorePawnStateUpdate),
        Describe<B::Empty>(PlayerMessage::ExploreLoadBattle),
        Describe<B::Empty>(PlayerMessage::ExploreZoneEnter),
        Describe<B::Empty>(PlayerMessage::ExploreGameReset),
        Describe<B::InstanceId>(PlayerMessage::ExploreSelectSkill),
        Describe<B::InstanceId>(PlayerMessage::MazeEventBuyGoods),
        Describe<B::Empty>(PlayerMessage::MazeEventGoto),
        Describe<B::XarenaReplica>(PlayerMessage::XarenaReplica),
        Describe<B::XarenaRank>(PlayerMessage::XarenaRankUpdate),
        Describe<B::RecordLoad<DataStructure::XarenaDefense>>(PlayerMessage::XarenaGetDefenseRecord),
        // The Xarena entrance: the player's record, the top participants, the honour draw.
        Describe<DataStructure::XarenaPlayerInfo>(PlayerMessage::XarenaLoad),
        Describe<B::RecordLoad<DataStructure::XarenaParticipant>>(PlayerMessage::XarenaTopParticipantLoad),
        Describe<B::XarenaDrawReward>(PlayerMessage::XarenaDrawReward),
        // UIModuleXarenaDefenseSetting, UIModuleXarenaPrepare: the team order confirmed.
        Describe<B::XarenaTeamOrder>(PlayerMessage::XarenaDefenseTeamShuffle),
        // The Xarena challenge: a ticket purchase's answer.
        Describe<B::XarenaTicketPurchase>(PlayerMessage::XarenaPurchaseTicket),
        Describe<B::GuildGet>(PlayerMessage::GuildGet),
        Describe<DataStructure::GuildApplicant>(PlayerMessage::GuildReceiveApplicant),
        Describe<B::GuildProcessRequest>(PlayerMessage::GuildProcessRequest),
        Describe<B::GuildRecruitPublished>(PlayerMessage::GuildPublishRecruitInfo),
        Describe<B::GuildCheckIn>(PlayerMessage::GuildCheckIn),
        Describe<B::GuildDisband>(PlayerMessage::GuildDisband),
        Describe<B::RecordLoad<DataStructure::FriendReceptorInstance>>(PlayerMessage::FriendReceptorLoad),
        Describe<B::RecordLoad<DataStructure::FriendSimpleInstance>>(PlayerMessage::FriendRequestLoad),
        Describe<DataStructure::FriendAdditionInstance>(PlayerMessage::FriendAdditionUpdate),
        // The friends screen: the list, the gifts, the requests, the searches and answers.
        Describe<B::FriendLoad>(PlayerMessage::FriendLoad),
        Describe<DataStructure::FriendInstance>(PlayerMessage::FriendUpdate),
        Describe<B::FriendStaminaResult>(PlayerMessage::FriendPushStamina),
        Describe<B::FriendStaminaResult>(PlayerMessage::FriendTakeStamina),
        Describe<B::FriendAccepted>(PlayerMessage::FriendAccept),
        Describe<B::FriendResult>(PlayerMessage::FriendRefuse),
        Describe<B::FriendAdded>(PlayerMessage::FriendAdd),
        Describe<B::FriendDeleted>(PlayerMessage::FriendDel),
        Describe<B::FriendPlayers>(PlayerMessage::FriendSearch),
        Describe<B::FriendPlayers>(PlayerMessage::FriendRecommand),
        Describe<DataStructure::FriendReceptorInstance>(PlayerMessage::FriendReceptorAdd),
        Describe<B::FriendPlayer>(PlayerMessage::FriendReceptorDel),
        Describe<B::FriendPlayer>(PlayerMessage::FriendRequestDel),
        Describe<B::Empty>(PlayerMessage::NotifyMailboxReload),
        Describe<B::Empty>(PlayerMessage::ForceMailboxReload),
        Describe<B::RecordLoad<DataStructure::TalentInstance>>(PlayerMessage::TalentLoad),
        Describe<DataStructure::TalentInstance>(PlayerMessage::TalentUpdate),
        Describe<DataStructure::ResonatingCrystalSlot>(PlayerMessage::ResonatingCrystalSlotSetPawn),
        Describe<DataStructure::ResonatingCrystalSlot>(PlayerMessage::ResonatingCrystalSlotRemovePawn),
        Describe<DataStructure::ResonatingCrystalSlot>(PlayerMessage::ResonatingCrystalSlotAccelerate),
        Describe<B::CrystalSlotUnlock>(PlayerMessage::ResonatingCrystalSlotUnlock),
        Describe<B::CrystalSlotInfo>(PlayerMessage::ResonatingCrystalSlotInfoNotify),
        Describe<B::CrystalTopPawns>(PlayerMessage::ResonatingCrystalTopPawnsNotify),
        Describe<B::CrystalUpgrade>(PlayerMessage::ResonatingCrystalUpgrade),
        Describe<B::PawnAidOtherLoad>(PlayerMessage::PawnAidOtherLoad),
        Describe<DataStructure::PawnAidInstance>(PlayerMessage::PawnAidOtherUpdate),
        Describe<B::PawnAidOtherRemove>(PlayerMessage::PawnAidOtherRemove),
        Describe<B::AchievementMaxScores>(PlayerMessage::AchievementQueryMaxScore),
        Describe<B::RecordLoad<DataStructure::AchievementInstance>>(PlayerMessage::AchievementQueryRecord),
        Describe<DataStructure::AchievementRewardRecord>(PlayerMessage::AchievementAcceptReward),
        Describe<B::RecordLoad<DataStructure::AchievementRewardRecord>>(PlayerMessage::AchievementQueryRewardRecord),
        // Quests, events, compendium, fetters, handbook, items, counters, per-key records.
        Describe<B::RecordLoad<DataStructure::QuestInstance>>(PlayerMessage::QuestLoad),
        Describe<DataStructure::QuestInstance>(PlayerMessage::QuestUpdate),
        Describe<B::QuestKind>(PlayerMessage::QuestRemove),
        Describe<DataStructure::EventEarlyAdopterInstance>(PlayerMessage::EventEarlyAdopterUpdate),
        Describe<DataStructure::EventRoyalSupplyInstance>(PlayerMessage::EventRoyalSupplyUpdate),
        Describe<B::Empty>(PlayerMessage::EventDailyQuestRefresh),
        Describe<B::QuestKind>(PlayerMessage::EventDailyQuestAccept),
        Describe<B::Value32>(PlayerMessage::DailyQuestLastParticipateDayUpdate),
        Describe<B::RecordLoad<DataStructure::CompendiumEntry>>(PlayerMessage::CompendiumLoad),
        Describe<DataStructure::CompendiumEntry>(PlayerMessage::CompendiumUpdate),
        Describe<B::FetterLoad>(PlayerMessage::PawnFetterLoad),
        Describe<B::AidOwnerNotify>(PlayerMessage::PawnAidOwnerNotify),
        Describe<B::RecordLoad<DataStructure::PawnHandbookRecordInfo>>(PlayerMessage::PlayerPawnHandbookLoad),
        Describe<DataStructure::PawnHandbookRecordInfo>(PlayerMessage::PlayerPawnHandbookUpdate),
        Describe<B::TicketRefresh>(PlayerMessage::SyncTicketRefresh),
        Describe<B::Value64>(PlayerMessage::PawnExpUpdate),
        Describe<B::Value32>(PlayerMessage::ChapterProgressionUpdate),
        Describe<B::Value64>(PlayerMessage::UpdateIdleRewardReceiveTime),
        Describe<B::Value32>(PlayerMessage::ChallengeTowerUpdate),
        Describe<B::RecordLoad<B::Item>>(PlayerMessage::PlayerLoadItemList),
        Describe<B::Item>(PlayerMessage::PlayerUpdateItemAmount),
        Describe<B::RecordLoad<DataStructure::PlayerApplication>>(PlayerMessage::ApplicationLoad),
        Describe<B::RecordLoad32<DataStructure::GuildChapterReward>>(PlayerMessage::GuildChapterRewardRecordLoad),
        Describe<B::RecordLoad32<DataStructure::RangingHistory>>(PlayerMessage::RangingHistoryUpdate),
        Describe<B::RecordLoad32<DataStructure::PopupBundleInstance>>(PlayerMessage::PopupBundleLoad),
        Describe<B::RecordLoad32<DataStructure::PopupBundleInstance>>(PlayerMessage::PopupBundleAdd),
        Describe<B::RecordLoad<DataStructure::RechargeRecord>>(PlayerMessage::RechargeRecordLoad),
        Describe<DataStructure::RechargeRecord>(PlayerMessage::RechargeRecordUpdate),
        Describe<B::FirstRechargeStatus>(PlayerMessage::FirstRechargeStatusLoad),
        Describe<B::RecordLoad32<DataStructure::MonthFundData>>(PlayerMessage::MonthFundUpdate),
        Describe<B::MonthFundPaid>(PlayerMessage::MonthFundReceive),
        Describe<B::MonthCardTasks>(PlayerMessage::MonthCardTaskUpdate),
        Describe<B::RecordLoad32<DataStructure::MonthCardData>>(PlayerMessage::MonthCardUpdate),
        Describe<B::GrowthPlan>(PlayerMessage::GrowthPlanUpdate),
        Describe<B::RecordLoad<B::GrowthPlan>>(PlayerMessage::GrowthPlanLoad),
        Describe<B::MonthCardClaimed>(PlayerMessage::MonthCardReceive),
        Describe<B::GrowthPlanClaimed>(PlayerMessage::GrowthPlanReceive),
        Describe<B::MonthCardTaskClaimed>(PlayerMessage::MonthCardTaskReceive),
        Describe<B::QuestKind>(PlayerMessage::MissionShopAcceptReward),
        Describe<B::FestivalEventLoad>(PlayerMessage::FestivalEventLoad),
        Describe<DataStructure::FestivalBundleInfo>(PlayerMessage::FestivalEventBundleUpdate),
        Describe<B::FestivalSeason>(PlayerMessage::FestivalEventUpdate),
        // Shop, merchants, market shop, online reward, bounty and summon records.
        Describe<B::RecordLoad<DataStructure::SelectableProductData>>(PlayerMessage::SelectableProductsLoad),
        Describe<B::RecordLoad<DataStructure::MerchantInstance>>(PlayerMessage::MerchantLoad),
        Describe<DataStructure::MerchantInstance>(PlayerMessage::MerchantUpdate),
        Describe<B::MerchantRestocked>(PlayerMessage::MerchantRefresh),
        Describe<B::MerchantTraded>(PlayerMessage::MerchantTrade),
        Describe<B::RecordLoad<DataStructure::BundlePurchaseRecord>>(PlayerMessage::BundleLoad),
        Describe<DataStructure::BundlePurchaseRecord>(PlayerMessage::BundleAdd),
        // The promotion bundle bought, 0 when refused (one i32 kind, as a quest's).
        Describe<B::QuestKind>(PlayerMessage::BundlePurchase),
        Describe<B::RecordLoad<DataStructure::MerchantSimpleInstance>>(PlayerMessage::MerchantSimpleLoad),
        Describe<DataStructure::MerchantSimpleInstance>(PlayerMessage::MerchantSimpleUpdate),
        Describe<B::MerchantSimpleRenewed>(PlayerMessage::MerchantSimpleRefresh),
        Describe<B::MerchantSimpleResult>(PlayerMessage::MerchantTradeSimple),
        Describe<B::MarketshopLoad>(PlayerMessage::MarketshopLoad),
        Describe<DataStructure::OnlineRewardData>(PlayerMessage::OnlineRewardUpdate),
        Describe<DataStructure::BountyLevelData>(PlayerMessage::BountyLevelUpdate),
        Describe<B::RecordLoad32<DataStructure::BountyTaskData>>(PlayerMessage::BountyTaskUpdate),
        Describe<B::RecordLoad<DataStructure::SummonPityStreakRecord>>(PlayerMessage::SummonPityStreakLoad),
        Describe<DataStructure::SummonAppointData>(PlayerMessage::SummonAppointLoad),
        Describe<B::ConveneStartTime>(PlayerMessage::ConveneStartTimeModify),
        Describe<B::TarotCardWish>(PlayerMessage::TarotCardWishUpdate),
        Describe<B::TarotCardDrawReward>(PlayerMessage::TarotCardDrawReward),
        Describe<B::RecordLoad<DataStructure::TarotCardRecordInfo>>(PlayerMessage::TarotCardRecordLoad),
        Describe<DataStructure::TarotCardRecordInfo>(PlayerMessage::TarotCardRecordUpdate),
        // The calendar and time-lines, the mode caches' loads and the social records.
        Describe<B::ServiceEssential>(PlayerMessage::ServiceEssentialReplicate),
        Describe<B::RecordLoad<ServerTimeline>>(PlayerMessage::ServerTimelineReplicate),
        Describe<B::RecordLoad<CustomTimeline>>(PlayerMessage::CustomTimelineReplicate),
        Describe<B::RecordLoad<DataStructure::ExpeditionInstance>>(PlayerMessage::ExpeditionLoad),
        Describe<DataStructure::LegionParticipant>(PlayerMessage::LegionParticipantLoad),
        Describe<DataStructure::XenoRecord>(PlayerMessage::XenoRecordLoad),
        // The Legion: the schedule, the season's heroes, gear, skills and chapters, the
        // enlisting's answer, a battle's start and outcome, the coins.
        Describe<B::LegionTimeQuery>(PlayerMessage::LegionTimeQuery),
        Describe<B::Empty>(PlayerMessage::LegionParticipate),
        Describe<B::Empty>(PlayerMessage::LegionReset),
        Describe<B::RecordLoad<DataStructure::LegionPawn>>(PlayerMessage::LegionPawnLoad),
        Describe<B::LegionPawnBrief>(PlayerMessage::LegionPawnBriefLoad),
        Describe<B::LegionGearLoad>(PlayerMessage::LegionGearLoad),
        Describe<B::RecordLoad<DataStructure::LegionSkill>>(PlayerMessage::LegionSkillLoad),
        Describe<B::RecordLoad<DataStructure::LegionChapterRecord>>(PlayerMessage::LegionChapterLoad),
        Describe<DataStructure::LegionChapterRecord>(PlayerMessage::LegionChapterUpdate),
        Describe<B::LegionBattleStart>(PlayerMessage::LegionBattleStart),
        Describe<B::BattleVerdict>(PlayerMessage::LegionBattleEnd),
        Describe<B::LegionBattleStats>(PlayerMessage::LegionBattleStatsUpdate),
        Describe<B::LegionCoins>(PlayerMessage::LegionCoinUpdate),
        // The challenge tower's floors, timeline and victory counts.
        Describe<DataStructure::ChallengeTowerData>(PlayerMessage::PlayerChallengeTowerDataLoad),
        Describe<DataStructure::ExploreSaveData>(PlayerMessage::ExploreSaveUpdate),
        Describe<DataStructure::GuildInfo>(PlayerMessage::GuildGetInfo),
        // The guild leaderboards and the guild points.
        Describe<B::RecordLoad<DataStructure::GuildChapterAchievement>>(PlayerMessage::GuildChapterLeaderboardQuery),
        Describe<B::GuildWarBoard>(PlayerMessage::GuildWarLeaderboardQuery),
        Describe<B::GuildPoints>(PlayerMessage::GuildPointUpdate),
        Describe<B::GuildChapterHistoryLoad>(PlayerMessage::GuildChapterHistoryLoad),
        // The guild campaign's records, pushes and replies.
        Describe<B::GuildChapterHistoryLoad>(PlayerMessage::GuildChapterHistoryUpdate),
        Describe<B::GuildChapterRecords>(PlayerMessage::GuildChapterRecordLoad),
        Describe<B::GuildChapterRecordChange>(PlayerMessage::GuildChapterRecordUpdate),
        Describe<B::GuildBossDamage>(PlayerMessage::GuildBossDamageRecordLoad),
        Describe<B::GuildChapterParticipation>(PlayerMessage::GuildChapterParticipateTimesUpdate),
        Describe<B::GuildChapterLastResult>(PlayerMessage::GuildChapterResultLoad),
        Describe<B::GuildBossDamageHistory>(PlayerMessage::GuildBossDamageHistoryQuery),
        Describe<B::GuildChapterOpened>(PlayerMessage::GuildOpenChapter),
        Describe<B::GuildChapterCheck>(PlayerMessage::CheckGuildChapter),
        Describe<B::GuildWarSeason>(PlayerMessage::GuildWarInfo),
        // The guild war's rivals, ladders and battle history.
        Describe<B::RecordLoad<DataStructure::GuildWarRival>>(PlayerMessage::GuildWarRivalLoad),
        Describe<B::RecordLoad32<DataStructure::GuildWarScoreLine>>(PlayerMessage::GuildWarLadderGet),
        Describe<B::RecordLoad32<DataStructure::GuildWarPlayerLadderItem>>(PlayerMessage::GuildWarPlayerLadderGet),
        Describe<B::GuildWarBattleHistory>(PlayerMessage::GuildWarBattleHistoryGet),
        Describe<B::GuildWarBattlePoints>(PlayerMessage::GuildWarBattleResult),
        Describe<DataStructure::AccountBrief>(PlayerMessage::AccountBriefLoad),
        Describe<DataStructure::PawnsBriefList>(PlayerMessage::PawnsBriefLoad),
        Describe<B::ChatLine>(PlayerMessage::Chat),
        Describe<B::ChatHistory>(PlayerMessage::ChatHistory),
        Describe<DataStructure::GuildChat>(PlayerMessage::GuildChat),
        Describe<B::GuildApplicationQueued>(PlayerMessage::GuildSubmitApplication),
        // The guild finder's answers: a recommended page, a search, a creation.
        Describe<B::GuildRecommendList>(PlayerMessage::GuildGetRecommendList),
        Describe<B::GuildSearchResult>(PlayerMessage::GuildSearch),
        Describe<B::GuildCreateResult>(PlayerMessage::GuildCreate),
        Describe<B::GuildModifyInfoResult>(PlayerMessage::GuildModifyInfo),
        Describe<B::RecordLoad<DataStructure::MailInstance>>(PlayerMessage::MailLoad),
        // A chapter battle: its start, the base reward and drops, the verdict on its end.
        Describe<B::ChapterBattleStart>(PlayerMessage::BattleStart),
        Describe<B::BattleReward>(PlayerMessage::BattleReward),
        Describe<B::BattleDrops>(PlayerMessage::BattleDrop),
        Describe<B::BattleVerdict>(PlayerMessage::BattleEnd),
        Describe<B::AccountLevel>(PlayerMessage::AccountLevelUpdate),
        Describe<B::MoneyAmount>(PlayerMessage::MoneyUpdate),
        Describe<B::StaminaAmount>(PlayerMessage::StaminaUpdate),
        // The Ranging: the sweep's loot, the recharge's reply, the account's counts.
        Describe<B::BattleDrops>(PlayerMessage::BattleUseTicket),
        Describe<B::Empty>(PlayerMessage::RangingRecharge),
        Describe<B::RangingInfo>(PlayerMessage::RangingInfoUpdate),
        // The Xarena's rivals and a rival's defence teams.
        Describe<B::XarenaRivals>(PlayerMessage::XarenaGetRivals),
        Describe<B::XarenaRivalTeams>(PlayerMessage::XarenaGetParticipantTeams),
        // The Xarena match: the reservation, the start, the verdict on the series.
        Describe<B::XarenaErrorCode>(PlayerMessage::XarenaBattleReserve),
        Describe<B::XarenaBattleStart>(PlayerMessage::XarenaBattleStart),
        Describe<B::XarenaSeriesVerdict>(PlayerMessage::XarenaBattleEnd),
        // The Xeno chapters: the player's records and chest claims, the money, a claim's reply.
        Describe<B::RecordLoad<DataStructure::XenoChapterRecord>>(PlayerMessage::XenoChapterRecordLoad),
        Describe<DataStructure::XenoChapterRecord>(PlayerMessage::XenoChapterRecordUpdate),
        Describe<B::RecordLoad<B::XenoCatalogClaims>>(PlayerMessage::XenoChapterRewardLoad),
        Describe<B::XenoCatalogClaims>(PlayerMessage::XenoChapterRewardUpdate),
        Describe<B::XenoMoney>(PlayerMessage::XenoMoneyUpdate),
        Describe<B::XenoRewardClaimed>(PlayerMessage::XenoChapterRewardAccept),
        // The quest chain's claim: the quest kind rewarded.
        Describe<B::QuestKind>(PlayerMessage::QuestChainAcceptReward),
        // The mailbox: a new mail, a status change, the mail viewer's replies (read, taken,
        // removed) and the all-mails answers.
        Describe<DataStructure::MailInstance>(PlayerMessage::MailAdd),
        Describe<B::MailStatusChange>(PlayerMessage::MailUpdate),
        Describe<B::InstanceId>(PlayerMessage::MailRead),
        Describe<B::InstanceId>(PlayerMessage::MailAcceptAttachment),
        Describe<B::InstanceId>(PlayerMessage::MailRemove),
        Describe<B::MailStatuses>(PlayerMessage::MailReadAll),
        Describe<B::MailsRemoved>(PlayerMessage::MailRemoveAll),
        Describe<B::MailsTaken>(PlayerMessage::MailAcceptAll),
        // The player info panel: another player's defence team; the friendly battle's reply.
        Describe<B::DefenseTeamBrief>(PlayerMessage::ArenaDefenseTeamBriefReplicate),
        Describe<B::Empty>(PlayerMessage::BattleFriendly),
        // The guild delegations: the running ones at login, a start, an acceleration, a
        // team slot bought and a completion with its loot.
        Describe<B::RecordLoad<DataStructure::GuildDelegationInstance>>(PlayerMessage::GuildDelegationLoad),
        Describe<DataStructure::GuildDelegationInstance>(PlayerMessage::GuildDelegationBegin),
        Describe<B::DelegationIndex>(PlayerMessage::GuildDelegationAccelecate),
        Describe<B::DelegationSlots>(PlayerMessage::GuildDelegationTeamUnlock),
        Describe<B::DelegationLoot>(PlayerMessage::GuildDelegationComplete),
        // The guild war screen: the guild's entries, an application, an approval or
        // removal, the rivals loaded or matched, a stamina purchase and the stamina state.
        Describe<B::GuildWarEntries>(PlayerMessage::GuildWarParticipantsGet),
        Describe<DataStructure::GuildWarParticipant>(PlayerMessage::GuildWarApply),
        Describe<B::GuildWarFlagChange>(PlayerMessage::GuildWarApprove),
        Describe<B::GuildWarFlagChange>(PlayerMessage::GuildWarReject),
        Describe<B::Empty>(PlayerMessage::GuildWarStaminaPurchase),
        // The currency purchase popups' replies and the account updates they wait for.
        Describe<B::Empty>(PlayerMessage::StaminaPurchase),
        Describe<B::Empty>(PlayerMessage::ArenaStaminaPurchase),
        Describe<B::Empty>(PlayerMessage::MoneyPurchase),
        Describe<B::Empty>(PlayerMessage::SummonPurchase),
        Describe<B::PurchaseResult>(PlayerMessage::SyncTicketPurchase),
        Describe<B::PurchaseCount>(PlayerMessage::StaminaPurchaseUpdate),
        Describe<B::PurchaseCount>(PlayerMessage::ArenaStaminaPurchaseUpdate),
        Describe<B::StaminaAmount>(PlayerMessage::ArenaStaminaUpdate),
        Describe<B::SummonAmount>(PlayerMessage::SummonUpdate),
        Describe<B::GuildWarStamina>(PlayerMessage::GuildWarStaminaUpdate),
    };
    std::sort(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return t;
  }();
  return table;
}

// Second bodies of messages whose body depends on what they carry, each written under its
// own name: the battle start of a map mode (170 carrying its enemies as hero records).
const std::vector<TranscriptMessage>& NamedServerTable() {
  static const std::vector<TranscriptMessage> table = {
      Describe<B::HeroBattleStart>(PlayerMessage::BattleStart, "HeroBattleStart"),
      Describe<B::ArenaRivalLoadEnd>(PlayerMessage::ArenaLoad, "ArenaLoadEnd"),
      Describe<B::ArenaBattleStart>(PlayerMessage::BattleStart, "ArenaBattleStart"),
      // A guild war battle's start carries the rival's team as the Arena's does.
      Describe<B::ArenaBattleStart>(PlayerMessage::BattleStart, "GuildWarBattleStart"),
      Describe<B::RangingBossStart>(PlayerMessage::BattleStart, "RangingBattleStart"),
      // The guild boss battle start, with the boss's damage taken so far.
      Describe<B::GuildBossStart>(PlayerMessage::BattleStart, "GuildBossBattleStart"),
      // A shared team's and a shared hero's line on a chat channel.
      Describe<B::ChatShareTeamLine>(PlayerMessage::Chat, "ChatShareTeam"),
      Describe<B::ChatSharePawnLine>(PlayerMessage::Chat, "ChatSharePawn"),
      // The Xarena's rival that changed while its teams were asked for, and its refused
      // start: only the result or error code.
      Describe<B::XarenaErrorCode>(PlayerMessage::XarenaGetParticipantTeams, "XarenaGetParticipantTeamsRefused"),
      Describe<B::XarenaErrorCode>(PlayerMessage::XarenaBattleStart, "XarenaBattleStartRefused"),
      // A guild's recruitment line on a chat channel.
      Describe<B::ChatRecruitLine>(PlayerMessage::Chat, "ChatRecruit"),
      // A player without a defence team; the start of a friendly battle.
      Describe<B::DefenseTeamBriefNone>(PlayerMessage::ArenaDefenseTeamBriefReplicate, "ArenaDefenseTeamBriefNone"),
      Describe<B::FriendlyBattleStart>(PlayerMessage::BattleStart, "FriendlyBattleStart"),
      // The summon shop's refused renewal: only the code.
      Describe<B::MerchantSimpleResult>(PlayerMessage::MerchantSimpleRefresh, "MerchantSimpleRefreshRefused"),
  };
  return table;
}

// What the client's requests send.
const std::vector<TranscriptMessage>& ClientTable() {
  static const std::vector<TranscriptMessage> table = {
      Describe<B::Empty>(PlayerMessage::PlayerLogout),
      Describe<B::Empty>(PlayerMessage::RealmParticipantLoad),
      Describe<B::RealmLocation>(PlayerMessage::RealmUpdateState),
      Describe<B::ObtainableChoice>(PlayerMessage::RealmObtainableObtain),
      Describe<B::Empty>(PlayerMessage::RealmRevive),
      Describe<B::InstanceId>(PlayerMessage::RealmBattleStart),
      Describe<B::BattleEndProposal>(PlayerMessage::RealmBattleEnd),
      Describe<B::ZoneId>(PlayerMessage::RealmZoneEnter),
      Describe<B::InstanceId>(PlayerMessage::RealmObtainableTrigger),
      Describe<B::Order16>(PlayerMessage::RealmCollectibleCollect),
      Describe<B::Empty>(PlayerMessage::RealmOpenTreasure),
      Describe<B::Empty>(PlayerMessage::RealmRest),
      Describe<B::Empty>(PlayerMessage::RealmZoneIncreaseLevel),
      Describe<B::Empty>(PlayerMessage::RealmGameOver),
      Describe<B::InstanceId>(PlayerMessage::RealmPassportRewardReceive),
      Describe<B::InstanceId>(PlayerMessage::RealmCurrencyExchange),
      Describe<B::InstanceId>(PlayerMessage::RealmShopTrade),
      Describe<B::ActiveTeamId>(PlayerMessage::TestChallengeUpload),
      Describe<B::TeamMemberStrategy>(PlayerMessage::PlayerUpdateTeamMemberStrategy),
      Describe<B::GuideStep>(PlayerMessage::PlayerUpdateGuideStep),
      Describe<B::GuideClearType>(PlayerMessage::GuideClear),
      Describe<B::Empty>(PlayerMessage::ArenaSync),
      Describe<B::Empty>(PlayerMessage::UpdateChallengeTowerTimeline),
      Describe<B::Empty>(PlayerMessage::ArenaLoad),
      Describe<B::Empty>(PlayerMessage::ArenaParticipate),
      Describe<B::Empty>(PlayerMessage::ArenaParticipantReplicate),
      Describe<B::Empty>(PlayerMessage::ArenaTopPlayerReplicate),
      Describe<B::Empty>(PlayerMessage::ArenaDefenseLoad),
      Describe<B::Empty>(PlayerMessage::ArenaLeaderboardReplicate),
      Describe<B::ArenaTier>(PlayerMessage::ArenaTierRewardClaim),
      Describe<B::BattleReplayRequest>(PlayerMessage::BattleReplay),
      Describe<B::LeaderboardQueryPlayer>(PlayerMessage::LeaderboardQueryPlayer),
      Describe<B::LeaderboardRangeQuery>(PlayerMessage::LeaderboardQueryRangeByRank),
      Describe<B::LeaderboardType>(PlayerMessage::LeaderboardSubmit),
      Describe<B::MailLoadRequest>(PlayerMessage::MailLoad),
      Describe<B::Empty>(PlayerMessage::AchievementQueryMaxScore),
      Describe<B::AchievementRecordQuery>(PlayerMessage::AchievementQueryRecord),
      Describe<B::Empty>(PlayerMessage::EventDailyQuestRefresh),
      Describe<B::QuestKind>(PlayerMessage::EventDailyQuestAccept),
      Describe<B::FestivalSeasonQuery>(PlayerMessage::FestivalEventLoad),
      Describe<B::TeamBattleStart>(PlayerMessage::BattleStart),
      // The challenge tower's start (mode 9) has the size of the Arena's.
      DescribeMode<B::TowerBattleStart>(PlayerMessage::BattleStart, 9),
      Describe<B::ArenaTeamBattleStart>(PlayerMessage::BattleStart),
      Describe<B::ArenaRivalIndex>(PlayerMessage::ArenaRivalRefresh),
      Describe<B::BattleKillReport>(PlayerMessage::BattleKill),
      Describe<B::BattleEndProposal>(PlayerMessage::BattleEnd),
      Describe<B::MapBattleResult>(PlayerMessage::MazeBattleResult),
      Describe<B::MapBattleResult>(PlayerMessage::ExploreBattleResult),
      Describe<B::UseTicket>(PlayerMessage::BattleUseTicket),
      Describe<B::Empty>(PlayerMessage::RangingRecharge),
      Describe<B::RangingBattleStart>(PlayerMessage::BattleStart),
      // The Xarena's rivals, a rival's defence teams.
      Describe<B::Empty>(PlayerMessage::XarenaGetRivals),
      Describe<B::XarenaPlayer>(PlayerMessage::XarenaGetParticipantTeams),
      // Another player's hero briefs, for a shared team or hero.
      Describe<B::PawnsBriefRequest>(PlayerMessage::PawnsBriefLoad),
      // The Xarena entrance.
      Describe<B::Empty>(PlayerMessage::XarenaTopParticipantLoad),
      Describe<B::Empty>(PlayerMessage::XarenaSeasonEntrance),
      Describe<B::Empty>(PlayerMessage::XarenaDrawReward),
      // UIModuleXarenaAttackSetting, UIModuleXarenaDefenseSetting, UIModuleXarenaPrepare.
      Describe<B::TeamUpdatePawn>(PlayerMessage::TeamUpdatePawn),
      Describe<B::XarenaDefensePowers>(PlayerMessage::XarenaDefenseTeamSave),
      Describe<B::XarenaTeamOrder>(PlayerMessage::XarenaDefenseTeamShuffle),
      // The Xarena challenge and defence records: a ticket purchase, the records asked for.
      Describe<B::Empty>(PlayerMessage::XarenaPurchaseTicket),
      Describe<B::XarenaRecordsSince>(PlayerMessage::XarenaGetDefenseRecord),
      // The Xarena match: the reservation, the start, the series.
      Describe<B::XarenaTarget>(PlayerMessage::XarenaBattleReserve),
      Describe<B::XarenaTarget>(PlayerMessage::XarenaBattleStart),
      Describe<B::XarenaSeriesReport>(PlayerMessage::XarenaBattleEnd),
      // The Xeno chapters: a newly available chapter's record asked for, a chest claimed.
      Describe<B::Value32>(PlayerMessage::XenoChapterRecordInsert),
      Describe<B::XenoRewardClaim>(PlayerMessage::XenoChapterRewardAccept),
      // The quest chain's claim of a finished step.
      Describe<B::QuestKind>(PlayerMessage::QuestChainAcceptReward),
      // The Legion: enlisting, the time query, a battle's start, the active team, a hero's
      // skills and strategy presets.
      Describe<B::LegionEnlist>(PlayerMessage::LegionParticipate),
      Describe<B::Empty>(PlayerMessage::LegionTimeQuery),
      Describe<B::LegionBattleRequest>(PlayerMessage::LegionBattleStart),
      Describe<B::LegionActiveTeam>(PlayerMessage::LegionActiveTeamSync),
      Describe<B::LegionSkillSetting>(PlayerMessage::LegionPawnSkillSync),
      Describe<B::LegionStrategySetting>(PlayerMessage::LegionPawnStrategySync),
      // The guild leaderboards' two requests.
      // The guild campaign: opening a chapter, a chapter's damage history.
      Describe<B::Value32>(PlayerMessage::GuildOpenChapter),
      Describe<B::Value32>(PlayerMessage::GuildBossDamageHistoryQuery),
      Describe<B::Empty>(PlayerMessage::CheckGuildChapter),
      Describe<B::Empty>(PlayerMessage::GuildChapterLeaderboardQuery),
      Describe<B::Empty>(PlayerMessage::GuildWarLeaderboardQuery),
      // The guild war challenge's rival refresh and the battle history's three lists.
      Describe<B::Empty>(PlayerMessage::GuildWarRivalRefresh),
      Describe<B::Empty>(PlayerMessage::GuildWarLadderGet),
      Describe<B::Empty>(PlayerMessage::GuildWarPlayerLadderGet),
      Describe<B::Empty>(PlayerMessage::GuildWarBattleHistoryGet),
      // A slot merchant's restock and trade (the Legion shop, the guild store).
      Describe<B::MerchantRestock>(PlayerMessage::MerchantRefresh),
      Describe<B::MerchantSlotTrade>(PlayerMessage::MerchantTrade),
      // The summon shop's renewal and trade.
      Describe<B::MerchantSimpleRenew>(PlayerMessage::MerchantSimpleRefresh),
      Describe<B::MerchantSimpleTrade>(PlayerMessage::MerchantTradeSimple),
      // The market shop's load of its purchase counts and a purchase.
      Describe<B::Empty>(PlayerMessage::MarketshopLoad),
      Describe<B::MarketshopPurchase>(PlayerMessage::MarketshopBuy),
      // The selectable products' stored choices and the claim of a free one.
      Describe<B::SelectableProductItems>(PlayerMessage::SelectableProductItemSet),
      Describe<B::Value32>(PlayerMessage::SelectableProductPurchase),
      // The month fund's claim.
      Describe<B::MonthFundClaim>(PlayerMessage::MonthFundReceive),
      // The first-recharge screen's status request and claim.
      Describe<B::Empty>(PlayerMessage::FirstRechargeStatusLoad),
      Describe<B::FirstRechargeClaim>(PlayerMessage::FirstRechargeStatusUpdate),
      // The month-card task claim.
      Describe<B::MonthCardTaskClaim>(PlayerMessage::MonthCardTaskReceive),
      // The recharge hub's month card receive, growth plan claim and reminder.
      Describe<B::MonthCardClaim>(PlayerMessage::MonthCardReceive),
      Describe<B::GrowthPlanClaim>(PlayerMessage::GrowthPlanReceive),
      Describe<B::GrowthPlanReminder>(PlayerMessage::GrowthPlanRemind),
      // The mission shop's claim of a quest's reward.
      Describe<B::QuestKind>(PlayerMessage::MissionShopAcceptReward),
      // The promotion screen's purchase of a bundle kind.
      Describe<B::QuestKind>(PlayerMessage::BundlePurchase),
      // The VIP screen's claims.
      Describe<B::VipUpgradeClaim>(PlayerMessage::VipAcceptUpgradeReward),
      Describe<B::Empty>(PlayerMessage::VipAcceptDailyReward),
      // The mailbox and the mail viewer: one mail's read, take and removal, the all-mails
      // actions.
      Describe<B::InstanceId>(PlayerMessage::MailRead),
      Describe<B::InstanceId>(PlayerMessage::MailAcceptAttachment),
      Describe<B::InstanceId>(PlayerMessage::MailRemove),
      Describe<B::Empty>(PlayerMessage::MailReadAll),
      Describe<B::Empty>(PlayerMessage::MailRemoveAll),
      Describe<B::Empty>(PlayerMessage::MailAcceptAll),
      // The chat screen: a line sent, the world history asked for, a guild chat line, an
      // application from a recruitment line.
      Describe<B::ChatRequest>(PlayerMessage::Chat),
      Describe<B::Empty>(PlayerMessage::ChatHistory),
      Describe<B::GuildChatRequest>(PlayerMessage::GuildChat),
      Describe<B::GuildApplication>(PlayerMessage::GuildSubmitApplication),
      // The guild finder's and the guild info editor's requests.
      Describe<B::GuildRecommendRequest>(PlayerMessage::GuildGetRecommendList),
      Describe<B::GuildSearchRequest>(PlayerMessage::GuildSearch),
      Describe<B::GuildCreateRequest>(PlayerMessage::GuildCreate),
      Describe<B::GuildModifyInfoRequest>(PlayerMessage::GuildModifyInfo),
      // The guild management screen: a decision on an applicant, a recruit notice.
      Describe<B::GuildDecision>(PlayerMessage::GuildProcessRequest),
      Describe<B::GuildChatRequest>(PlayerMessage::GuildPublishRecruitInfo),
      // The player info panel: another player's defence team, the friendly battle.
      Describe<B::DefenseTeamPlayer>(PlayerMessage::ArenaDefenseTeamBriefReplicate),
      Describe<B::FriendlyBattleRequest>(PlayerMessage::BattleFriendly),
      // The friends screen's requests.
      Describe<B::FriendGift>(PlayerMessage::FriendPushStamina),
      Describe<B::FriendGift>(PlayerMessage::FriendTakeStamina),
      Describe<B::FriendTarget>(PlayerMessage::FriendAdd),
      Describe<B::FriendTarget>(PlayerMessage::FriendDel),
      Describe<B::FriendTarget>(PlayerMessage::FriendAccept),
      Describe<B::FriendTarget>(PlayerMessage::FriendRefuse),
      Describe<B::FriendNickname>(PlayerMessage::FriendSearch),
      Describe<B::Empty>(PlayerMessage::FriendRecommand),
      // The guild delegations' requests: a team sent, an acceleration, a completion, a slot.
      Describe<B::DelegationTeam>(PlayerMessage::GuildDelegationBegin),
      Describe<B::DelegationIndex>(PlayerMessage::GuildDelegationAccelecate),
      Describe<B::DelegationIndex>(PlayerMessage::GuildDelegationComplete),
      Describe<B::Empty>(PlayerMessage::GuildDelegationTeamUnlock),
      // The guild war screen's requests: applying (with the war team first when it is
      // filled from the active team), registering, approving, the rivals.
      Describe<B::Empty>(PlayerMessage::GuildWarApply),
      Describe<B::Empty>(PlayerMessage::GuildWarRegister),
      Describe<B::GuildWarTarget>(PlayerMessage::GuildWarApprove),
      Describe<B::GuildWarTarget>(PlayerMessage::GuildWarReject),
      Describe<B::GuildWarTarget>(PlayerMessage::GuildWarHide),
      Describe<B::GuildWarTarget>(PlayerMessage::GuildWarShow),
      Describe<B::Empty>(PlayerMessage::GuildWarRivalLoad),
      Describe<B::Empty>(PlayerMessage::GuildWarStaminaPurchase),
      Describe<B::Empty>(PlayerMessage::StaminaPurchase),
      Describe<B::Empty>(PlayerMessage::ArenaStaminaPurchase),
      Describe<B::MoneyPurchaseOption>(PlayerMessage::MoneyPurchase),
      Describe<B::PurchaseOption>(PlayerMessage::SummonPurchase),
      Describe<B::TicketType>(PlayerMessage::SyncTicketPurchase),
  };
  return table;
}

const TranscriptMessage* Find(const std::vector<TranscriptMessage>& table, PlayerMessage id) {
  for (const TranscriptMessage& m : table) {
    if (m.id == id) return &m;
  }
  return nullptr;
}

}  // namespace

PlayerMessage ParseMessageId(std::string_view text) {
  static const std::map<std::string_view, PlayerMessage> kByName = {
#define PLAYER_MESSAGE(name, value) {#name, PlayerMessage::name},
#define PLAYER_MESSAGE_SHARED(first, second, value) {#first, PlayerMessage::first}, {#second, PlayerMessage::second},
#include "net/PlayerMessageList.inc"
#undef PLAYER_MESSAGE_SHARED
#undef PLAYER_MESSAGE
  };
  if (const auto it = kByName.find(text); it != kByName.end()) return it->second;
  int32_t number = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec != std::errc() || end != text.data() + text.size() || number < 0 || number > 0xFFFF)
    return PlayerMessage::Nothing;
  return static_cast<PlayerMessage>(number);
}

const TranscriptMessage* FindServerMessage(std::string_view nameOrNumber) {
  for (const TranscriptMessage& m : NamedServerTable())
    if (m.name == nameOrNumber) return &m;
  const PlayerMessage id = ParseMessageId(nameOrNumber);
  return id == PlayerMessage::Nothing ? nullptr : Find(ServerTable(), id);
}

const TranscriptMessage* FindClientMessage(PlayerMessage id) {
  std::vector<const TranscriptMessage*> found;
  for (const TranscriptMessage& m : ClientTable())
    if (m.id == id) found.push_back(&m);
  if (found.size() < 2) return found.empty() ? nullptr : found.front();
  // A request whose body depends on what it carries (the battle start of each mode) has
  // one description per body: the first that reads the request whole describes it.
  static std::map<PlayerMessage, TranscriptMessage> combined;
  auto [at, added] = combined.try_emplace(id, *found.front());
  if (added)
    at->second.decode = [found](std::span<const uint8_t> bytes) {
      for (std::size_t i = 0; i + 1 < found.size(); ++i) {
        try {
          return found[i]->decode(bytes);
        } catch (const std::exception&) {
        }
      }
      return found.back()->decode(bytes);
    };
  return &at->second;
}

std::vector<const TranscriptMessage*> ServerMessages() {
  std::vector<const TranscriptMessage*> all;
  for (const TranscriptMessage& m : ServerTable()) all.push_back(&m);
  for (const TranscriptMessage& m : NamedServerTable()) all.push_back(&m);
  return all;
}

std::vector<uint8_t> FrameOf(PlayerMessage id, std::span<const uint8_t> body) {
  const std::size_t size = body.size() + 4;
  if (size > 0xFFFF) throw WireValueError("the body does not fit in one frame");
  const auto number = static_cast<uint16_t>(id);
  std::vector<uint8_t> frame(size);
  frame[0] = static_cast<uint8_t>(size & 0xFF);
  frame[1] = static_cast<uint8_t>(size >> 8);
  frame[2] = static_cast<uint8_t>(number & 0xFF);
  frame[3] = static_cast<uint8_t>(number >> 8);
  std::copy(body.begin(), body.end(), frame.begin() + 4);
  return frame;
}

std::vector<uint8_t> RawStepFrame(const TranscriptStep& step, PlayerMessage& id) {
  if (step.positional.size() != 2) throw WireValueError("raw wants a message and hex bytes");
  id = ParseMessageId(step.positional[0].text);
  if (id == PlayerMessage::Nothing) throw WireValueError("no message " + step.positional[0].text);
  const std::string hex = step.positional[1].text == "-" ? "" : step.positional[1].text;
  return FrameOf(id, ParseHex(hex));
}

std::string HexOf(std::span<const uint8_t> bytes) {
  std::string out;
  char digits[3];
  for (const uint8_t b : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", b);
    out += digits;
  }
  return out;
}
