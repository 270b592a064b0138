#include "guild/GuildComponents.h"

#include <memory>

#include "guild/GuildCacheListener.h"
#include "guild/UIModuleChatChannelViewer.h"
#include "guild/UIModuleGuildChapterRewardPopup.h"
#include "guild/UIModuleGuildWarBattleHistory.h"
#include "guild/UIModuleGuildWarChallenge.h"
#include "guild/UIModuleGuildWarEntrance.h"
#include "guild/UIModuleGuildWarParticipantManage.h"
#include "guild/UIModulePlayerInfoViewer.h"
#include "guild/UISystemChat.h"
#include "guild/UISystemFriendList.h"
#include "guild/UISystemGuild.h"
#include "guild/UISystemGuildCampaignChapter.h"
#include "guild/UISystemGuildCampaignHistory.h"
#include "guild/UISystemGuildCampaignSelector.h"
#include "guild/UISystemGuildDelegation.h"
#include "guild/UISystemGuildDelegationLootViewer.h"
#include "guild/UISystemGuildDelegationTeam.h"
#include "guild/UISystemGuildGuide.h"
#include "guild/UISystemGuildInfo.h"
#include "guild/UISystemGuildLeaderboard.h"
#include "guild/UISystemGuildManagement.h"
#include "guild/UISystemGuildStore.h"
#include "guild/UISystemGuildWar.h"
#include "guild/UISystemMailViewer.h"
#include "guild/UISystemMailbox.h"
#include "hub/CastleSessionListener.h"
#include "state/LocalMailbox.h"

namespace {
// The player info panel's return from a friendly battle.
std::shared_ptr<CastleSessionListener> gFriendlyBattleReturn;
// The guild boss chapter's return after its battle.
std::shared_ptr<CastleSessionListener> gGuildChapterReturn;
// The guild war screen's return after a guild war battle or its replay.
std::shared_ptr<CastleSessionListener> gGuildWarBattleReturn;
}  // namespace

void RegisterGuildComponents() {
  UISystemChat::Register();
  UIModuleChatChannelViewer::Register();
  UIModulePlayerInfoViewer::Register();
  UISystemFriendList::Register();
  UISystemMailbox::Register();
  UISystemMailViewer::Register();
  UISystemGuildGuide::Register();
  UISystemGuildInfo::Register();
  UISystemGuild::Register();
  UISystemGuildStore::Register();
  UISystemGuildLeaderboard::Register();
  UISystemGuildManagement::Register();
  // The guild campaign.
  UISystemGuildCampaignSelector::Register();
  UISystemGuildCampaignChapter::Register();
  UISystemGuildCampaignHistory::Register();
  UIModuleGuildChapterRewardPopup::Register();
  UISystemGuildDelegation::Register();
  UISystemGuildDelegationTeam::Register();
  UISystemGuildDelegationLootViewer::Register();
  // The guild war screen's rival list and battle history.
  UIModuleGuildWarChallenge::Register();
  UIModuleGuildWarBattleHistory::Register();
  UISystemGuildWar::Register();
  UIModuleGuildWarEntrance::Register();
  UIModuleGuildWarParticipantManage::Register();
}

void InstallGuildHooks() {
  // The chat screen answers the chat cache.
  UISystemChat::InstallHooks();
  // The guild cache's one listener, forwarding to the guild screens.
  GuildCacheListener::Install();
  // UIModulePlayerInfoViewer: the castle reopens the screen a friendly battle was
  // challenged from.
  CastleSessionListener::Install(gFriendlyBattleReturn, &UIModulePlayerInfoViewer::OnCastleSessionStart);
  // The friend cache's notices, popups and the friends screen's refresh.
  UISystemFriendList::InstallCacheListener();
  // UIModuleGuildWarBattleHistory: the castle reopens the guild hub and the guild war
  // screen after a guild war battle (on the entrance) or its replay (on the history).
  CastleSessionListener::Install(gGuildWarBattleReturn, &UIModuleGuildWarBattleHistory::OnCastleSessionStart);
  // The mailbox: a collect-all's rewards in the loot collector.
  LocalMailbox::SetScreens(UISystemMailbox::ScreensListener());
  // UISystemGuildCampaignChapter: the castle reopens the guild hub and the campaign after
  // a guild boss battle.
  CastleSessionListener::Install(gGuildChapterReturn, &UISystemGuildCampaignChapter::OnCastleSessionStart);
}
