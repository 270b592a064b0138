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

// ---- Claims and mailbox -----------------------------------------------------------------

void ServerRequest::NicknameUpdate(std::string_view nickname) {
  // The length check comes first: when Fits refuses the nickname, the method returns before a
  // packet exists, so nothing is sent and no blocker is left waiting for a reply.
  if (!RequestTextLimit::Fits(PlayerMessage::NicknameUpdate, "nickname", nickname, Defines::MaxNicknameLength)) return;
  Request(PlayerMessage::NicknameUpdate, Block::Animated, nickname);
}

void ServerRequest::OnlineRewardReceived() { Request(PlayerMessage::OnlineRewardReceive, Block::Animated); }

void ServerRequest::CumulativeRechargeReceived(int32_t id) {
  // The bool that Request returns is dropped, as in the other builders of this source, so a caller
  // cannot tell from the call whether the message went out.
  Request(PlayerMessage::CumulativeRechargeReceive, Block::Animated, id);
}

void ServerRequest::CumulativeRechargeUpdate() { Request(PlayerMessage::CumulativeRechargeLoad, Block::Animated); }

void ServerRequest::ConveneReceived(int32_t id) { Request(PlayerMessage::ConveneReceive, Block::Animated, id); }

void ServerRequest::MonthCardReceived(int32_t cardId) {
  Request(PlayerMessage::MonthCardReceive, Block::Animated, cardId);
}

void ServerRequest::MonthCardTaskReceived(int32_t taskId) {
  Request(PlayerMessage::MonthCardTaskReceive, Block::Animated, taskId);
}

void ServerRequest::GrowthPlanReceived(int32_t planID, int32_t rewardId) {
  // Both ids are int32_t, so swapping them would still compile. The argument order is the wire
  // order: plan first, then reward.
  Request(PlayerMessage::GrowthPlanReceive, Block::Animated, planID, rewardId);
}

// Block::None opens no blocker, unlike the claim above, so the caller carries on while the reply
// is outstanding.
void ServerRequest::GrowthPlanRemind(int32_t planID) { Request(PlayerMessage::GrowthPlanRemind, Block::None, planID); }

void ServerRequest::MonthFundReceived(int32_t fundId) {
  Request(PlayerMessage::MonthFundReceive, Block::Animated, fundId);
}

void ServerRequest::NewComerLoginClaim() { Request(PlayerMessage::NewComerLoginClaim, Block::Animated); }

void ServerRequest::DailyLoginClaim() { Request(PlayerMessage::DailyLoginClaim, Block::Animated); }

void ServerRequest::EventEarlyAdopterAcceptQuestReward(int32_t kind) {
  Request(PlayerMessage::EventEarlyAdopterAcceptQuestReward, Block::Animated, kind);
}

void ServerRequest::EventEarlyAdopterAcceptTierReward(int16_t tier) {
  // The field keeps the type of its parameter on its way to the packet, so the int16_t here and
  // the int32_t in the quest request above belong to the message layout. Widening the parameter
  // would change what is sent.
  Request(PlayerMessage::EventEarlyAdopterAcceptTierReward, Block::Animated, tier);
}

void ServerRequest::MailLoad(int32_t maxExistMailID, bool blockInput) {
  // blockInput only picks the blocker and does not enter the message, whose single field is
  // maxExistMailID. The three mail requests below treat their flag the same way.
  Request(PlayerMessage::MailLoad, blockInput ? Block::Animated : Block::None, maxExistMailID);
}

void ServerRequest::MailReadAll(bool blockInput) {
  Request(PlayerMessage::MailReadAll, blockInput ? Block::Animated : Block::None);
}

void ServerRequest::MailRemoveAll(bool blockInput) {
  Request(PlayerMessage::MailRemoveAll, blockInput ? Block::Animated : Block::None);
}

void ServerRequest::MailAcceptAll(bool blockInput) {
  Request(PlayerMessage::MailAcceptAll, blockInput ? Block::Animated : Block::None);
}

