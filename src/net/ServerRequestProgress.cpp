// Requests of claims and the mailbox, hero, gear and item changes, summons, teams and
// loadouts, the campaign, expedition and bounty tasks, the arena and the merchants that
// carry plain values only. Those that take records or read tables live with the model.

#include <cstddef>

#include "core/Defines.h"
#include "net/NetPacket.h"
#include "net/RequestTextLimit.h"
#include "net/ServerRequest.h"
#include "net/ServerRequestSend.h"
#include "platform/Log.h"

namespace {

// Exactly n entries of a fixed repetition; an entry past the end of the array is 0.
template <class T>
void PushFixed(NetPacket& packet, std::span<const T> values, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) packet.Push(i < values.size() ? values[i] : T{});
}

// An i32 element count, then every element.
void PushCountedI32(NetPacket& packet, std::span<const int32_t> values) {
  packet.Push(static_cast<int32_t>(values.size()));
  for (int32_t v : values) packet.Push(v);
}

// Every element, with no count: the ids run to the end of the message.
void PushUncounted(NetPacket& packet, std::span<const int32_t> values) {
  for (int32_t v : values) packet.Push(v);
}

}  // namespace

// ---- Claims and mailbox -----------------------------------------------------------------

void ServerRequest::NicknameUpdate(std::string_view nickname) {
  if (!RequestTextLimit::Fits(PlayerMessage::NicknameUpdate, "nickname", nickname, Defines::MaxNicknameLength))
    return;
  NetPacket packet = NetPacket::Create(PlayerMessage::NicknameUpdate);
  packet.Push(nickname);
  Send(packet, Block::Animated, PlayerMessage::NicknameUpdate);
}

void ServerRequest::OnlineRewardReceived() {
  NetPacket packet = NetPacket::Create(PlayerMessage::OnlineRewardReceive);
  Send(packet, Block::Animated, PlayerMessage::OnlineRewardReceive);
}

void ServerRequest::CumulativeRechargeReceived(int32_t id) {
  NetPacket packet = NetPacket::Create(PlayerMessage::CumulativeRechargeReceive);
  packet.Push(id);
  Send(packet, Block::Animated, PlayerMessage::CumulativeRechargeReceive);
}

void ServerRequest::CumulativeRechargeUpdate() {
  NetPacket packet = NetPacket::Create(PlayerMessage::CumulativeRechargeLoad);
  Send(packet, Block::Animated, PlayerMessage::CumulativeRechargeLoad);
}

void ServerRequest::ConveneReceived(int32_t id) {
  NetPacket packet = NetPacket::Create(PlayerMessage::ConveneReceive);
  packet.Push(id);
  Send(packet, Block::Animated, PlayerMessage::ConveneReceive);
}

void ServerRequest::MonthCardReceived(int32_t cardId) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MonthCardReceive);
  packet.Push(cardId);
  Send(packet, Block::Animated, PlayerMessage::MonthCardReceive);
}

void ServerRequest::MonthCardTaskReceived(int32_t taskId) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MonthCardTaskReceive);
  packet.Push(taskId);
  Send(packet, Block::Animated, PlayerMessage::MonthCardTaskReceive);
}

void ServerRequest::GrowthPlanReceived(int32_t planID, int32_t rewardId) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GrowthPlanReceive);
  packet.Push(planID);
  packet.Push(rewardId);
  Send(packet, Block::Animated, PlayerMessage::GrowthPlanReceive);
}

void ServerRequest::GrowthPlanRemind(int32_t planID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GrowthPlanRemind);
  packet.Push(planID);
  Send(packet);
}

void ServerRequest::MonthFundReceived(int32_t fundId) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MonthFundReceive);
  packet.Push(fundId);
  Send(packet, Block::Animated, PlayerMessage::MonthFundReceive);
}

void ServerRequest::NewComerLoginClaim() {
  NetPacket packet = NetPacket::Create(PlayerMessage::NewComerLoginClaim);
  Send(packet, Block::Animated, PlayerMessage::NewComerLoginClaim);
}

void ServerRequest::DailyLoginClaim() {
  NetPacket packet = NetPacket::Create(PlayerMessage::DailyLoginClaim);
  Send(packet, Block::Animated, PlayerMessage::DailyLoginClaim);
}

