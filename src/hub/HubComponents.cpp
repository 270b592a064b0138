/*
 * Makes the hub's components known to the component registry and fills the callback slots through
 * which login, battle, session and tray code reach the hub. Registration runs first, the callbacks
 * are installed after it, and the banner gate comes last. The callbacks only forward: session
 * changes go to CastleSession, chapter questions to the three local caches, and the bubble test to
 * the bounty board. A caller therefore needs to know its slot alone.
 */
#include "hub/HubComponents.h"

#include "battle/BattleEntranceHooks.h"
#include "battle/BattleStatics.h"
#include "battle/modes/BattleModeHooks.h"
#include "hub/CampaignBattleReturn.h"
#include "hub/CampaignChapterIntroTitle.h"
#include "hub/CampaignChapterLayout.h"
#include "hub/CastleBannerGate.h"
#include "hub/CastlePopupChain.h"
#include "hub/CastleScene.h"
#include "hub/CastleSession.h"
#include "hub/CheatcodeEngine.h"
#include "hub/ExpeditionStage.h"
#include "hub/ExpeditionStageCycle.h"
#include "hub/UIModuleCampaignCatalogNavigator.h"
#include "hub/UIModuleChapterIntro.h"
#include "hub/UIModuleClassicBanner.h"
#include "hub/UIModuleExpeditionBoostApplier.h"
#include "hub/UIModuleExpeditionChapterList.h"
#include "hub/UIModuleExpeditionQuickLoot.h"
#include "hub/UIModuleIdleRewardViewer.h"
#include "hub/UIModuleMiniBattleground.h"
#include "hub/UISystemBountyTask.h"
#include "hub/UISystemBulletin.h"
#include "hub/UISystemCampaign.h"
#include "hub/UISystemCastle.h"
#include "hub/UISystemCatalogRewardPopup.h"
#include "hub/UISystemChapterCompleteResult.h"
#include "hub/UISystemExpedition.h"
#include "hub/UISystemMiscOptions.h"
#include "hub/UISystemModeSelection.h"
#include "hub/UISystemPurchaseClearTimesPopup.h"
#include "hub/UISystemQuestChain.h"
#include "hub/UISystemWorldMap.h"
#include "hub/WorldMapLayout.h"
#include "login/LoginHooks.h"
#include "state/LocalCampaign.h"
#include "state/LocalGuildCampaign.h"
#include "state/LocalXeno.h"
#include "ui/framework/ClientSession.h"
#include "ui/widgets/UISystemTray.h"

// Each plain assignment replaces whatever the slot held, so the last installation wins and a
// second call leaves those slots as the first did. The lambdas capture nothing and so hold no
// object that could go away before they are called.
void InstallHubHooks() {
  // The origin marks this entry as coming from the login. Nothing is passed as the destination, in
  // contrast to the battle loader below, which forwards the one it is given.
  LoginHooks::loadCastleSession = [] {
    CastleSession::Load(CastleSession::FromSessionType::Login, CastleSession::ToDestinationType::Nothing);
  };
  LoginHooks::exitCastleSession = [] { CastleSession::Exit(); };
  ClientSession::exitCastleSession = [] { CastleSession::Exit(); };
  BattleEntranceHooks::exitCastleSession = [] { CastleSession::Exit(); };
  // A chapter battle asks whether its chapter was cleared before (a first play always
  // shows the chapter's dialogue): the Xeno, guild campaign and campaign caches answer.
  BattleModeHooks::campaignChapterCleared = [](int32_t chapter) { return LocalCampaign::IsChapterCleared(chapter); };
  BattleModeHooks::xenoChapterCleared = [](int32_t chapter) { return LocalXeno::IsXenoChapterCleared(chapter); };
  BattleModeHooks::guildChapterCleared = [](int32_t chapter) { return LocalGuildCampaign::IsChapterCleared(chapter); };
  // The bounty board lights the tray's adventure tab.
  UISystemTray::bountyBoardNeedsBubble = &UISystemBountyTask::IsNeedBubble;
  // A battle left for the castle returns through the castle session.
  BattleStatics::SetCastleLoader([](int32_t destination) {
    // The battle side names its destination as a plain int32_t, so its numbers have to stay in
    // step with the enumerators of ToDestinationType; reordering that enum would silently change
    // where a battle leads.
    CastleSession::Load(CastleSession::FromSessionType::Battle,
                        static_cast<CastleSession::ToDestinationType>(destination));
  });
}

void RegisterHubComponents() {
  CastleSession::Register();
  CastlePopupChain::Register();
  UISystemCastle::Register();
  UISystemQuestChain::Register();
  UISystemBulletin::Register();
  UIModuleIdleRewardViewer::Register();
  UIModuleClassicBanner::Register();
  CastleScene::Register();
  UISystemMiscOptions::Register();
  MiscOptions::Register();
  UISystemModeSelection::Register();
  ExpeditionStage::Register();
  ExpeditionStageCycle::Register();
  UIModuleMiniBattleground::Register();
  UISystemWorldMap::Register();
  WorldMapLayout::Register();
  UISystemPurchaseClearTimesPopup::Register();
  UIModuleChapterIntro::Register();
  CampaignChapterIntroTitle::Register();
  UISystemCatalogRewardPopup::Register();
  UISystemChapterCompleteResult::Register();
  CampaignChapterLayout::Register();
  CampaignBattleReturn::Register();
  UISystemBountyTask::Register();
  UISystemCampaign::Register();
  UIModuleCampaignCatalogNavigator::Register();
  UISystemExpedition::Register();
  UIModuleExpeditionBoostApplier::Register();
  UIModuleExpeditionChapterList::Register();
  UIModuleExpeditionQuickLoot::Register();
#ifdef GAME_DEVELOPER_BUILD
  // Developer builds alone register this component; in other builds the call is compiled out.
  CheatcodeEngine::Register();
#endif
  InstallHubHooks();
  // The alert banner opens in the castle.
  CastleBannerGate::Install();
}
