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
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildOpenChapter);
  packet.Push(chapter);
  Send(packet, Block::Animated, PlayerMessage::GuildOpenChapter);
}

void ServerRequest::RequestQueryGuildBossDamageHistory(int32_t chapter) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildBossDamageHistoryQuery);
  packet.Push(chapter);
  Send(packet);
}

void ServerRequest::RequestCheckGuildChapter() {
  NetPacket packet = NetPacket::Create(PlayerMessage::CheckGuildChapter);
  Send(packet, Block::Animated, PlayerMessage::CheckGuildChapter);
}

void ServerRequest::RequestGuildChapterLeaderboardQuery() {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildChapterLeaderboardQuery);
  Send(packet);
}

void ServerRequest::RequestGuildWarLeaderboardQuery() {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildWarLeaderboardQuery);
  Send(packet);
}

void ServerRequest::RequestGuildWarRivalLoad() {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildWarRivalLoad);
  Send(packet);
}

void ServerRequest::RequestGuildWarRivalRefresh() {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildWarRivalRefresh);
  Send(packet, Block::Animated, PlayerMessage::GuildWarRivalMatch);
}

void ServerRequest::RequestGuildWarRivalMatch() {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildWarRivalMatch);
  Send(packet, Block::Animated, PlayerMessage::GuildWarRivalMatch);
}

void ServerRequest::RequestPurchaseGuildWarStamina() {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildWarStaminaPurchase);
  Send(packet, Block::Animated, PlayerMessage::GuildWarStaminaPurchase);
}

void ServerRequest::RequestGuildCreate(std::string_view name, std::string_view introduction,
                                       std::string_view announcement, int16_t needCheck, int16_t flag,
                                       int16_t levelLimit) {
  constexpr PlayerMessage msg = PlayerMessage::GuildCreate;
  if (!RequestTextLimit::Fits(msg, "name", name, Defines::MaxLengthGuildName) ||
      !RequestTextLimit::Fits(msg, "introduction", introduction, Defines::MaxLengthGuildIntro) ||
      !RequestTextLimit::Fits(msg, "announcement", announcement, Defines::MaxLengthGuildPronouncement))
    return;
  NetPacket packet = NetPacket::Create(msg);
  packet.Push(name);
  packet.Push(introduction);
  packet.Push(announcement);
  packet.Push(needCheck);
  packet.Push(flag);
  packet.Push(levelLimit);
  Send(packet, Block::Animated, msg);
}

void ServerRequest::RequestGuildGetRecommend(int32_t start, int32_t len) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildGetRecommendList);
  packet.Push(start);
  packet.Push(len);
  Send(packet, Block::Animated, PlayerMessage::GuildGetRecommendList);
}

void ServerRequest::RequestGuildSubmitApplication(int32_t guildID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildSubmitApplication);
  packet.Push(guildID);
  Send(packet);
}

void ServerRequest::RequestGuildQuit() {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildQuit);
  Send(packet);
}

void ServerRequest::RequestGuildDisband() {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildDisband);
  Send(packet);
}

void ServerRequest::RequestGuildKick(int32_t memberID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildKick);
  packet.Push(memberID);
  Send(packet);
}

void ServerRequest::ReuqestGuildChangePosition(int32_t memberID, int16_t targetPosition) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildChangePosition);
  packet.Push(memberID);
  packet.Push(targetPosition);
  Send(packet);
}

void ServerRequest::ReuqestGuildModifyInfo(std::string_view introduction, std::string_view announcement, bool needCheck,
                                           int16_t limitLevel, int16_t flag) {
  constexpr PlayerMessage msg = PlayerMessage::GuildModifyInfo;
  if (!RequestTextLimit::Fits(msg, "introduction", introduction, Defines::MaxLengthGuildIntro) ||
      !RequestTextLimit::Fits(msg, "announcement", announcement, Defines::MaxLengthGuildPronouncement))
    return;
  NetPacket packet = NetPacket::Create(msg);
  packet.Push(introduction);
  packet.Push(announcement);
  packet.Push(needCheck);
  packet.Push(limitLevel);
  packet.Push(flag);
  Send(packet);
}