void ServerRequest::EventEarlyAdopterAcceptQuestReward(int32_t kind) {
  NetPacket packet = NetPacket::Create(PlayerMessage::EventEarlyAdopterAcceptQuestReward);
  packet.Push(kind);
  Send(packet, Block::Animated, PlayerMessage::EventEarlyAdopterAcceptQuestReward);
}

void ServerRequest::EventEarlyAdopterAcceptTierReward(int16_t tier) {
  NetPacket packet = NetPacket::Create(PlayerMessage::EventEarlyAdopterAcceptTierReward);
  packet.Push(tier);
  Send(packet, Block::Animated, PlayerMessage::EventEarlyAdopterAcceptTierReward);
}

void ServerRequest::MailLoad(int32_t maxExistMailID, bool blockInput) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MailLoad);
  packet.Push(maxExistMailID);
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::MailLoad);
}

void ServerRequest::MailReadAll(bool blockInput) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MailReadAll);
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::MailReadAll);
}

void ServerRequest::MailRemoveAll(bool blockInput) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MailRemoveAll);
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::MailRemoveAll);
}

void ServerRequest::MailAcceptAll(bool blockInput) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MailAcceptAll);
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::MailAcceptAll);
}

// ---- Heroes, gear and items ---------------------------------------------------------------

void ServerRequest::PawnUpgrade(int32_t target, int32_t targetLevel) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PawnUpgrade);
  packet.Push(target);
  packet.Push(targetLevel);
  Send(packet, Block::Animated, PlayerMessage::PawnUpgrade);
}

void ServerRequest::PawnUseExpScroll(int32_t target, std::span<const int32_t> amount) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PawnUpgrade);
  packet.Push(target);
  PushFixed(packet, amount, Defines::NumExpScrollTypes);
  Send(packet, Block::Animated, PlayerMessage::PawnUpgrade);
}

void ServerRequest::PawnMerge(int32_t target, std::span<const int32_t> fodder) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PawnMerge);
  packet.Push(target);
  PushCountedI32(packet, fodder);
  Send(packet, Block::Animated, PlayerMessage::PawnMerge);
}

void ServerRequest::PawnOverLimit(int32_t target, std::span<const int32_t> fodder) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PawnOverLimit);
  packet.Push(target);
  PushCountedI32(packet, fodder);
  Send(packet, Block::Animated, PlayerMessage::PawnOverLimit);
}

void ServerRequest::PawnLimitBreak(bool express, int32_t target, int32_t fodder) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PawnLimitBreak);
  packet.Push(express);
  packet.Push(target);
  // The express material takes the place of a fodder hero.
  packet.Push(express ? int32_t{0} : fodder);
  Send(packet, Block::Animated, PlayerMessage::PawnLimitBreak);
}

void ServerRequest::PawnLimitBreakAllocate(int32_t target, std::span<const int16_t> allocation) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PawnLimitBreakAllocate);
  packet.Push(target);
  PushFixed(packet, allocation, 4);  // one per limit-break attribute
  Send(packet, Block::Animated, PlayerMessage::PawnLimitBreakAllocate);
}

void ServerRequest::PawnLimitBreakReallocate(int32_t target) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PawnLimitBreakReallocate);
  packet.Push(target);
  Send(packet, Block::Animated, PlayerMessage::PawnLimitBreakReallocate);
}

void ServerRequest::PawnAwaken(bool express, int32_t pawn) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PawnAwaken);
  packet.Push(express);
  packet.Push(pawn);
  Send(packet, Block::Animated, PlayerMessage::PawnAwaken);
}

void ServerRequest::TalentReset() {
  NetPacket packet = NetPacket::Create(PlayerMessage::TalentReset);
  Send(packet, Block::Animated, PlayerMessage::TalentReset);
}

void ServerRequest::GearUpgrade(int32_t gearID, int16_t targetLevel) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GearUpgrade);
  packet.Push(gearID);
  packet.Push(targetLevel);
  Send(packet, Block::Animated, PlayerMessage::GearUpgrade);
}

void ServerRequest::GearRefine(int32_t gearID, std::span<const bool> preserved, bool useStoredResult) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GearRefine);
  packet.Push(gearID);
  for (std::size_t i = 0; i < static_cast<std::size_t>(Defines::MaxRolledAbilitiesPerGear); ++i)
    packet.Push(static_cast<int16_t>(i < preserved.size() && preserved[i] ? 1 : 0));
  packet.Push(static_cast<int16_t>(useStoredResult ? 1 : 0));
  Send(packet, Block::Animated, PlayerMessage::GearRefine);
}

