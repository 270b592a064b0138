#include "tutorial/guides/TutorialGuides.h"

#include <memory>
#include <vector>

#include "tutorial/GuidanceManager.h"
#include "tutorial/GuideBase.h"
#include "tutorial/guides/GuideProcess1.h"
// INCLUDE-LINES

namespace {

// One process per step of the sequence, in step order.
std::vector<std::unique_ptr<GuideBase>> MakeGuideProcesses() {
  std::vector<std::unique_ptr<GuideBase>> processes;
  processes.push_back(std::make_unique<GuideProcess1>());  // step 1
  // PROCESS-LINES (processes.push_back(std::make_unique<GuideProcessN>());, in step order)
  return processes;
}

}  // namespace

void InstallTutorialGuides() {
  GuidanceManager::processTable = MakeGuideProcesses;
  // HOOK-LINES
}
