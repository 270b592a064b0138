#include "tutorial/guides/TutorialGuides.h"

#include <memory>
#include <vector>

#include "tutorial/GuidanceManager.h"
#include "tutorial/GuideBase.h"
// INCLUDE-LINES
#include "tutorial/guides/GuideProcessAdventure.h"
#include "tutorial/guides/GuideProcessDefeat.h"
#include "tutorial/guides/GuideProcessMarket.h"

namespace {

// One process per step of the sequence, in step order.
std::vector<std::unique_ptr<GuideBase>> MakeGuideProcesses() {
  std::vector<std::unique_ptr<GuideBase>> processes;
  // PROCESS-LINES (processes.push_back(std::make_unique<GuideProcessN>());, in step order)
  processes.push_back(std::make_unique<GuideProcessMarket>());  // step 7
  return processes;
}

}  // namespace

void InstallTutorialGuides() {
  GuidanceManager::processTable = MakeGuideProcesses;
  // HOOK-LINES
  // The common guides, started by the battle result, the battle menu and the tray.
  GuidanceManager::startDefeatGuide = [] { GuideProcessDefeat::Start(); };
  GuidanceManager::startAdventureGuide = [] { GuideProcessAdventure::Start(); };
  GuidanceManager::markDefeatRetreat = [] { GuideProcessDefeat::mIsRetreat = true; };
}