void ServerRequest::RequestGuildCheckIn() {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildCheckIn);
  Send(packet);
}

void ServerRequest::RequestGuildProcessRequest(int32_t requester, bool res) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildProcessRequest);
  packet.Push(requester);
  packet.Push(res);
  Send(packet);
}

// A search text longer than any guild name could match nothing.
void ServerRequest::RequestGuildSearch(std::string_view searchName) {
  constexpr PlayerMessage msg = PlayerMessage::GuildSearch;
  if (!RequestTextLimit::Fits(msg, "search text", searchName, Defines::MaxLengthGuildName)) return;
  NetPacket packet = NetPacket::Create(msg);
  packet.Push(searchName);
  Send(packet, Block::Animated, msg);
}

void ServerRequest::RequestGuildGetInfo(int32_t guildID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildGetInfo);
  packet.Push(guildID);
  Send(packet);
}

void ServerRequest::RequestGuildChat(std::string_view content) {
  constexpr PlayerMessage msg = PlayerMessage::GuildChat;
  if (!RequestTextLimit::Fits(msg, "chat line", content, Defines::MaxChatMessageLength)) return;
  NetPacket packet = NetPacket::Create(msg);
  packet.Push(content);
  Send(packet);
}

void ServerRequest::RequestGuildChat() {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildChatHistoryGet);
  Send(packet);
}

// The recruiting post is the guild's notice, held to the introduction's limit.
void ServerRequest::RequestGuildPublishRecruitInfo(std::string_view content) {
  constexpr PlayerMessage msg = PlayerMessage::GuildPublishRecruitInfo;
  if (!RequestTextLimit::Fits(msg, "recruiting post", content, Defines::MaxLengthGuildIntro)) return;
  NetPacket packet = NetPacket::Create(msg);
  packet.Push(content);
  Send(packet);
}

void ServerRequest::RequestGuildDelegationBegin(int32_t delegation, int32_t team, std::span<const int32_t> pawns) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildDelegationBegin);
  packet.Push(delegation);
  packet.Push(team);
  for (const int32_t pawn : pawns) packet.Push(pawn);
  Send(packet, Block::Animated, PlayerMessage::GuildDelegationBegin);
}

void ServerRequest::RequestGuildDelegationComplete(int32_t delegation) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildDelegationComplete);
  packet.Push(delegation);
  Send(packet, Block::Animated, PlayerMessage::GuildDelegationComplete);
}

void ServerRequest::RequestGuildDelegationAccelerate(int32_t delegation) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildDelegationAccelecate);
  packet.Push(delegation);
  Send(packet, Block::Animated, PlayerMessage::GuildDelegationAccelecate);
}

void ServerRequest::RequestGuildDelegationTeamUnlock() {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildDelegationTeamUnlock);
  Send(packet, Block::Animated, PlayerMessage::GuildDelegationTeamUnlock);
}

void ServerRequest::RequestGuildWarLadderGet() {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildWarLadderGet);
  Send(packet);
}

void ServerRequest::RequestGuildWarPlayerLadderGet() {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildWarPlayerLadderGet);
  Send(packet);
}

void ServerRequest::RequestGuildWarApply() {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildWarApply);
  Send(packet);
}

void ServerRequest::RequestGuildWarApprove(int32_t targetID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildWarApprove);
  packet.Push(targetID);
  Send(packet);
}

void ServerRequest::RequestGuildWarReject(int32_t targetID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildWarReject);
  packet.Push(targetID);
  Send(packet);
}

void ServerRequest::RequestGuildWarHide(int32_t targetID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildWarHide);
  packet.Push(targetID);
  Send(packet);
}

