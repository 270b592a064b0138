/*
 * Walks the player from the battle result through the tray's adventure button and the mode
 * selection to the Xarena's defence panel. The first four routines hand their paths, tip keys and
 * positions to the base class's shared sub-steps; the last one does its own check.
 */
#include "tutorial/GuideProcessXArena.h"

#include "modes/xarena/UISystemXarena.h"
#include "state/LocalPlayer.h"
#include "tables/UnlockableFeature.h"
#include "ui/guidance/GuideSteps.h"

GuideProcessXArena::GuideProcessXArena()
    : GuideStepRoutineProcess(static_cast<int32_t>(GuideSteps::XArena), "GuideProcessXArena", LookupRoot::MainCanvas) {
  // The order matters: the base class takes the next sub-step from this table, so S4 leads to
  // Last, and it recognises the end by the name "Last".
  SetStepRoutines({
      Step(SubStepEnum::S1, "S1", &GuideProcessXArena::RunStepS1),
      Step(SubStepEnum::S2, "S2", &GuideProcessXArena::RunStepS2),
      Step(SubStepEnum::S3, "S3", &GuideProcessXArena::RunStepS3),
      Step(SubStepEnum::S4, "S4", &GuideProcessXArena::RunStepS4),
      Step(SubStepEnum::Last, "Last", &GuideProcessXArena::RunStepLast),
  });
}

bool GuideProcessXArena::CanStart() { return LocalPlayer::FeatureCheck(UnlockableFeature::Xarena, 0); }

bool GuideProcessXArena::RunStepS1(bool check) { return RunOpeningStep(check, true, "guide_step_tips_xarena_1"); }

bool GuideProcessXArena::RunStepS2(bool check) {
  return RunTrayStep(check, "SystemTray/ButtonLayout/ButtonAdventure", "");
}

bool GuideProcessXArena::RunStepS3(bool check) {
  return RunModeSelectionStep(check, "ButtonXarena", "guide_step_tips_xarena_3", 150.0f, glm::vec3(0.0f, 50.0f, 0.0f));
}

bool GuideProcessXArena::RunStepS4(bool check) {
  return RunScreenControlStep<UISystemXarena>(check, "Entrance/ButtonDefense", "guide_step_tips_xarena_4");
}

// A word on the defence set-up panel once it shows.
bool GuideProcessXArena::RunStepLast(bool check) {
  // Asks for the panel and not just the screen, because the screen was already up during S4.
  if (check) {
    const UISystemXarena* xarena = GuideLookups::Open<UISystemXarena>();
    return xarena && GuideLookups::Shown(GuideLookups::FindUnder(xarena, "DefenseSetting"));
  }
  return ShowTapAnywhere({.tipKey = "guide_step_tips_xarena_5", .tipAt = glm::vec3(0.0f, 70.0f, 0.0f)},
                         {.endOn = EndOn::Window});
}
