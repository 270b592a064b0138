/*
 * Connects the concrete tutorial guides to GuidanceManager by filling its static hooks. The
 * manager gets a factory for the step processes, a function that sorts screens into the kinds it
 * handles apart, and starters for the defeat and adventure guides. InstallTutorialGuides has to
 * run before the manager calls on any of these.
 */
#include "tutorial/guides/TutorialGuides.h"

#include <memory>
#include <vector>

#include "events/UISystemAccountLevelUp.h"
#include "events/UISystemEventNewcomerDaily.h"
#include "heroes/UISystemPawnHandbookDetail.h"
#include "hub/UISystemBulletin.h"
#include "hub/UISystemCastle.h"
#include "platform/GameObject.h"
#include "shop/UISystemPopupBundle.h"
#include "tutorial/GuidanceManager.h"
#include "tutorial/GuideBase.h"
#include "tutorial/guides/GuideProcess1.h"
#include "ui/framework/UISystemPopupBox.h"
// INCLUDE-LINES
#include "tutorial/guides/GuideProcessAdventure.h"
#include "tutorial/guides/GuideProcessDefeat.h"
#include "tutorial/guides/GuideProcessMarket.h"

namespace {

// One process per step of the sequence, in step order.
std::vector<std::unique_ptr<GuideBase>> MakeGuideProcesses() {
  // The order of the push_back calls is the order of the steps, so a new process belongs between
  // its neighbours and not simply at the end.
  std::vector<std::unique_ptr<GuideBase>> processes;
  processes.push_back(std::make_unique<GuideProcess1>());  // step 1
  // PROCESS-LINES (processes.push_back(std::make_unique<GuideProcessN>());, in step order)
  processes.push_back(std::make_unique<GuideProcessMarket>());  // step 7
  return processes;
}

// The screens the driver treats apart, by type.
GuidanceManager::GuideScreen ClassifyGuideScreen(const UISystem& screen) {
  using Kind = GuidanceManager::GuideScreen;
  // The first matching cast wins. A screen class derived from another one listed here would have
  // to be tested above its base.
  if (dynamic_cast<const UISystemCastle*>(&screen)) return Kind::Castle;
  if (dynamic_cast<const UISystemAccountLevelUp*>(&screen)) return Kind::AccountLevelUp;
  if (dynamic_cast<const UISystemEventNewcomerDaily*>(&screen)) return Kind::NewcomerDaily;
  if (dynamic_cast<const UISystemPopupBox*>(&screen)) return Kind::PopupBox;
  if (dynamic_cast<const UISystemPawnHandbookDetail*>(&screen)) return Kind::PawnHandbookDetail;
  if (dynamic_cast<const UISystemPopupBundle*>(&screen)) return Kind::PopupBundle;
  if (dynamic_cast<const UISystemBulletin*>(&screen)) return Kind::Bulletin;
  return Kind::Other;
}

}  // namespace

void InstallTutorialGuides() {
  // The function itself is stored, not its result, so the processes are built when the hook is
  // called.
  GuidanceManager::processTable = MakeGuideProcesses;
  GuidanceManager::classifyScreen = ClassifyGuideScreen;
  // HOOK-LINES
  // The common guides, started by the battle result, the battle menu and the tray.
  GuidanceManager::startDefeatGuide = [] { GuideProcessDefeat::Start(); };
  GuidanceManager::startAdventureGuide = [] { GuideProcessAdventure::Start(); };
  // Only raises a static flag on the defeat guide; starting that guide remains a separate call.
  GuidanceManager::markDefeatRetreat = [] { GuideProcessDefeat::mIsRetreat = true; };
}