void ServerRequest::RequestGuildWarShow(int32_t targetID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildWarShow);
  packet.Push(targetID);
  Send(packet);
}

void ServerRequest::RequestGuildWarRegister() {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildWarRegister);
  Send(packet);
}

void ServerRequest::RequestGuildWarBattleHistoryGet() {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuildWarBattleHistoryGet);
  Send(packet);
}

// ---- Social, chat, leaderboards and achievements

void ServerRequest::RequestWorldChatHistory() {
  NetPacket packet = NetPacket::Create(PlayerMessage::ChatHistory);
  Send(packet);
}

void ServerRequest::AccountBriefLoad(int32_t playerID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::AccountBriefLoad);
  packet.Push(playerID);
  Send(packet);
}

void ServerRequest::FriendLoad(bool blockInput) {
  NetPacket packet = NetPacket::Create(PlayerMessage::FriendLoad);
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::FriendLoad);
}

void ServerRequest::FriendAdd(bool blockInput, int64_t guid) {
  NetPacket packet = NetPacket::Create(PlayerMessage::FriendAdd);
  packet.Push(guid);
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::FriendAdd);
}

void ServerRequest::FriendDel(bool blockInput, int64_t guid) {
  NetPacket packet = NetPacket::Create(PlayerMessage::FriendDel);
  packet.Push(guid);
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::FriendDel);
}

void ServerRequest::FriendPushStamina(bool blockInput, int32_t friendGuid) {
  NetPacket packet = NetPacket::Create(PlayerMessage::FriendPushStamina);
  packet.Push(friendGuid);
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::FriendPushStamina);
}

void ServerRequest::FriendTakeStamina(bool blockInput, int32_t friendGuid) {
  NetPacket packet = NetPacket::Create(PlayerMessage::FriendTakeStamina);
  packet.Push(friendGuid);
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::FriendTakeStamina);
}

void ServerRequest::FriendSearch(bool blockInput, std::string_view nickname) {
  constexpr PlayerMessage msg = PlayerMessage::FriendSearch;
  if (!RequestTextLimit::Fits(msg, "nickname", nickname, Defines::MaxNicknameLength)) return;
  NetPacket packet = NetPacket::Create(msg);
  packet.Push(nickname);
  Send(packet, blockInput ? Block::Animated : Block::None, msg);
}

void ServerRequest::FriendAccept(bool blockInput, int64_t guid) {
  NetPacket packet = NetPacket::Create(PlayerMessage::FriendAccept);
  packet.Push(guid);
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::FriendAccept);
}

void ServerRequest::FriendRefuse(bool blockInput, int64_t guid) {
  NetPacket packet = NetPacket::Create(PlayerMessage::FriendRefuse);
  packet.Push(guid);
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::FriendRefuse);
}

void ServerRequest::FriendRecommand(bool blockInput) {
  NetPacket packet = NetPacket::Create(PlayerMessage::FriendRecommand);
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::FriendRecommand);
}

void ServerRequest::TeamSnapshotLoad(int32_t playerID, int32_t kind) {
  NetPacket packet = NetPacket::Create(PlayerMessage::TeamSnapshotLoad);
  packet.Push(playerID);
  packet.Push(kind);
  Send(packet);
}

void ServerRequest::RequestAchievmentMaxScore() {
  NetPacket packet = NetPacket::Create(PlayerMessage::AchievementQueryMaxScore);
  Send(packet, Block::Animated, PlayerMessage::AchievementQueryMaxScore);
}

void ServerRequest::RequestAchievementAcceptReward(int32_t achievementID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::AchievementAcceptReward);
  packet.Push(achievementID);
  Send(packet, Block::Animated, PlayerMessage::AchievementAcceptReward);
}

// A list too long for its frame is refused by the packet before the i16 count could wrap.
void ServerRequest::PawnsBriefLoad(int32_t playerID, std::span<const int32_t> pawnIds) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PawnsBriefLoad);
  packet.Push(playerID);
  packet.Push(static_cast<int16_t>(pawnIds.size()));
  for (const int32_t id : pawnIds) packet.Push(id);
  Send(packet);
}

