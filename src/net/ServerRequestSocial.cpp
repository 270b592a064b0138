// Requests of the guild and guild war, the social side (friends, chat, leaderboards,
// achievements), the shops and VIP, the events and items, and the account outside
// battles: the builders whose parameters are plain values. Texts the player typed are
// checked against their limits before anything is built.

#include <cstdint>
#include <span>
#include <string_view>

#include "core/Defines.h"
#include "net/NetPacket.h"
#include "net/PlayerMessage.h"
#include "net/RequestTextLimit.h"
#include "net/ServerRequest.h"
#include "net/ServerRequestSend.h"

// ---- Guild and guild war

void ServerRequest::RequestGuildOpenChapter(int32_t chapter) {
  Request(PlayerMessage::GuildOpenChapter, Block::Animated, chapter);
}

void ServerRequest::RequestQueryGuildBossDamageHistory(int32_t chapter) {
  Request(PlayerMessage::GuildBossDamageHistoryQuery, Block::None, chapter);
}

void ServerRequest::RequestCheckGuildChapter() { Request(PlayerMessage::CheckGuildChapter, Block::Animated); }

void ServerRequest::RequestGuildChapterLeaderboardQuery() {
  Request(PlayerMessage::GuildChapterLeaderboardQuery, Block::None);
}

void ServerRequest::RequestGuildWarLeaderboardQuery() { Request(PlayerMessage::GuildWarLeaderboardQuery, Block::None); }

void ServerRequest::RequestGuildWarRivalLoad() { Request(PlayerMessage::GuildWarRivalLoad, Block::None); }

void ServerRequest::RequestGuildWarRivalRefresh() {
  // The blocker waits for a GuildWarRivalMatch reply, not for one that carries the refresh
  // identifier. This is the one builder in this source that names a different reply; with a plain
  // Block::Animated, Request would bind the blocker to GuildWarRivalRefresh.
  Request(PlayerMessage::GuildWarRivalRefresh, {Block::Animated, PlayerMessage::GuildWarRivalMatch});
}

// The reply awaited here has the same identifier as the one that ends the refresh above.
void ServerRequest::RequestGuildWarRivalMatch() { Request(PlayerMessage::GuildWarRivalMatch, Block::Animated); }

void ServerRequest::RequestPurchaseGuildWarStamina() {
  Request(PlayerMessage::GuildWarStaminaPurchase, Block::Animated);
}

void ServerRequest::RequestGuildCreate(std::string_view name, std::string_view introduction,
                                       std::string_view announcement, int16_t needCheck, int16_t flag,
                                       int16_t levelLimit) {
  // Naming the message once keeps the identifier given to the checks and the one that is sent from
  // drifting apart.
  constexpr PlayerMessage msg = PlayerMessage::GuildCreate;
  // Each text has its own limit, and the chain stops at the first one that does not fit. All three
  // must pass before anything is pushed; otherwise no packet is made and no blocker opens.
  if (!RequestTextLimit::Fits(msg, "name", name, Defines::MaxLengthGuildName) ||
      !RequestTextLimit::Fits(msg, "introduction", introduction, Defines::MaxLengthGuildIntro) ||
      !RequestTextLimit::Fits(msg, "announcement", announcement, Defines::MaxLengthGuildPronouncement))
    return;
  // The last three fields are all int16_t, so a swap would compile unnoticed. Their order is
  // particular to this message: flag comes before levelLimit here, and after it in
  // ReuqestGuildModifyInfo.
  Request(msg, Block::Animated, name, introduction, announcement, needCheck, flag, levelLimit);
}

void ServerRequest::RequestGuildGetRecommend(int32_t start, int32_t len) {
  Request(PlayerMessage::GuildGetRecommendList, Block::Animated, start, len);
}

void ServerRequest::RequestGuildSubmitApplication(int32_t guildID) {
  Request(PlayerMessage::GuildSubmitApplication, Block::None, guildID);
}