// ---- Heroes, gear and items ---------------------------------------------------------------

void ServerRequest::PawnUpgrade(int32_t target, int32_t targetLevel) {
  Request(PlayerMessage::PawnUpgrade, Block::Animated, target, targetLevel);
}

void ServerRequest::PawnUseExpScroll(int32_t target, std::span<const int32_t> amount) {
  // Fixed writes NumExpScrollTypes amounts whatever the length of the span: missing ones go out as
  // 0 and surplus ones are dropped. An amount is known by its position alone, so callers must keep
  // the order.
  Request(PlayerMessage::PawnUpgrade, Block::Animated, target, Fixed(amount, Defines::NumExpScrollTypes));
}

void ServerRequest::PawnMerge(int32_t target, std::span<const int32_t> fodder) {
  // Counted puts the size in front of the ids as an int32_t: target 5 with fodder {7, 9} goes out
  // as 5, 2, 7, 9, and with an empty span as 5, 0.
  Request(PlayerMessage::PawnMerge, Block::Animated, target, Counted<int32_t>(fodder));
}

void ServerRequest::PawnOverLimit(int32_t target, std::span<const int32_t> fodder) {
  Request(PlayerMessage::PawnOverLimit, Block::Animated, target, Counted<int32_t>(fodder));
}

// With express set, the fodder argument is ignored and 0 is sent in its place, so a leftover id
// does not reach the server. The field itself stays, as an int32_t, which gives both cases the
// same three fields: (true, 5, 8) goes out as true, 5, 0.
void ServerRequest::PawnLimitBreak(bool express, int32_t target, int32_t fodder) {
  // The express material takes the place of a fodder hero.
  Request(PlayerMessage::PawnLimitBreak, Block::Animated, express, target, express ? int32_t{0} : fodder);
}

// A shorter allocation is padded, so {5, 3} is sent as 5, 3, 0, 0, and entries past the fourth are
// left out. No count travels with them.
void ServerRequest::PawnLimitBreakAllocate(int32_t target, std::span<const int16_t> allocation) {
  // Four amounts, one per limit-break attribute.
  Request(PlayerMessage::PawnLimitBreakAllocate, Block::Animated, target, Fixed(allocation, 4));
}

void ServerRequest::PawnLimitBreakReallocate(int32_t target) {
  Request(PlayerMessage::PawnLimitBreakReallocate, Block::Animated, target);
}

void ServerRequest::PawnAwaken(bool express, int32_t pawn) {
  Request(PlayerMessage::PawnAwaken, Block::Animated, express, pawn);
}

void ServerRequest::TalentReset() { Request(PlayerMessage::TalentReset, Block::Animated); }

void ServerRequest::GearUpgrade(int32_t gearID, int16_t targetLevel) {
  Request(PlayerMessage::GearUpgrade, Block::Animated, gearID, targetLevel);
}

void ServerRequest::GearRefine(int32_t gearID, std::span<const bool> preserved, bool useStoredResult) {
  // The flags have to become int16_t one by one, which none of the field helpers does, so the
  // packet is filled by hand: the gear id, one flag per possible ability, then useStoredResult.
  NetPacket packet = NetPacket::Create(PlayerMessage::GearRefine);
  packet.Push(gearID);
  // The loop runs to the maximum, not to the size of the span, and compares i with the size before
  // reading preserved[i]. If the maximum were 4, preserved {true} would give 1, 0, 0, 0. The fixed
  // length keeps useStoredResult at the same place in the message.
  for (std::size_t i = 0; i < static_cast<std::size_t>(Defines::MaxRolledAbilitiesPerGear); ++i)
    packet.Push(static_cast<int16_t>(i < preserved.size() && preserved[i] ? 1 : 0));
  packet.Push(static_cast<int16_t>(useStoredResult ? 1 : 0));
  // The identifier is passed as the reply to wait for, the same choice Request makes when its
  // blocker names no other.
  Send(packet, Block::Animated, PlayerMessage::GearRefine);
}

