/*
 * Leads the player from the opening step through the tray's Adventure button and the mode map's
 * ButtonRealm into the maze screens. Each of the six routines hands its check flag to a shared
 * helper, which either tests whether the sub-step can begin or shows it. The last three are each
 * tied to a different screen: the entrance, the main menu and the event choice.
 */
#include "tutorial/GuideProcessRealm.h"

#include "mapmode/maze/UISystemMazeEntrance.h"
#include "mapmode/maze/UISystemMazeEventSelect.h"
#include "mapmode/maze/UISystemMazeMainMenu.h"
#include "ui/guidance/GuideSteps.h"

GuideProcessRealm::GuideProcessRealm()
    : GuideStepRoutineProcess(static_cast<int32_t>(GuideSteps::StepRealm), "GuideProcessRealm",
                              LookupRoot::MainCanvas) {
  // The routines are bound to their enum values here; a routine that is only declared in the class
  // would not be run as a sub-step.
  SetStepRoutines({
      Step(SubStepEnum::S1, "S1", &GuideProcessRealm::RunStepS1),
      Step(SubStepEnum::S2, "S2", &GuideProcessRealm::RunStepS2),
      Step(SubStepEnum::S3, "S3", &GuideProcessRealm::RunStepS3),
      Step(SubStepEnum::S4, "S4", &GuideProcessRealm::RunStepS4),
      Step(SubStepEnum::S5, "S5", &GuideProcessRealm::RunStepS5),
      Step(SubStepEnum::Last, "Last", &GuideProcessRealm::RunStepLast),
  });
}

// The bound is exclusive: the step can start from chapter 2008, not at 2007.
bool GuideProcessRealm::CanStart() { return GuideConditions::CurrentChapter() > 2007; }

bool GuideProcessRealm::RunStepS1(bool check) { return RunOpeningStep(check, false, "guide_step_tips_realm_1"); }

bool GuideProcessRealm::RunStepS2(bool check) {
  return RunTrayStep(check, "SystemTray/ButtonLayout/ButtonAdventure", "guide_step_tips_realm_2");
}

bool GuideProcessRealm::RunStepS3(bool check) {
  return RunModeSelectionStep(check, "ButtonRealm", "guide_step_tips_realm_3", 150.0f, glm::vec3(0.0f, 100.0f, 0.0f));
}

// The entrance's join button, with the tip only.
bool GuideProcessRealm::RunStepS4(bool check) {
  return RunScreenControlStep<UISystemMazeEntrance>(check, "ButtonLayout/ButtonParticipate", "guide_step_tips_realm_4",
                                                    false);
}

bool GuideProcessRealm::RunStepS5(bool check) {
  // The screen type changes from the entrance to the main menu here, so this sub-step depends on
  // the player having moved on from the entrance.
  return RunScreenControlStep<UISystemMazeMainMenu>(check, "ButtonAutoArea/ButtonAuto", "guide_step_tips_realm_5");
}

// A word on the event choice, below its panel and right of the party's cards, so that it
// covers neither the events' values nor the heroes.
bool GuideProcessRealm::RunStepLast(bool check) {
  return RunScreenTipStep<UISystemMazeEventSelect>(check, EndOn::Window, "guide_step_tips_realm_6",
                                                   glm::vec3(300.0f, -415.0f, 0.0f), true);
}
