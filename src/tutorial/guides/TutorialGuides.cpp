#include "tutorial/guides/TutorialGuides.h"

#include <memory>
#include <vector>

#include "tutorial/GuidanceManager.h"
#include "tutorial/GuideBase.h"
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

}  // namespace

void InstallTutorialGuides() {
  GuidanceManager::processTable = MakeGuideProcesses;
  // HOOK-LINES
}
