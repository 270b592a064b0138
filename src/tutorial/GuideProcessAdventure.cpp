/*
 * Shows one hint on the tray's castle button, outside the numbered tutorial steps. Start hands the
 * class to GuidanceManager, CanStepBegin holds the hint back until the mode selection screen is
 * ready, and StartStep displays it. EndStep then releases the driver and takes the mask away.
 */
#include "tutorial/GuideProcessAdventure.h"

#include "hub/UISystemModeSelection.h"
#include "platform/GameObject.h"
#include "tutorial/GuideConditions.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/guidance/GuideLookups.h"
#include "ui/guidance/GuideSteps.h"
#include "ui/guidance/GuideWindow.h"

namespace {

constexpr const char* kTrayCastle = "SystemTray/ButtonLayout/ButtonCastle";

}  // namespace

GuideProcessAdventure::GuideProcessAdventure() : GuideBase(static_cast<int32_t>(GuideSteps::CommonGuide2)) {}

void GuideProcessAdventure::Start() {
  // The bound is inclusive: chapter 1009 still starts the guide, 1010 does not. CheckStart tests
  // the same constant, so both agree when it changes.
  if (GuideConditions::CurrentChapter() > kLastGuidedChapter) return;
  GuidanceManager::Instance()->StartCommonGuide<GuideProcessAdventure>();
}

void GuideProcessAdventure::Init() { InitAtFirstSubStep(); }

bool GuideProcessAdventure::CheckStart() { return GuideConditions::CurrentChapter() <= kLastGuidedChapter; }

bool GuideProcessAdventure::CanStepBegin(int32_t subStep) {
  return static_cast<SubStepEnum>(subStep) == SubStepEnum::S1 &&
         GuideLookups::Ready<UISystemModeSelection>() != nullptr;
}

void GuideProcessAdventure::StartStep(int32_t subStep) {
  if (static_cast<SubStepEnum>(subStep) != SubStepEnum::S1 || !GuideLookups::CanvasObject()) return;
  (void)GuideConditions::ShowOnControl(subStep, GuideLookups::FindUnderCanvas(kTrayCastle), "guide_step_tips_adv_1");
}

// Both arguments are ignored: loading does not resume the hint but marks the guide as over and
// moves the driver on from mGuideStep.
void GuideProcessAdventure::LoadStep(int32_t guideStep, int32_t subGuideStep) {
  (void)guideStep;
  (void)subGuideStep;
  mIsOver = true;
  if (GuidanceManager* driver = manager()) driver->NextStep(mGuideStep);
}

void GuideProcessAdventure::EndStep(int32_t subStep) {
  // Any other number leaves the guide running and the mask untouched.
  if (static_cast<SubStepEnum>(subStep) != SubStepEnum::S1) return;
  // The driver forgets the guide and picks its own step's process again.
  if (GuidanceManager* driver = manager()) driver->EndCommonGuide();
  mIsOver = true;
  GuideWindow::DisableMask();
}
