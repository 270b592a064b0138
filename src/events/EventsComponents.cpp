/*
 * Connects the event and account screens to the rest of the client through two free functions that
 * keep no state of their own. One calls the static Register of each component type in turn. The
 * other hands callbacks to LocalEvents and OfferLinks, so those lower libraries can ask whether an
 * early-stage quest reward is claimable without including the rules themselves.
 */
#include "events/EventsComponents.h"

#include "events/EarlyStageQuestRules.h"
#include "events/UIModuleEventDailyLogin.h"
#include "events/UIModuleEventEarlyAdopterQuests.h"
#include "events/UIModuleEventNewcomerDailyLogin.h"
#include "events/UIModuleEventsDailyLogin.h"
#include "events/UIModuleEventsEarlyStageQuest.h"
#include "events/UIModuleEventsNewComerLogin.h"
#include "events/UIModuleMilestoneTips.h"
#include "events/UIModuleOnlineReward.h"
#include "events/UIModuleRedeemCode.h"
#include "events/UISystemAccountDetails.h"
#include "events/UISystemAccountLevelUp.h"
#include "events/UISystemAchievement.h"
#include "events/UISystemDailyLogin.h"
#include "events/UISystemDailyQuests.h"
#include "events/UISystemEventEarlyAdopter.h"
#include "events/UISystemEventEarlyStageQuest.h"
#include "events/UISystemEventNewcomerDaily.h"
#include "events/UISystemFestivalEvent.h"
#include "events/UISystemMilestone.h"
#include "events/UISystemNewEvents.h"
#include "events/UISystemSettings.h"
#include "state/LocalEvents.h"
#include "state/OfferLinks.h"

void RegisterEventsComponents() {
  // REGISTER-LINES
  UISystemEventEarlyStageQuest::Register();
  // Nothing here discovers types by itself: a new component needs both its include above and its
  // own Register call in this list.
  UISystemEventEarlyAdopter::Register();
  UIModuleEventEarlyAdopterQuests::Register();
  UISystemDailyLogin::Register();
  UISystemNewEvents::Register();
  UISystemSettings::Register();
  UISystemAccountLevelUp::Register();
  UISystemAccountDetails::Register();
  UISystemDailyQuests::Register();
  UISystemMilestone::Register();
  UISystemAchievement::Register();
  UIModuleMilestoneTips::Register();
  UIModuleEventsEarlyStageQuest::Register();
  UIModuleEventsNewComerLogin::Register();
  UIModuleEventsDailyLogin::Register();
  UIModuleOnlineReward::Register();
  UIModuleRedeemCode::Register();
  UISystemEventNewcomerDaily::Register();
  UIModuleEventNewcomerDailyLogin::Register();
  UIModuleEventDailyLogin::Register();
  UISystemFestivalEvent::Register();
}

void InstallEventsHooks() {
  // HOOK-LINES
  // Anything to claim in the early-stage quest event, for the account cache and the bubbles.
  LocalEvents::SetEarlyStageQuestRewardCheck([] { return EarlyStageQuestRules::CanAcceptReward(); });
  // Both hooks forward to the same rule, so their answers come from one place. The lambda captures
  // nothing, so it keeps no screen alive, and it evaluates the rule anew at each call.
  OfferLinks::eventState.CanAcceptEarlyStageQuestReward = [] { return EarlyStageQuestRules::CanAcceptReward(); };
}