// Neither quitting nor disbanding names a guild: the identifier is the whole message, and the
// caller has nothing to supply.
void ServerRequest::RequestGuildQuit() { Request(PlayerMessage::GuildQuit, Block::None); }

void ServerRequest::RequestGuildDisband() { Request(PlayerMessage::GuildDisband, Block::None); }

void ServerRequest::RequestGuildKick(int32_t memberID) { Request(PlayerMessage::GuildKick, Block::None, memberID); }

void ServerRequest::ReuqestGuildChangePosition(int32_t memberID, int16_t targetPosition) {
  Request(PlayerMessage::GuildChangePosition, Block::None, memberID, targetPosition);
}

void ServerRequest::ReuqestGuildModifyInfo(std::string_view introduction, std::string_view announcement, bool needCheck,
                                           int16_t limitLevel, int16_t flag) {
  constexpr PlayerMessage msg = PlayerMessage::GuildModifyInfo;
  // The limits are the ones RequestGuildCreate uses, so an introduction or announcement that
  // passed the check there passes here as well.
  if (!RequestTextLimit::Fits(msg, "introduction", introduction, Defines::MaxLengthGuildIntro) ||
      !RequestTextLimit::Fits(msg, "announcement", announcement, Defines::MaxLengthGuildPronouncement))
    return;
  // needCheck is pushed as a bool here but as an int16_t in RequestGuildCreate, and limitLevel
  // precedes flag. The two messages look alike, yet their last three fields are not
  // interchangeable.
  Request(msg, Block::None, introduction, announcement, needCheck, limitLevel, flag);
}

void ServerRequest::RequestGuildCheckIn() { Request(PlayerMessage::GuildCheckIn, Block::None); }

void ServerRequest::RequestGuildProcessRequest(int32_t requester, bool res) {
  // Both answers use one message, and res, pushed as a bool after the requester's id, tells them
  // apart.
  Request(PlayerMessage::GuildProcessRequest, Block::None, requester, res);
}

// A search text longer than any guild name could match nothing.
void ServerRequest::RequestGuildSearch(std::string_view searchName) {
  constexpr PlayerMessage msg = PlayerMessage::GuildSearch;
  if (!RequestTextLimit::Fits(msg, "search text", searchName, Defines::MaxLengthGuildName)) return;
  Request(msg, Block::Animated, searchName);
}

void ServerRequest::RequestGuildGetInfo(int32_t guildID) { Request(PlayerMessage::GuildGetInfo, Block::None, guildID); }

void ServerRequest::RequestGuildChat(std::string_view content) {
  constexpr PlayerMessage msg = PlayerMessage::GuildChat;
  // A line over the limit is not shortened to fit: the method returns and none of the text is
  // sent.
  if (!RequestTextLimit::Fits(msg, "chat line", content, Defines::MaxChatMessageLength)) return;
  Request(msg, Block::None, content);
}

// This overload sends another identifier than the one above: without an argument the call asks for
// the chat history, with one it posts a line. Leaving out the argument by mistake would still
// compile.
void ServerRequest::RequestGuildChat() { Request(PlayerMessage::GuildChatHistoryGet, Block::None); }

// The recruiting post is the guild's notice, held to the introduction's limit.
void ServerRequest::RequestGuildPublishRecruitInfo(std::string_view content) {
  constexpr PlayerMessage msg = PlayerMessage::GuildPublishRecruitInfo;
  if (!RequestTextLimit::Fits(msg, "recruiting post", content, Defines::MaxLengthGuildIntro)) return;
  Request(msg, Block::None, content);
}

void ServerRequest::RequestGuildDelegationBegin(int32_t delegation, int32_t team, std::span<const int32_t> pawns) {
  // pawns has no count and must stay the last field, since the receiver takes each id up to the
  // end of the message. Delegation 3, team 1 and pawns {20, 21} go out as 3, 1, 20, 21; an empty
  // span leaves just 3, 1.
  Request(PlayerMessage::GuildDelegationBegin, Block::Animated, delegation, team, Uncounted(pawns));
}

