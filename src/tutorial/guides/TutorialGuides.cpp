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
#include "tutorial/guides/GuideProcessBounty.h"
#include "tutorial/guides/GuideProcessRanging.h"
#include "tutorial/guides/GuideProcessRealm.h"
#include "tutorial/guides/GuideProcessSelectableSummon.h"
#include "tutorial/guides/GuideProcessTarot.h"
#include "tutorial/guides/GuideProcessXArena.h"

namespace {

// One process per step of the sequence, in step order.
std::vector<std::unique_ptr<GuideBase>> MakeGuideProcesses() {
  std::vector<std::unique_ptr<GuideBase>> processes;
  processes.push_back(std::make_unique<GuideProcess1>());  // step 1
  // PROCESS-LINES (processes.push_back(std::make_unique<GuideProcessN>());, in step order)
  processes.push_back(std::make_unique<GuideProcessRealm>());             // step 6
  processes.push_back(std::make_unique<GuideProcessBounty>());            // step 9
  processes.push_back(std::make_unique<GuideProcessRanging>());           // step 32
  processes.push_back(std::make_unique<GuideProcessTarot>());             // step 40
  processes.push_back(std::make_unique<GuideProcessXArena>());            // step 41
  processes.push_back(std::make_unique<GuideProcessSelectableSummon>());  // step 42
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
  // HOOK-LINES
}