// ---- Shop, offers and VIP

void ServerRequest::BundlePurchase(int32_t bundleKind) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BundlePurchase);
  packet.Push(bundleKind);
  Send(packet, Block::Animated, PlayerMessage::BundlePurchase);
}

void ServerRequest::MarketshopLoad(bool blockInput) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MarketshopLoad);
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::MarketshopLoad);
}

void ServerRequest::MarketshopBuy(bool blockInput, int16_t shopType, int32_t itemKind, int32_t itemPrice) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MarketshopBuy);
  packet.Push(shopType);
  packet.Push(itemKind);
  packet.Push(itemPrice);
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::MarketshopBuy);
}

void ServerRequest::SkinshopLoad(bool blockInput) {
  NetPacket packet = NetPacket::Create(PlayerMessage::SkinshopLoad);
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::SkinshopLoad);
}

void ServerRequest::SyncTicketRefresh() {
  NetPacket packet = NetPacket::Create(PlayerMessage::SyncTicketRefresh);
  Send(packet);
}

void ServerRequest::RequestAcceptFirstRechargeReward(int32_t kind, int32_t maxDayStatus) {
  NetPacket packet = NetPacket::Create(PlayerMessage::FirstRechargeStatusUpdate);
  packet.Push(kind);
  packet.Push(maxDayStatus);
  Send(packet);
}

void ServerRequest::RequestAcceptFirstRechargeStatusLoad() {
  NetPacket packet = NetPacket::Create(PlayerMessage::FirstRechargeStatusLoad);
  Send(packet);
}

void ServerRequest::MissionShopAcceptReward(int32_t kind) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MissionShopAcceptReward);
  packet.Push(kind);
  Send(packet, Block::Animated, PlayerMessage::MissionShopAcceptReward);
}

void ServerRequest::RequestPurchaseBundle(std::string_view productID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PurchaseBundle);
  packet.Push(productID, WireEncoding::Ascii);
  Send(packet, Block::Animated, PlayerMessage::PurchaseBundle);
}

void ServerRequest::RequestBarrackExpand(int16_t purchaseTimes) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BarrackExpand);
  packet.Push(purchaseTimes);
  Send(packet, Block::Animated, PlayerMessage::BarrackExpand);
}

void ServerRequest::VipAcceptUpgradeReward(int32_t level, int32_t fare) {
  NetPacket packet = NetPacket::Create(PlayerMessage::VipAcceptUpgradeReward);
  packet.Push(level);
  packet.Push(fare);
  Send(packet, Block::Animated, PlayerMessage::VipAcceptUpgradeReward);
}

void ServerRequest::VipAcceptDailyReward() {
  NetPacket packet = NetPacket::Create(PlayerMessage::VipAcceptDailyReward);
  Send(packet, Block::Animated, PlayerMessage::VipAcceptDailyReward);
}

void ServerRequest::UpdateSelectableProductItems(int32_t kind, std::span<const int32_t> items) {
  NetPacket packet = NetPacket::Create(PlayerMessage::SelectableProductItemSet);
  packet.Push(kind);
  packet.Push(static_cast<int32_t>(items.size()));
  for (const int32_t item : items) packet.Push(item);
  Send(packet);
}

void ServerRequest::SelectableProductRefresh(int32_t kind) {
  NetPacket packet = NetPacket::Create(PlayerMessage::SelectableProductRefresh);
  packet.Push(kind);
  Send(packet);
}

void ServerRequest::SelectableProductPurchase(int32_t kind) {
  NetPacket packet = NetPacket::Create(PlayerMessage::SelectableProductPurchase);
  packet.Push(kind);
  Send(packet);
}

// ---- Events, rewards and items