void ServerRequest::RequestGuildDelegationComplete(int32_t delegation) {
  Request(PlayerMessage::GuildDelegationComplete, Block::Animated, delegation);
}

void ServerRequest::RequestGuildDelegationAccelerate(int32_t delegation) {
  Request(PlayerMessage::GuildDelegationAccelecate, Block::Animated, delegation);
}

void ServerRequest::RequestGuildDelegationTeamUnlock() {
  // No field says which team is to be unlocked; the message is the identifier alone.
  Request(PlayerMessage::GuildDelegationTeamUnlock, Block::Animated);
}

void ServerRequest::RequestGuildWarLadderGet() { Request(PlayerMessage::GuildWarLadderGet, Block::None); }

void ServerRequest::RequestGuildWarPlayerLadderGet() { Request(PlayerMessage::GuildWarPlayerLadderGet, Block::None); }

void ServerRequest::RequestGuildWarApply() { Request(PlayerMessage::GuildWarApply, Block::None); }

// The four requests from here to RequestGuildWarShow have the same body, one int32_t target, so
// only the identifier tells them apart. A wrong identifier in a copied builder would still make a
// well-formed message.
void ServerRequest::RequestGuildWarApprove(int32_t targetID) {
  Request(PlayerMessage::GuildWarApprove, Block::None, targetID);
}

void ServerRequest::RequestGuildWarReject(int32_t targetID) {
  Request(PlayerMessage::GuildWarReject, Block::None, targetID);
}

void ServerRequest::RequestGuildWarHide(int32_t targetID) {
  Request(PlayerMessage::GuildWarHide, Block::None, targetID);
}

void ServerRequest::RequestGuildWarShow(int32_t targetID) {
  Request(PlayerMessage::GuildWarShow, Block::None, targetID);
}

void ServerRequest::RequestGuildWarRegister() { Request(PlayerMessage::GuildWarRegister, Block::None); }

void ServerRequest::RequestGuildWarBattleHistoryGet() { Request(PlayerMessage::GuildWarBattleHistoryGet, Block::None); }

// ---- Social, chat, leaderboards and achievements

void ServerRequest::RequestWorldChatHistory() { Request(PlayerMessage::ChatHistory, Block::None); }

void ServerRequest::AccountBriefLoad(int32_t playerID) {
  Request(PlayerMessage::AccountBriefLoad, Block::None, playerID);
}

void ServerRequest::FriendLoad(bool blockInput) {
  // The flag is settled on this side: it picks Animated or None and is not part of the message.
  // The same holds for the other friend requests below.
  Request(PlayerMessage::FriendLoad, blockInput ? Block::Animated : Block::None);
}

void ServerRequest::FriendAdd(bool blockInput, int64_t guid) {
  // guid is an int64_t, as in FriendDel, FriendAccept and FriendRefuse, while the two stamina
  // requests take an int32_t. The parameter type decides the type of the field, so evening out
  // these signatures would change the messages.
  Request(PlayerMessage::FriendAdd, blockInput ? Block::Animated : Block::None, guid);
}

void ServerRequest::FriendDel(bool blockInput, int64_t guid) {
  Request(PlayerMessage::FriendDel, blockInput ? Block::Animated : Block::None, guid);
}

void ServerRequest::FriendPushStamina(bool blockInput, int32_t friendGuid) {
  Request(PlayerMessage::FriendPushStamina, blockInput ? Block::Animated : Block::None, friendGuid);
}

void ServerRequest::FriendTakeStamina(bool blockInput, int32_t friendGuid) {
  Request(PlayerMessage::FriendTakeStamina, blockInput ? Block::Animated : Block::None, friendGuid);
}