void ServerRequest::GearRefineDecision(int32_t gearID, bool keepOrDiscard) {
  // The bool travels as an int16_t of 1 or 0, like the flags of GearRefine, whereas GearReinforce
  // below pushes its bool as it is. Dropping the cast would change the type of the field.
  Request(PlayerMessage::GearRefineDecision, Block::Animated, gearID, static_cast<int16_t>(keepOrDiscard ? 1 : 0));
}

void ServerRequest::GearReinforce(bool express, int32_t gearID, std::span<const int32_t> material) {
  // The ids have no count in front of them, so they must stay the last field: anything pushed
  // after them would be read as one more id.
  Request(PlayerMessage::GearReinforce, Block::Animated, express, gearID, Uncounted(material));
}

void ServerRequest::GearFeed(int32_t gearID, std::span<const int32_t> reinforceOils,
                             std::span<const int32_t> material) {
  // The body has three parts: the gear id, a fixed run of oil amounts and a counted list of
  // material ids. Counted would write every element, so the filtered list takes the two passes
  // below.
  NetPacket packet = NetPacket::Create(PlayerMessage::GearFeed);
  packet.Push(gearID);
  PushField(packet, Fixed(reinforceOils, Defines::NumReinforceOilTypes));
  // Only gear ids (above 0) are material: the count and the ids agree even when an
  // entry of 0 sits between them.
  int32_t n = 0;
  // For material {12, 0, 15} this pass finds 2, and the message ends in 2, 12, 15. The test must
  // stay the same in both loops, or the receiver would expect more or fewer ids than follow.
  for (int32_t id : material)
    if (id > 0) ++n;
  packet.Push(n);
  for (int32_t id : material)
    if (id > 0) packet.Push(id);
  Send(packet, Block::Animated, PlayerMessage::GearFeed);
}

void ServerRequest::SkillLearn(int32_t gearID, int32_t pawnID, int32_t replacedGear) {
  // This is logged before the send, so the line shows that the request was made, not that it went
  // out.
  Log::Info("skill learn {0}  replace {1}", gearID, replacedGear);
  Request(PlayerMessage::SkillLearn, Block::Animated, gearID, pawnID, replacedGear);
}

void ServerRequest::GearDiscard(int32_t gearID) { Request(PlayerMessage::GearDiscard, Block::Animated, gearID); }

void ServerRequest::GemUpgrade(int32_t gemID, int16_t targetLevel) {
  Request(PlayerMessage::GemUpgrade, Block::Animated, gemID, targetLevel);
}

void ServerRequest::GemReinforce(int32_t gemID, std::span<const int32_t> material) {
  Request(PlayerMessage::GemReinforce, Block::Animated, gemID, Uncounted(material));
}

void ServerRequest::StarStoneReinforce(int32_t starstoneID, std::span<const int32_t> materialID) {
  Request(PlayerMessage::StarStoneReinforce, Block::Animated, starstoneID, Uncounted(materialID));
}

void ServerRequest::StarStoneBatchReinforce(std::span<const int32_t> targetSSIDs,
                                            std::span<const int32_t> materialSSIDs) {
  // Two lists share one body, so each has its own count; without the first, the receiver could not
  // tell where the targets end. Targets {11, 12} and material {30} go out as 2, 11, 12, 1, 30.
  Request(PlayerMessage::StarStoneBatchReinforce, Block::Animated, Counted<int32_t>(targetSSIDs),
          Counted<int32_t>(materialSSIDs));
}

void ServerRequest::LootcrateOpen(int32_t kind, int32_t count) {
  Request(PlayerMessage::LootcrateOpen, Block::Animated, kind, count);
}

// ---- Summons, teams and loadouts ----------------------------------------------------------