void ServerRequest::EventRoyalSupplyAccept(int16_t index) {
  NetPacket packet = NetPacket::Create(PlayerMessage::EventRoyalSupplyAccept);
  packet.Push(index);
  Send(packet, Block::Animated, PlayerMessage::EventRoyalSupplyAccept);
}

void ServerRequest::EventRoyalSupplyPurchase(int16_t index) {
  NetPacket packet = NetPacket::Create(PlayerMessage::EventRoyalSupplyPurchase);
  packet.Push(index);
  Send(packet, Block::Animated, PlayerMessage::EventRoyalSupplyPurchase);
}

void ServerRequest::EventDailyQuestRefresh() {
  NetPacket packet = NetPacket::Create(PlayerMessage::EventDailyQuestRefresh);
  Send(packet);
}

void ServerRequest::EventDailyQuestAccept(int32_t kind) {
  NetPacket packet = NetPacket::Create(PlayerMessage::EventDailyQuestAccept);
  packet.Push(kind);
  Send(packet, Block::Animated, PlayerMessage::EventDailyQuestAccept);
}

void ServerRequest::MilestoneProceed() {
  NetPacket packet = NetPacket::Create(PlayerMessage::MilestoneProceed);
  Send(packet, Block::Animated, PlayerMessage::MilestoneProceed);
}

void ServerRequest::RequestConveneStartTimeModify() {
  NetPacket packet = NetPacket::Create(PlayerMessage::ConveneStartTimeModify);
  Send(packet, Block::Animated, PlayerMessage::ConveneStartTimeModify);
}

void ServerRequest::FestivalEventLoad(int32_t seasonID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::FestivalEventLoad);
  packet.Push(seasonID);
  Send(packet, Block::Animated, PlayerMessage::FestivalEventLoad);
}

void ServerRequest::FestivalEventDailyReward() {
  NetPacket packet = NetPacket::Create(PlayerMessage::FestivalEventDailyReward);
  Send(packet, Block::Animated, PlayerMessage::FestivalEventDailyReward);
}

void ServerRequest::FestivalEventQuestReward(int32_t eventIndex) {
  NetPacket packet = NetPacket::Create(PlayerMessage::FestivalEventQuestReward);
  packet.Push(eventIndex);
  Send(packet, Block::Animated, PlayerMessage::FestivalEventQuestReward);
}

void ServerRequest::FestivalEventBundleReward(int32_t bundleIndex, int32_t eventIndex) {
  NetPacket packet = NetPacket::Create(PlayerMessage::FestivalEventBundleReward);
  packet.Push(bundleIndex);
  packet.Push(eventIndex);
  Send(packet, Block::Animated, PlayerMessage::FestivalEventBundleReward);
}

void ServerRequest::AlertNotifyRequest() {
  NetPacket packet = NetPacket::Create(PlayerMessage::AlertNotify);
  Send(packet);
}

void ServerRequest::AlertObtainRequest(int32_t msgID, int32_t locale) {
  NetPacket packet = NetPacket::Create(PlayerMessage::AlertObtain);
  packet.Push(msgID);
  packet.Push(locale);
  Send(packet);
}

void ServerRequest::BattleTicketOpen(int32_t kind, int32_t count) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleTicketOpen);
  packet.Push(kind);
  packet.Push(count);
  Send(packet, Block::Animated, PlayerMessage::BattleTicketOpen);
}

void ServerRequest::ReceiveIdleReward() {
  NetPacket packet = NetPacket::Create(PlayerMessage::ReceiveIdleReward);
  Send(packet);
}

void ServerRequest::IdleRewardFastLoot(int32_t costPrice) {
  NetPacket packet = NetPacket::Create(PlayerMessage::IdleRewardFastLoot);
  packet.Push(costPrice);
  Send(packet, Block::Animated, PlayerMessage::IdleRewardFastLoot);
}

void ServerRequest::RequestMilestoneDailyRewardRedeem() {
  NetPacket packet = NetPacket::Create(PlayerMessage::MilestoneDailyRewardRedeem);
  Send(packet, Block::Animated, PlayerMessage::MilestoneDailyRewardRedeem);
}