void ServerRequest::FriendSearch(bool blockInput, std::string_view nickname) {
  constexpr PlayerMessage msg = PlayerMessage::FriendSearch;
  // The check stands before the choice of blocker, so a refused nickname opens none even with
  // blockInput set, and the player is not left waiting for a reply to a search that was not sent.
  if (!RequestTextLimit::Fits(msg, "nickname", nickname, Defines::MaxNicknameLength)) return;
  Request(msg, blockInput ? Block::Animated : Block::None, nickname);
}

void ServerRequest::FriendAccept(bool blockInput, int64_t guid) {
  Request(PlayerMessage::FriendAccept, blockInput ? Block::Animated : Block::None, guid);
}

void ServerRequest::FriendRefuse(bool blockInput, int64_t guid) {
  Request(PlayerMessage::FriendRefuse, blockInput ? Block::Animated : Block::None, guid);
}

void ServerRequest::FriendRecommand(bool blockInput) {
  Request(PlayerMessage::FriendRecommand, blockInput ? Block::Animated : Block::None);
}

void ServerRequest::TeamSnapshotLoad(int32_t playerID, int32_t kind) {
  Request(PlayerMessage::TeamSnapshotLoad, Block::None, playerID, kind);
}

void ServerRequest::RequestAchievmentMaxScore() { Request(PlayerMessage::AchievementQueryMaxScore, Block::Animated); }

void ServerRequest::RequestAchievementAcceptReward(int32_t achievementID) {
  Request(PlayerMessage::AchievementAcceptReward, Block::Animated, achievementID);
}

// A list too long for its frame is refused by the packet before the i16 count could wrap.
void ServerRequest::PawnsBriefLoad(int32_t playerID, std::span<const int32_t> pawnIds) {
  // The count is an int16_t and the ids after it are int32_t: player 40 with pawns {3, 8} goes out
  // as 40, 2, 3, 8. An empty span still sends its count, as 40, 0.
  Request(PlayerMessage::PawnsBriefLoad, Block::None, playerID, Counted<int16_t>(pawnIds));
}

// ---- Shop, offers and VIP

void ServerRequest::BundlePurchase(int32_t bundleKind) {
  Request(PlayerMessage::BundlePurchase, Block::Animated, bundleKind);
}

void ServerRequest::MarketshopLoad(bool blockInput) {
  Request(PlayerMessage::MarketshopLoad, blockInput ? Block::Animated : Block::None);
}

void ServerRequest::MarketshopBuy(bool blockInput, int16_t shopType, int32_t itemKind, int32_t itemPrice) {
  // The price is sent along with the item kind just as the caller passes it; nothing here looks it
  // up. Kind and price are both int32_t, so their order needs care.
  Request(PlayerMessage::MarketshopBuy, blockInput ? Block::Animated : Block::None, shopType, itemKind, itemPrice);
}

void ServerRequest::SkinshopLoad(bool blockInput) {
  Request(PlayerMessage::SkinshopLoad, blockInput ? Block::Animated : Block::None);
}

void ServerRequest::SyncTicketRefresh() { Request(PlayerMessage::SyncTicketRefresh, Block::None); }

void ServerRequest::RequestAcceptFirstRechargeReward(int32_t kind, int32_t maxDayStatus) {
  // The acceptance goes out as a status update and opens no blocker, unlike most reward requests
  // in this source. The load below has an identifier of its own.
  Request(PlayerMessage::FirstRechargeStatusUpdate, Block::None, kind, maxDayStatus);
}

void ServerRequest::RequestAcceptFirstRechargeStatusLoad() {
  Request(PlayerMessage::FirstRechargeStatusLoad, Block::None);
}

void ServerRequest::MissionShopAcceptReward(int32_t kind) {
  Request(PlayerMessage::MissionShopAcceptReward, Block::Animated, kind);
}

