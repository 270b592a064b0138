/*
 * Enters the summon screens, side panels and the 3D stage into the component registry by calling
 * each class's own Register. It also connects the tray to the summon rules by handing it the check
 * behind its summon marker.
 */
#include "summon/SummonComponents.h"

#include "summon/SummonHelper.h"
#include "summon/SummonScene.h"
#include "summon/TeamStrategyShowcase.h"
#include "summon/UIModuleSummonAppointHelper.h"
#include "summon/UIModuleSummonAppointSelector.h"
#include "summon/UIModuleSummonRateViewer.h"
#include "summon/UIModuleSummonSwitchViewer.h"
#include "summon/UIModuleTarotCardRatioViewer.h"
#include "summon/UISystemPawnCardShowcase.h"
#include "summon/UISystemSummon.h"
#include "summon/UISystemSummonPopup.h"
#include "summon/UISystemSummonResult.h"
#include "summon/UISystemSummonShowcase.h"
#include "summon/UISystemTarotCard.h"
#include "summon/UISystemTarotCardReward.h"
#include "summon/UISystemTeamEditing.h"
#include "summon/UISystemTeamSettings.h"
#include "summon/UISystemTeamStrategy.h"
#include "summon/UISystemTeamSynergyViewer.h"
#include "summon/UISystemWishList.h"
#include "ui/widgets/UISystemTray.h"

void RegisterSummonComponents() {
  UISystemTeamSettings::Register();
  UISystemTeamEditing::Register();
  UISystemTeamStrategy::Register();
  UISystemTeamSynergyViewer::Register();
#ifdef GAME_DEVELOPER_BUILD
  // Without GAME_DEVELOPER_BUILD this call is compiled out, so the function leaves the showcase's
  // name out of the registry.
  TeamStrategyShowcase::Register();
#endif
  UISystemSummon::Register();
  SummonScene::Register();
  UISystemWishList::Register();
  UISystemPawnCardShowcase::Register();
  UIModuleSummonRateViewer::Register();
  UIModuleSummonSwitchViewer::Register();
  UIModuleSummonAppointHelper::Register();
  UIModuleSummonAppointSelector::Register();
  UISystemSummonShowcase::Register();
  UISystemSummonResult::Register();
  UISystemSummonPopup::Register();
  // The check is stored here, not called. It reads the account, the pool table and the server
  // clock each time the tray runs it, so assigning it needs none of them to be loaded.
  UISystemTray::summonBatchAvailable = &SummonHelper::IsAnyPoolBatchAvailable;
  UISystemTarotCard::Register();
  UISystemTarotCardReward::Register();
  UIModuleTarotCardRatioViewer::Register();
}