void ServerRequest::GearRefineDecision(int32_t gearID, bool keepOrDiscard) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GearRefineDecision);
  packet.Push(gearID);
  packet.Push(static_cast<int16_t>(keepOrDiscard ? 1 : 0));
  Send(packet, Block::Animated, PlayerMessage::GearRefineDecision);
}

void ServerRequest::GearReinforce(bool express, int32_t gearID, std::span<const int32_t> material) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GearReinforce);
  packet.Push(express);
  packet.Push(gearID);
  PushUncounted(packet, material);
  Send(packet, Block::Animated, PlayerMessage::GearReinforce);
}

void ServerRequest::GearFeed(int32_t gearID, std::span<const int32_t> reinforceOils, std::span<const int32_t> material) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GearFeed);
  packet.Push(gearID);
  PushFixed(packet, reinforceOils, Defines::NumReinforceOilTypes);
  // Only gear ids (above 0) are material: the count and the ids agree even when an
  // entry of 0 sits between them.
  int32_t n = 0;
  for (int32_t id : material)
    if (id > 0) ++n;
  packet.Push(n);
  for (int32_t id : material)
    if (id > 0) packet.Push(id);
  Send(packet, Block::Animated, PlayerMessage::GearFeed);
}

void ServerRequest::SkillLearn(int32_t gearID, int32_t pawnID, int32_t replacedGear) {
  Log::Info("skill learn {0}  replace {1}", gearID, replacedGear);
  NetPacket packet = NetPacket::Create(PlayerMessage::SkillLearn);
  packet.Push(gearID);
  packet.Push(pawnID);
  packet.Push(replacedGear);
  Send(packet, Block::Animated, PlayerMessage::SkillLearn);
}

void ServerRequest::GearDiscard(int32_t gearID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GearDiscard);
  packet.Push(gearID);
  Send(packet, Block::Animated, PlayerMessage::GearDiscard);
}

void ServerRequest::GemUpgrade(int32_t gemID, int16_t targetLevel) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GemUpgrade);
  packet.Push(gemID);
  packet.Push(targetLevel);
  Send(packet, Block::Animated, PlayerMessage::GemUpgrade);
}

void ServerRequest::GemReinforce(int32_t gemID, std::span<const int32_t> material) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GemReinforce);
  packet.Push(gemID);
  PushUncounted(packet, material);
  Send(packet, Block::Animated, PlayerMessage::GemReinforce);
}

void ServerRequest::StarStoneReinforce(int32_t starstoneID, std::span<const int32_t> materialID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::StarStoneReinforce);
  packet.Push(starstoneID);
  PushUncounted(packet, materialID);
  Send(packet, Block::Animated, PlayerMessage::StarStoneReinforce);
}

void ServerRequest::StarStoneBatchReinforce(std::span<const int32_t> targetSSIDs,
                                            std::span<const int32_t> materialSSIDs) {
  NetPacket packet = NetPacket::Create(PlayerMessage::StarStoneBatchReinforce);
  PushCountedI32(packet, targetSSIDs);
  PushCountedI32(packet, materialSSIDs);
  Send(packet, Block::Animated, PlayerMessage::StarStoneBatchReinforce);
}

void ServerRequest::LootcrateOpen(int32_t kind, int32_t count) {
  NetPacket packet = NetPacket::Create(PlayerMessage::LootcrateOpen);
  packet.Push(kind);
  packet.Push(count);
  Send(packet, Block::Animated, PlayerMessage::LootcrateOpen);
}

// ---- Summons, teams and loadouts ----------------------------------------------------------

void ServerRequest::PawnPull(int32_t poolKind, int32_t batch, int32_t useGold, int32_t factionId) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PawnPull);
  packet.Push(poolKind);
  packet.Push(batch);
  packet.Push(useGold);
  packet.Push(factionId);
  Send(packet, Block::Animated, PlayerMessage::PawnPull);
}

void ServerRequest::TarotCardDrawReward(int32_t iDrawType) {
  NetPacket packet = NetPacket::Create(PlayerMessage::TarotCardDrawReward);
  packet.Push(iDrawType);
  Send(packet, Block::Animated, PlayerMessage::TarotCardDrawReward);
}

void ServerRequest::SummonFactionUpdate() {
  NetPacket packet = NetPacket::Create(PlayerMessage::SummonFactionUpdate);
  Send(packet, Block::Animated, PlayerMessage::SummonFactionUpdate);
}