void ServerRequest::RequestPurchaseBundle(std::string_view productID) {
  // Request would hand the product id to Push as a lone value, with no place for an encoding, so
  // this packet is created, filled and sent by hand.
  NetPacket packet = NetPacket::Create(PlayerMessage::PurchaseBundle);
  // The encoding is named for this text alone; without it the choice would be left to Push, as it
  // is for the other texts in this source.
  packet.Push(productID, WireEncoding::Ascii);
  // The awaited reply has to be passed explicitly, because Send is called directly and its
  // parameter defaults to Nothing. Request fills in the identifier by itself.
  Send(packet, Block::Animated, PlayerMessage::PurchaseBundle);
}

void ServerRequest::RequestBarrackExpand(int16_t purchaseTimes) {
  Request(PlayerMessage::BarrackExpand, Block::Animated, purchaseTimes);
}

void ServerRequest::VipAcceptUpgradeReward(int32_t level, int32_t fare) {
  // level and fare are both int32_t and go out in this order, so swapped arguments would not be
  // caught by the compiler.
  Request(PlayerMessage::VipAcceptUpgradeReward, Block::Animated, level, fare);
}

void ServerRequest::VipAcceptDailyReward() { Request(PlayerMessage::VipAcceptDailyReward, Block::Animated); }

void ServerRequest::UpdateSelectableProductItems(int32_t kind, std::span<const int32_t> items) {
  // The count is an int32_t, unlike the int16_t of PawnsBriefLoad. Kind 6 with items {1, 4} goes
  // out as 6, 2, 1, 4, and with no items as 6, 0, so an empty choice is still sent.
  Request(PlayerMessage::SelectableProductItemSet, Block::None, kind, Counted<int32_t>(items));
}

void ServerRequest::SelectableProductRefresh(int32_t kind) {
  Request(PlayerMessage::SelectableProductRefresh, Block::None, kind);
}

void ServerRequest::SelectableProductPurchase(int32_t kind) {
  Request(PlayerMessage::SelectableProductPurchase, Block::None, kind);
}

// ---- Events, rewards and items

void ServerRequest::EventRoyalSupplyAccept(int16_t index) {
  Request(PlayerMessage::EventRoyalSupplyAccept, Block::Animated, index);
}

void ServerRequest::EventRoyalSupplyPurchase(int16_t index) {
  Request(PlayerMessage::EventRoyalSupplyPurchase, Block::Animated, index);
}

void ServerRequest::EventDailyQuestRefresh() { Request(PlayerMessage::EventDailyQuestRefresh, Block::None); }

void ServerRequest::EventDailyQuestAccept(int32_t kind) {
  Request(PlayerMessage::EventDailyQuestAccept, Block::Animated, kind);
}

void ServerRequest::MilestoneProceed() { Request(PlayerMessage::MilestoneProceed, Block::Animated); }

// No time is taken or sent: the message is the identifier alone, so the new start time is not
// chosen by the caller.
void ServerRequest::RequestConveneStartTimeModify() { Request(PlayerMessage::ConveneStartTimeModify, Block::Animated); }

void ServerRequest::FestivalEventLoad(int32_t seasonID) {
  Request(PlayerMessage::FestivalEventLoad, Block::Animated, seasonID);
}

void ServerRequest::FestivalEventDailyReward() { Request(PlayerMessage::FestivalEventDailyReward, Block::Animated); }

void ServerRequest::FestivalEventQuestReward(int32_t eventIndex) {
  Request(PlayerMessage::FestivalEventQuestReward, Block::Animated, eventIndex);
}

void ServerRequest::FestivalEventBundleReward(int32_t bundleIndex, int32_t eventIndex) {
  // The bundle goes before the event. FestivalEventQuestReward sends an event index alone, so that
  // index is the first field there and the second one here.
  Request(PlayerMessage::FestivalEventBundleReward, Block::Animated, bundleIndex, eventIndex);
}

void ServerRequest::AlertNotifyRequest() { Request(PlayerMessage::AlertNotify, Block::None); }