void ServerRequest::RequestMilestoneQuestRewardRedeem(int32_t questKind) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MilestoneQuestRewardRedeem);
  packet.Push(questKind);
  Send(packet, Block::Animated, PlayerMessage::MilestoneQuestRewardRedeem);
}

void ServerRequest::VipTicketUse(int32_t type) {
  NetPacket packet = NetPacket::Create(PlayerMessage::VipTicketUse);
  packet.Push(type);
  Send(packet, Block::Animated, PlayerMessage::VipTicketUse);
}

void ServerRequest::BattleTicketUse(int32_t type) {
  NetPacket packet = NetPacket::Create(PlayerMessage::VipTicketUse);
  packet.Push(type);
  Send(packet, Block::Animated, PlayerMessage::VipTicketUse);
}

void ServerRequest::UseAccelerationTicket(int32_t itemType, int32_t subType, int32_t count) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PlayerUseAccelerationTicket);
  packet.Push(itemType);
  packet.Push(subType);
  packet.Push(count);
  Send(packet, Block::Animated, PlayerMessage::PlayerUseAccelerationTicket);
}

void ServerRequest::UsePassiveSkillRandomBox(int32_t itemType, int32_t subType, int32_t count) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PlayerUsePassiveSkillRandBox);
  packet.Push(itemType);
  packet.Push(subType);
  packet.Push(count);
  Send(packet, Block::Animated, PlayerMessage::PlayerUsePassiveSkillRandBox);
}

// ---- Account, heroes, teams and server

void ServerRequest::PlayerLinkEmail(std::string_view email, std::string_view code) {
  constexpr PlayerMessage msg = PlayerMessage::PlayerLinkEmail;
  if (!RequestTextLimit::Fits(msg, "e-mail address", email, Defines::MaxEmailAddressLength)) return;
  NetPacket packet = NetPacket::Create(msg);
  packet.Push(email);
  packet.Push(code);
  Send(packet, Block::Animated, msg);
}

void ServerRequest::SummonRecordLoad() {
  NetPacket packet = NetPacket::Create(PlayerMessage::SummonRecordLoad);
  Send(packet);
}

void ServerRequest::PawnFetterOwnerUpdate(int32_t kind, int16_t slot, int32_t pawnID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PawnFetterOwnerUpdate);
  packet.Push(kind);
  packet.Push(slot);
  packet.Push(pawnID);
  Send(packet, Block::Animated, PlayerMessage::PawnFetterOwnerUpdate);
}

void ServerRequest::PawnFetterOtherUpdate(int32_t kind, int16_t slot, int64_t aidID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PawnFetterOtherUpdate);
  packet.Push(kind);
  packet.Push(slot);
  packet.Push(aidID);
  Send(packet, Block::Animated, PlayerMessage::PawnFetterOtherUpdate);
}

void ServerRequest::PawnAidOtherLoad() {
  NetPacket packet = NetPacket::Create(PlayerMessage::PawnAidOtherLoad);
  Send(packet, Block::Animated, PlayerMessage::PawnAidOtherLoad);
}

void ServerRequest::PawnAidOwnerUpdate(int16_t slot, int32_t pawnID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PawnAidOwnerUpdate);
  packet.Push(slot);
  packet.Push(pawnID);
  Send(packet, Block::Animated, PlayerMessage::PawnAidOwnerUpdate);
}

void ServerRequest::PawnAidOwnerRemove(int16_t slot, int64_t pawnAidID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PawnAidOwnerRemove);
  packet.Push(slot);
  packet.Push(pawnAidID);
  Send(packet, Block::Animated, PlayerMessage::PawnAidOwnerRemove);
}

void ServerRequest::PawnLevelReset(int32_t pawnID, bool block) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PawnLevelReset);
  packet.Push(pawnID);
  Send(packet, block ? Block::Animated : Block::None, PlayerMessage::PawnLevelReset);
}