void ServerRequest::PawnPull(int32_t poolKind, int32_t batch, int32_t useGold, int32_t factionId) {
  // useGold is an int32_t, not a bool, and is sent exactly as given; nothing here reduces it to 0
  // or 1.
  Request(PlayerMessage::PawnPull, Block::Animated, poolKind, batch, useGold, factionId);
}

void ServerRequest::PawnSalvage(std::span<const int32_t> pawnIds) {
  // The count is an int16_t here, unlike the int32_t counts of PawnMerge and PawnOverLimit, while
  // the ids stay int32_t. The template argument is therefore part of the message layout.
  Request(PlayerMessage::PawnSalvage, Block::Animated, Counted<int16_t>(pawnIds));
}

void ServerRequest::TarotCardDrawReward(int32_t iDrawType) {
  Request(PlayerMessage::TarotCardDrawReward, Block::Animated, iDrawType);
}

void ServerRequest::SummonFactionUpdate() { Request(PlayerMessage::SummonFactionUpdate, Block::Animated); }

void ServerRequest::SummonFactionSwitch(int32_t factionId) {
  Request(PlayerMessage::SummonFactionSwitch, Block::Plain, factionId);
}

void ServerRequest::TeamSetActive(int16_t id) { Request(PlayerMessage::TeamSetActive, Block::None, id); }

void ServerRequest::LoadoutTemplateSave(int32_t pawnId, int16_t loadoutIndex) {
  Request(PlayerMessage::LoadoutTemplateSave, Block::Animated, pawnId, loadoutIndex);
}

// ---- Campaign, expedition and bounty ------------------------------------------------------

void ServerRequest::ChapterRecordInsert(int32_t chapter) {
  Request(PlayerMessage::ChapterRecordInsert, Block::None, chapter);
}

void ServerRequest::ChapterRewardAccept(int32_t catalog, int16_t difficulty, int16_t index) {
  Request(PlayerMessage::ChapterRewardAccept, Block::None, catalog, difficulty, index);
}

void ServerRequest::XenoChapterRecordInsert(int32_t chapter) {
  Request(PlayerMessage::XenoChapterRecordInsert, Block::None, chapter);
}

void ServerRequest::XenoChapterRewardAccept(int32_t xeno, int32_t catalog, int16_t difficulty, int16_t index) {
  // xeno leads, followed by the same three fields in the same order as in ChapterRewardAccept.
  // This request opens a blocker; the campaign one does not.
  Request(PlayerMessage::XenoChapterRewardAccept, Block::Animated, xeno, catalog, difficulty, index);
}

void ServerRequest::XenoShopPurchase(int32_t xeno, int32_t merchIndex) {
  Request(PlayerMessage::XenoShopPurchase, Block::Animated, xeno, merchIndex);
}

void ServerRequest::RequestRecentChapterRecords(int32_t chapter) {
  Request(PlayerMessage::PlayerRequestRecentChapterRecords, Block::None, chapter);
}

void ServerRequest::RequestTowerRankingList(int16_t towerKind) {
  Request(PlayerMessage::PlayerRequestTowerRankingList, Block::None, towerKind);
}

void ServerRequest::ExpeditionCollect(int32_t chapter, bool suspend) {
  Request(PlayerMessage::ExpeditionCollect, Block::Animated, chapter, static_cast<int16_t>(suspend ? 1 : 0));
}

void ServerRequest::ExpeditionCollectAll() { Request(PlayerMessage::ExpeditionCollectAll, Block::Animated); }

void ServerRequest::ExpeditionCheck(int32_t chapter) { Request(PlayerMessage::ExpeditionCheck, Block::None, chapter); }

void ServerRequest::ExpeditionUseBooster(int32_t chapter, int32_t kind) {
  Request(PlayerMessage::ExpeditionUseBooster, Block::Animated, chapter, kind);
}

void ServerRequest::ExpeditionLootPurchase(int32_t chapter, int16_t option) {
  Request(PlayerMessage::ExpeditionLootPurchase, Block::Animated, chapter, option);
}