void ServerRequest::AlertObtainRequest(int32_t msgID, int32_t locale) {
  Request(PlayerMessage::AlertObtain, Block::None, msgID, locale);
}

void ServerRequest::BattleTicketOpen(int32_t kind, int32_t count) {
  Request(PlayerMessage::BattleTicketOpen, Block::Animated, kind, count);
}

void ServerRequest::ReceiveIdleReward() { Request(PlayerMessage::ReceiveIdleReward, Block::None); }

void ServerRequest::IdleRewardFastLoot(int32_t costPrice) {
  // costPrice is forwarded as given. This request opens a blocker, while ReceiveIdleReward above
  // does not.
  Request(PlayerMessage::IdleRewardFastLoot, Block::Animated, costPrice);
}

void ServerRequest::RequestMilestoneDailyRewardRedeem() {
  Request(PlayerMessage::MilestoneDailyRewardRedeem, Block::Animated);
}

void ServerRequest::RequestMilestoneQuestRewardRedeem(int32_t questKind) {
  Request(PlayerMessage::MilestoneQuestRewardRedeem, Block::Animated, questKind);
}

void ServerRequest::VipTicketUse(int32_t type) { Request(PlayerMessage::VipTicketUse, Block::Animated, type); }

void ServerRequest::BattleTicketUse(int32_t type) { Request(PlayerMessage::VipTicketUse, Block::Animated, type); }

void ServerRequest::UseAccelerationTicket(int32_t itemType, int32_t subType, int32_t count) {
  // The three int32_t fields have the same types and order as in UsePassiveSkillRandomBox below;
  // the identifier alone decides which use is meant.
  Request(PlayerMessage::PlayerUseAccelerationTicket, Block::Animated, itemType, subType, count);
}

void ServerRequest::UsePassiveSkillRandomBox(int32_t itemType, int32_t subType, int32_t count) {
  Request(PlayerMessage::PlayerUsePassiveSkillRandBox, Block::Animated, itemType, subType, count);
}

// ---- Account, heroes, teams and server

void ServerRequest::PlayerLinkEmail(std::string_view email, std::string_view code) {
  constexpr PlayerMessage msg = PlayerMessage::PlayerLinkEmail;
  // A refused address ends the method before the address or the code is put into a packet.
  if (!RequestTextLimit::Fits(msg, "e-mail address", email, Defines::MaxEmailAddressLength)) return;
  Request(msg, Block::Animated, email, code);
}

void ServerRequest::SummonRecordLoad() { Request(PlayerMessage::SummonRecordLoad, Block::None); }

void ServerRequest::PawnFetterOwnerUpdate(int32_t kind, int16_t slot, int32_t pawnID) {
  // The last field is an int32_t pawn id here and an int64_t aid id in PawnFetterOtherUpdate,
  // while kind and slot agree. The two kinds of id must not be mixed up when these builders are
  // changed.
  Request(PlayerMessage::PawnFetterOwnerUpdate, Block::Animated, kind, slot, pawnID);
}

void ServerRequest::PawnFetterOtherUpdate(int32_t kind, int16_t slot, int64_t aidID) {
  Request(PlayerMessage::PawnFetterOtherUpdate, Block::Animated, kind, slot, aidID);
}

void ServerRequest::PawnAidOtherLoad() { Request(PlayerMessage::PawnAidOtherLoad, Block::Animated); }

void ServerRequest::PawnAidOwnerUpdate(int16_t slot, int32_t pawnID) {
  Request(PlayerMessage::PawnAidOwnerUpdate, Block::Animated, slot, pawnID);
}

// Filling an aid slot names the pawn by its int32_t id, but emptying it takes the int64_t aid id.
// A pawn id passed here would widen silently and compile.
void ServerRequest::PawnAidOwnerRemove(int16_t slot, int64_t pawnAidID) {
  Request(PlayerMessage::PawnAidOwnerRemove, Block::Animated, slot, pawnAidID);
}

