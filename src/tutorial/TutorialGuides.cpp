#include "tutorial/TutorialGuides.h"

#include <memory>
#include <vector>

#include "events/UISystemAccountLevelUp.h"
#include "events/UISystemEventNewcomerDaily.h"
#include "heroes/UISystemPawnHandbookDetail.h"
#include "hub/UISystemBulletin.h"
#include "hub/UISystemCastle.h"
#include "platform/GameObject.h"
#include "shop/UISystemPopupBundle.h"
#include "tutorial/GuideProcess1.h"
#include "tutorial/GuideProcess2.h"
#include "tutorial/GuideProcess3.h"
#include "tutorial/GuideProcess4.h"
#include "tutorial/GuideProcess5.h"
#include "tutorial/GuideProcess6.h"
#include "tutorial/GuideProcess7.h"
#include "tutorial/GuideProcessAdventure.h"
#include "tutorial/GuideProcessBounty.h"
#include "tutorial/GuideProcessDefeat.h"
#include "tutorial/GuideProcessMarket.h"
#include "tutorial/GuideProcessRanging.h"
#include "tutorial/GuideProcessRealm.h"
#include "tutorial/GuideProcessSelectableSummon.h"
#include "tutorial/GuideProcessTarot.h"
#include "tutorial/GuideProcessXArena.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/guidance/GuideBase.h"

namespace {

// One process per step of the sequence, in step order.
std::vector<std::unique_ptr<GuideBase>> MakeGuideProcesses() {
  std::vector<std::unique_ptr<GuideBase>> processes;
  processes.push_back(std::make_unique<GuideProcess1>());                 // step 1, the first battles and the roster
  processes.push_back(std::make_unique<GuideProcess2>());                 // step 2, the summon hall
  processes.push_back(std::make_unique<GuideProcess3>());                 // step 5, the challenge tower
  processes.push_back(std::make_unique<GuideProcessRealm>());             // step 6, the Maze
  processes.push_back(std::make_unique<GuideProcessMarket>());            // step 7, the black market
  processes.push_back(std::make_unique<GuideProcessBounty>());            // step 9, the bounty board
  processes.push_back(std::make_unique<GuideProcess4>());                 // step 20, the resonating crystal
  processes.push_back(std::make_unique<GuideProcess5>());                 // step 25, the side stories
  processes.push_back(std::make_unique<GuideProcess6>());                 // step 30, the arena's defence team
  processes.push_back(std::make_unique<GuideProcessRanging>());           // step 32, Ranging and the talents
  processes.push_back(std::make_unique<GuideProcess7>());                 // step 35, the guild finder
  processes.push_back(std::make_unique<GuideProcessTarot>());             // step 40, the tarot draw
  processes.push_back(std::make_unique<GuideProcessXArena>());            // step 41, the Xarena defence
  processes.push_back(std::make_unique<GuideProcessSelectableSummon>());  // step 42, the selectable summon
  // The hero-skill guide (step 8, no step of the sequence) is never made.
  return processes;
}

// The screens the driver treats apart, by type.
GuidanceManager::GuideScreen ClassifyGuideScreen(const UISystem& screen) {
  using Kind = GuidanceManager::GuideScreen;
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
  GuidanceManager::processTable = MakeGuideProcesses;
  GuidanceManager::classifyScreen = ClassifyGuideScreen;
  // The common guides, started by the battle result, the battle menu and the tray.
  GuidanceManager::startDefeatGuide = [] { GuideProcessDefeat::Start(); };
  GuidanceManager::startAdventureGuide = [] { GuideProcessAdventure::Start(); };
  GuidanceManager::markDefeatRetreat = [] { GuideProcessDefeat::mIsRetreat = true; };
}