void ServerRequest::BountyTaskDaysUpdate() { Request(PlayerMessage::BountyTaskDaysUpdate, Block::Plain); }

void ServerRequest::BountyTaskRefresh() { Request(PlayerMessage::BountyTaskRefresh, Block::Plain); }

void ServerRequest::BountyTaskDispatch(std::span<const BountyDispatch> dispatchList) {
  // The hero lists travel without counts, so the server cuts them at three ids each: a
  // longer list would shift every later task. Refuse it rather than send a frame the
  // server reads wrongly.
  constexpr std::size_t places = Defines::MaxBountyDispatchPawn;
  // All tasks are checked before the packet is created, so one oversized task holds back the whole
  // batch and no partial list is sent.
  for (const BountyDispatch& task : dispatchList) {
    if (task.second.size() > places) {
      Log::Warning("Request BountyTaskDispatch not sent: task {0} names {1} heroes, at most {2} are allowed",
                   task.first, task.second.size(), places);
      // Returning here opens no blocker, and the method has no result, so the warning above is the
      // only trace of the refusal.
      return;
    }
  }
  NetPacket packet = NetPacket::Create(PlayerMessage::BountyTaskDispatch);
  // The number of tasks varies, so it is written first. An empty dispatchList still sends a
  // message, holding just the count 0.
  packet.Push(static_cast<int32_t>(dispatchList.size()));
  for (const BountyDispatch& task : dispatchList) {
    packet.Push(task.first);
    // Missing heroes are filled up with 0, so each task takes the same number of fields: with
    // places at 3, task 8 with heroes 4 and 9 goes out as 8, 4, 9, 0. Fixed would silently drop a
    // surplus hero, which the check above rules out.
    PushField(packet, Fixed(task.second, places));
  }
  Send(packet, Block::Plain, PlayerMessage::BountyTaskDispatch);
}

void ServerRequest::BountyTaskReceived(int32_t index) {
  Request(PlayerMessage::BountyTaskReceived, Block::Plain, index);
}

// ---- Arena and merchants ------------------------------------------------------------------

void ServerRequest::ArenaSync() { Request(PlayerMessage::ArenaSync, Block::None); }

void ServerRequest::ArenaLoad() { Request(PlayerMessage::ArenaLoad, Block::None); }

void ServerRequest::ArenaParticipate() { Request(PlayerMessage::ArenaParticipate, Block::None); }

void ServerRequest::ArenaRivalRefresh(int16_t index, bool block) {
  // index is the only field sent; block decides just whether a blocker opens.
  Request(PlayerMessage::ArenaRivalRefresh, block ? Block::Animated : Block::None, index);
}

void ServerRequest::ArenaParticipantReplicate() { Request(PlayerMessage::ArenaParticipantReplicate, Block::None); }

void ServerRequest::ArenaTopPlayerReplicate() { Request(PlayerMessage::ArenaTopPlayerReplicate, Block::None); }

void ServerRequest::ArenaDefenseLoad() { Request(PlayerMessage::ArenaDefenseLoad, Block::None); }

void ServerRequest::ArenaStaminaPurchase() { Request(PlayerMessage::ArenaStaminaPurchase, Block::Animated); }

void ServerRequest::ArenaTierRewardClaim(int16_t tier) {
  Request(PlayerMessage::ArenaTierRewardClaim, Block::Animated, tier);
}

void ServerRequest::ArenaLeaderboardReplicate() { Request(PlayerMessage::ArenaLeaderboardReplicate, Block::None); }

void ServerRequest::ArenaDefenseTeamBriefReplicate(int32_t player) {
  Request(PlayerMessage::ArenaDefenseTeamBriefReplicate, Block::None, player);
}

void ServerRequest::BattleFriendly(int16_t teamID, int32_t rival) {
  Request(PlayerMessage::BattleFriendly, Block::Animated, teamID, rival);
}