void ServerRequest::PawnLevelReset(int32_t pawnID, bool block) {
  // block is the last parameter here, where the friend requests take their flag first. Since bool
  // and int32_t convert into each other, the call (true, 7) would compile and reset pawn 1 with a
  // blocker.
  Request(PlayerMessage::PawnLevelReset, block ? Block::Animated : Block::None, pawnID);
}

void ServerRequest::SwitchServerList(bool blockInput) {
  Request(PlayerMessage::SwitchServerList, blockInput ? Block::Animated : Block::None);
}

void ServerRequest::SwitchServerSubmit(bool blockInput, int32_t serverID) {
  Request(PlayerMessage::SwitchServerSubmit, blockInput ? Block::Animated : Block::None, serverID);
}

void ServerRequest::RequestAntiAddictionAuthenticate(std::string_view name, std::string_view ID) {
  constexpr PlayerMessage msg = PlayerMessage::AntiAddictionAuthenticate;
  // If the name does not fit, the number is not checked at all; either refusal ends the method
  // with nothing sent.
  if (!RequestTextLimit::Fits(msg, "real name", name, Defines::MaxLengthRealName) ||
      !RequestTextLimit::Fits(msg, "identity number", ID, Defines::MaxLengthIDNumber))
    return;
  Request(msg, Block::Animated, name, ID);
}

// No duration is taken or sent: the identifier is the whole message, and it opens no blocker.
void ServerRequest::RequestAntiAddictionUpdatePlayTime() {
  Request(PlayerMessage::AntiAddictionUpdatePlayTime, Block::None);
}

void ServerRequest::CharacterCreate(std::string_view nickname, int16_t sex) {
  constexpr PlayerMessage msg = PlayerMessage::CharacterCreate;
  // This is the limit FriendSearch uses too, so a nickname accepted here can also be searched for
  // in full.
  if (!RequestTextLimit::Fits(msg, "nickname", nickname, Defines::MaxNicknameLength)) return;
  Request(msg, Block::Animated, nickname, sex);
}

void ServerRequest::ResonatingCrystalRemovePawn(int32_t slot) {
  Request(PlayerMessage::ResonatingCrystalSlotRemovePawn, Block::Animated, slot);
}

void ServerRequest::ResonatingCrystalSlotAccelerate(int32_t slot) {
  // The slot is an int32_t here and in the removal above, whereas the aid and fetter slots are
  // int16_t.
  Request(PlayerMessage::ResonatingCrystalSlotAccelerate, Block::Animated, slot);
}

// Unlike the two slot requests above, this one names no slot, so the caller cannot choose which is
// unlocked.
void ServerRequest::RequestResonatingCrystalSlotUnlock() {
  Request(PlayerMessage::ResonatingCrystalSlotUnlock, Block::Animated);
}

void ServerRequest::GetPawnHandbookReward(int32_t pawnKind) {
  Request(PlayerMessage::PlayerPawnHandbookGetReward, Block::Animated, pawnKind);
}

void ServerRequest::TarotCardWishUpdate(int32_t iKeyId) {
  Request(PlayerMessage::TarotCardWishUpdate, Block::None, iKeyId);
}

void ServerRequest::TarotCardRecordLoad() { Request(PlayerMessage::TarotCardRecordLoad, Block::None); }

void ServerRequest::SummonAppointUpdate() { Request(PlayerMessage::SummonAppointUpdate, Block::None); }

void ServerRequest::SummonAppointSetPawn(int32_t poolKind, int32_t keyID, int32_t pawnKind) {
  // All three fields are int32_t and go out in parameter order, so any swap would compile. The
  // last is a pawn kind, not the id of an owned pawn as in PawnAidOwnerUpdate.
  Request(PlayerMessage::SummonAppointSetPawn, Block::Animated, poolKind, keyID, pawnKind);
}
