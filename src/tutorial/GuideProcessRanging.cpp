/*
 * Takes the player to the Ranging screen, back to the mode map and on to the talent tree, using
 * routines registered with GuideStepRoutineProcess. A routine called with check set reports
 * whether its sub-step can begin; called without it, the routine shows the sub-step. Most pass the
 * flag to a shared helper. S7 is the exception to a plain test: its check also opens the bonus
 * menu, and bonusDropDownExpanded keeps it from doing so again.
 */
#include "tutorial/GuideProcessRanging.h"

#include "heroes/advancement/UISystemTalentTree.h"
#include "hub/UISystemModeSelection.h"
#include "modes/ranging/UISystemRanging.h"
#include "platform/GameObject.h"
#include "ui/guidance/GuideSteps.h"
#include "ui/widgets/UIModuleResourcePanel.h"

GuideProcessRanging::GuideProcessRanging()
    : GuideStepRoutineProcess(static_cast<int32_t>(GuideSteps::StepRanging), "GuideProcessRanging",
                              LookupRoot::MainCanvas) {
  SetStepRoutines({
      Step(SubStepEnum::S1, "S1", &GuideProcessRanging::RunStepS1),
      Step(SubStepEnum::S2, "S2", &GuideProcessRanging::RunStepS2),
      Step(SubStepEnum::S3, "S3", &GuideProcessRanging::RunStepS3),
      Step(SubStepEnum::S4, "S4", &GuideProcessRanging::RunStepS4),
      Step(SubStepEnum::S5, "S5", &GuideProcessRanging::RunStepS5),
      Step(SubStepEnum::S7, "S7", &GuideProcessRanging::RunStepS7),
      Step(SubStepEnum::Last, "Last", &GuideProcessRanging::RunStepLast),
  });
}

bool GuideProcessRanging::CanStart() {
  // Both conditions must hold: at chapter 4020 the step still does not start unless the castle is
  // loaded without the world map.
  return GuideConditions::CastleLoadedWithoutWorldMap() && GuideConditions::CurrentChapter() > 4019;
}

bool GuideProcessRanging::RunStepS1(bool check) { return RunOpeningStep(check, false, "guide_step_tips_ranging_1"); }

// The Adventure tab repeats the opening tip.
bool GuideProcessRanging::RunStepS2(bool check) {
  return RunTrayStep(check, "SystemTray/ButtonLayout/ButtonAdventure", "guide_step_tips_ranging_1");
}

bool GuideProcessRanging::RunStepS3(bool check) {
  return RunModeSelectionStep(check, "ButtonRanging", "guide_step_tips_ranging_3", 150.0f, glm::vec3(0.0f));
}

// A word on the Ranging screen as a whole, clear of the boss in its middle.
bool GuideProcessRanging::RunStepS4(bool check) {
  return RunScreenTipStep<UISystemRanging>(check, EndOn::Window, "guide_step_tips_ranging_4",
                                           glm::vec3(0.0f, -135.0f, 0.0f), true);
}

bool GuideProcessRanging::RunStepS5(bool check) {
  return RunScreenControlStep<UISystemRanging>(check, "ButtonReturn", "guide_step_tips_ranging_5");
}

// Back on the mode map the bonus menu is opened once; its talent entry is lifted only
// when the menu has finished expanding.
bool GuideProcessRanging::RunStepS7(bool check) {
  // The entry is looked up only when it is shown, after the check has reported the menu as
  // expanded.
  if (!check) {
    return ShowBesideHighlight(FindUnderResourcePanel("Bonus/Scroll/Viewport/Content/Talent"),
                               "guide_step_tips_ranging_7", glm::vec3(-350.0f, 0.0f, 0.0f));
  }
  if (!GuideLookups::Open<UISystemModeSelection>()) return false;
  // The first check on a ready screen opens the menu, sets the flag and returns false. Later
  // checks skip this block and reach the Expanded test below, which stays false while the menu is
  // still opening. Without the flag, each check would call Expand again and return false, and the
  // sub-step would never begin.
  if (GuideLookups::Ready<UISystemModeSelection>() && !bonusDropDownExpanded) {
    // The menu's object is switched on before Expand is called on it.
    if (GameObject* bonus = FindUnderResourcePanel("Bonus")) bonus->SetActive(true);
    if (UIModuleResourcePanel::ModuleDropDown* menu = UIModuleResourcePanel::bonusDropDown()) menu->Expand();
    bonusDropDownExpanded = true;
    return false;
  }
  const UIModuleResourcePanel::ModuleDropDown* menu = UIModuleResourcePanel::bonusDropDown();
  return menu && menu->Expanded();
}

bool GuideProcessRanging::RunStepLast(bool check) {
  if (check) return GuideLookups::Ready<UISystemTalentTree>() != nullptr;
  if (!GuideLookups::CanvasObject()) return false;
  // This tip has no lifted control, so the sub-step does not depend on finding anything inside the
  // talent tree.
  return ShowTapAnywhere({.tipKey = "guide_step_tips_ranging_8", .tipAt = glm::vec3(0.0f)},
                         {.endOn = EndOn::Window, .clearMask = false});
}