void ServerRequest::SummonFactionSwitch(int32_t factionId) {
  NetPacket packet = NetPacket::Create(PlayerMessage::SummonFactionSwitch);
  packet.Push(factionId);
  Send(packet, Block::Plain, PlayerMessage::SummonFactionSwitch);
}

void ServerRequest::TeamSetActive(int16_t id) {
  NetPacket packet = NetPacket::Create(PlayerMessage::TeamSetActive);
  packet.Push(id);
  Send(packet);
}

void ServerRequest::LoadoutTemplateSave(int32_t pawnId, int16_t loadoutIndex) {
  NetPacket packet = NetPacket::Create(PlayerMessage::LoadoutTemplateSave);
  packet.Push(pawnId);
  packet.Push(loadoutIndex);
  Send(packet, Block::Animated, PlayerMessage::LoadoutTemplateSave);
}

// ---- Campaign, expedition and bounty ------------------------------------------------------

void ServerRequest::ChapterRecordInsert(int32_t chapter) {
  NetPacket packet = NetPacket::Create(PlayerMessage::ChapterRecordInsert);
  packet.Push(chapter);
  Send(packet);
}

void ServerRequest::ChapterRewardAccept(int32_t catalog, int16_t difficulty, int16_t index) {
  NetPacket packet = NetPacket::Create(PlayerMessage::ChapterRewardAccept);
  packet.Push(catalog);
  packet.Push(difficulty);
  packet.Push(index);
  Send(packet);
}

void ServerRequest::XenoChapterRecordInsert(int32_t chapter) {
  NetPacket packet = NetPacket::Create(PlayerMessage::XenoChapterRecordInsert);
  packet.Push(chapter);
  Send(packet);
}

void ServerRequest::XenoChapterRewardAccept(int32_t xeno, int32_t catalog, int16_t difficulty, int16_t index) {
  NetPacket packet = NetPacket::Create(PlayerMessage::XenoChapterRewardAccept);
  packet.Push(xeno);
  packet.Push(catalog);
  packet.Push(difficulty);
  packet.Push(index);
  Send(packet, Block::Animated, PlayerMessage::XenoChapterRewardAccept);
}

void ServerRequest::XenoShopPurchase(int32_t xeno, int32_t merchIndex) {
  NetPacket packet = NetPacket::Create(PlayerMessage::XenoShopPurchase);
  packet.Push(xeno);
  packet.Push(merchIndex);
  Send(packet, Block::Animated, PlayerMessage::XenoShopPurchase);
}

void ServerRequest::RequestRecentChapterRecords(int32_t chapter) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PlayerRequestRecentChapterRecords);
  packet.Push(chapter);
  Send(packet);
}

void ServerRequest::RequestTowerRankingList(int16_t towerKind) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PlayerRequestTowerRankingList);
  packet.Push(towerKind);
  Send(packet);
}

void ServerRequest::ExpeditionCollect(int32_t chapter, bool suspend) {
  NetPacket packet = NetPacket::Create(PlayerMessage::ExpeditionCollect);
  packet.Push(chapter);
  packet.Push(static_cast<int16_t>(suspend ? 1 : 0));
  Send(packet, Block::Animated, PlayerMessage::ExpeditionCollect);
}

void ServerRequest::ExpeditionCollectAll() {
  NetPacket packet = NetPacket::Create(PlayerMessage::ExpeditionCollectAll);
  Send(packet, Block::Animated, PlayerMessage::ExpeditionCollectAll);
}

void ServerRequest::ExpeditionCheck(int32_t chapter) {
  NetPacket packet = NetPacket::Create(PlayerMessage::ExpeditionCheck);
  packet.Push(chapter);
  Send(packet);
}

void ServerRequest::ExpeditionUseBooster(int32_t chapter, int32_t kind) {
  NetPacket packet = NetPacket::Create(PlayerMessage::ExpeditionUseBooster);
  packet.Push(chapter);
  packet.Push(kind);
  Send(packet, Block::Animated, PlayerMessage::ExpeditionUseBooster);
}

void ServerRequest::ExpeditionLootPurchase(int32_t chapter, int16_t option) {
  NetPacket packet = NetPacket::Create(PlayerMessage::ExpeditionLootPurchase);
  packet.Push(chapter);
  packet.Push(option);
  Send(packet, Block::Animated, PlayerMessage::ExpeditionLootPurchase);
}