void ServerRequest::SwitchServerList(bool blockInput) {
  NetPacket packet = NetPacket::Create(PlayerMessage::SwitchServerList);
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::SwitchServerList);
}

void ServerRequest::SwitchServerSubmit(bool blockInput, int32_t serverID) {
  NetPacket packet = NetPacket::Create(PlayerMessage::SwitchServerSubmit);
  packet.Push(serverID);
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::SwitchServerSubmit);
}

void ServerRequest::RequestAntiAddictionAuthenticate(std::string_view name, std::string_view ID) {
  constexpr PlayerMessage msg = PlayerMessage::AntiAddictionAuthenticate;
  if (!RequestTextLimit::Fits(msg, "real name", name, Defines::MaxLengthRealName) ||
      !RequestTextLimit::Fits(msg, "identity number", ID, Defines::MaxLengthIDNumber))
    return;
  NetPacket packet = NetPacket::Create(msg);
  packet.Push(name);
  packet.Push(ID);
  Send(packet, Block::Animated, msg);
}

void ServerRequest::RequestAntiAddictionUpdatePlayTime() {
  NetPacket packet = NetPacket::Create(PlayerMessage::AntiAddictionUpdatePlayTime);
  Send(packet);
}

void ServerRequest::CharacterCreate(std::string_view nickname, int16_t sex) {
  constexpr PlayerMessage msg = PlayerMessage::CharacterCreate;
  if (!RequestTextLimit::Fits(msg, "nickname", nickname, Defines::MaxNicknameLength)) return;
  NetPacket packet = NetPacket::Create(msg);
  packet.Push(nickname);
  packet.Push(sex);
  Send(packet, Block::Animated, msg);
}

void ServerRequest::ResonatingCrystalRemovePawn(int32_t slot) {
  NetPacket packet = NetPacket::Create(PlayerMessage::ResonatingCrystalSlotRemovePawn);
  packet.Push(slot);
  Send(packet, Block::Animated, PlayerMessage::ResonatingCrystalSlotRemovePawn);
}

void ServerRequest::ResonatingCrystalSlotAccelerate(int32_t slot) {
  NetPacket packet = NetPacket::Create(PlayerMessage::ResonatingCrystalSlotAccelerate);
  packet.Push(slot);
  Send(packet, Block::Animated, PlayerMessage::ResonatingCrystalSlotAccelerate);
}

void ServerRequest::RequestResonatingCrystalSlotUnlock() {
  NetPacket packet = NetPacket::Create(PlayerMessage::ResonatingCrystalSlotUnlock);
  Send(packet, Block::Animated, PlayerMessage::ResonatingCrystalSlotUnlock);
}

void ServerRequest::GetPawnHandbookReward(int32_t pawnKind) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PlayerPawnHandbookGetReward);
  packet.Push(pawnKind);
  Send(packet, Block::Animated, PlayerMessage::PlayerPawnHandbookGetReward);
}

void ServerRequest::TarotCardWishUpdate(int32_t iKeyId) {
  NetPacket packet = NetPacket::Create(PlayerMessage::TarotCardWishUpdate);
  packet.Push(iKeyId);
  Send(packet);
}

void ServerRequest::TarotCardRecordLoad() {
  NetPacket packet = NetPacket::Create(PlayerMessage::TarotCardRecordLoad);
  Send(packet);
}

void ServerRequest::SummonAppointUpdate() {
  NetPacket packet = NetPacket::Create(PlayerMessage::SummonAppointUpdate);
  Send(packet);
}

void ServerRequest::SummonAppointSetPawn(int32_t poolKind, int32_t keyID, int32_t pawnKind) {
  NetPacket packet = NetPacket::Create(PlayerMessage::SummonAppointSetPawn);
  packet.Push(poolKind);
  packet.Push(keyID);
  packet.Push(pawnKind);
  Send(packet, Block::Animated, PlayerMessage::SummonAppointSetPawn);
}