void ServerRequest::BountyTaskDaysUpdate() {
  NetPacket packet = NetPacket::Create(PlayerMessage::BountyTaskDaysUpdate);
  Send(packet, Block::Plain, PlayerMessage::BountyTaskDaysUpdate);
}

void ServerRequest::BountyTaskRefresh() {
  NetPacket packet = NetPacket::Create(PlayerMessage::BountyTaskRefresh);
  Send(packet, Block::Plain, PlayerMessage::BountyTaskRefresh);
}

void ServerRequest::BountyTaskDispatch(std::span<const BountyDispatch> dispatchList) {
  // The hero lists travel without counts, so the server cuts them at three ids each: a
  // longer list would shift every later task. Refuse it rather than send a frame the
  // server reads wrongly.
  constexpr std::size_t places = Defines::MaxBountyDispatchPawn;
  for (const BountyDispatch& task : dispatchList) {
    if (task.second.size() > places) {
      Log::Warning("Request BountyTaskDispatch not sent: task {0} names {1} heroes, at most {2} are allowed",
                   task.first, task.second.size(), places);
      return;
    }
  }
  NetPacket packet = NetPacket::Create(PlayerMessage::BountyTaskDispatch);
  packet.Push(static_cast<int32_t>(dispatchList.size()));
  for (const BountyDispatch& task : dispatchList) {
    packet.Push(task.first);
    PushFixed(packet, std::span<const int32_t>(task.second), places);
  }
  Send(packet, Block::Plain, PlayerMessage::BountyTaskDispatch);
}

void ServerRequest::BountyTaskReceived(int32_t index) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BountyTaskReceived);
  packet.Push(index);
  Send(packet, Block::Plain, PlayerMessage::BountyTaskReceived);
}

// ---- Arena and merchants ------------------------------------------------------------------

void ServerRequest::ArenaSync() {
  NetPacket packet = NetPacket::Create(PlayerMessage::ArenaSync);
  Send(packet);
}

void ServerRequest::ArenaLoad() {
  NetPacket packet = NetPacket::Create(PlayerMessage::ArenaLoad);
  Send(packet);
}

void ServerRequest::ArenaParticipate() {
  NetPacket packet = NetPacket::Create(PlayerMessage::ArenaParticipate);
  Send(packet);
}

void ServerRequest::ArenaRivalRefresh(int16_t index, bool block) {
  NetPacket packet = NetPacket::Create(PlayerMessage::ArenaRivalRefresh);
  packet.Push(index);
  Send(packet, block ? Block::Animated : Block::None, PlayerMessage::ArenaRivalRefresh);
}

void ServerRequest::ArenaParticipantReplicate() {
  NetPacket packet = NetPacket::Create(PlayerMessage::ArenaParticipantReplicate);
  Send(packet);
}

void ServerRequest::ArenaTopPlayerReplicate() {
  NetPacket packet = NetPacket::Create(PlayerMessage::ArenaTopPlayerReplicate);
  Send(packet);
}

void ServerRequest::ArenaDefenseLoad() {
  NetPacket packet = NetPacket::Create(PlayerMessage::ArenaDefenseLoad);
  Send(packet);
}

void ServerRequest::ArenaStaminaPurchase() {
  NetPacket packet = NetPacket::Create(PlayerMessage::ArenaStaminaPurchase);
  Send(packet, Block::Animated, PlayerMessage::ArenaStaminaPurchase);
}

void ServerRequest::ArenaTierRewardClaim(int16_t tier) {
  NetPacket packet = NetPacket::Create(PlayerMessage::ArenaTierRewardClaim);
  packet.Push(tier);
  Send(packet, Block::Animated, PlayerMessage::ArenaTierRewardClaim);
}

void ServerRequest::ArenaLeaderboardReplicate() {
  NetPacket packet = NetPacket::Create(PlayerMessage::ArenaLeaderboardReplicate);
  Send(packet);
}

void ServerRequest::ArenaDefenseTeamBriefReplicate(int32_t player) {
  NetPacket packet = NetPacket::Create(PlayerMessage::ArenaDefenseTeamBriefReplicate);
  packet.Push(player);
  Send(packet);
}

void ServerRequest::BattleFriendly(int16_t teamID, int32_t rival) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleFriendly);
  packet.Push(teamID);
  packet.Push(rival);
  Send(packet, Block::Animated, PlayerMessage::BattleFriendly);
}

