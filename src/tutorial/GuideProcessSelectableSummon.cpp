#include "tutorial/GuideProcessSelectableSummon.h"

#include "summon/UISystemSummon.h"
#include "ui/guidance/GuideSteps.h"

GuideProcessSelectableSummon::GuideProcessSelectableSummon()
    : GuideStepRoutineProcess(static_cast<int32_t>(GuideSteps::StepSelectableSummon), "GuideProcessSelectableSummon",
                              LookupRoot::MainCanvas) {
  SetStepRoutines({
      Step(SubStepEnum::S1, "S1", &GuideProcessSelectableSummon::RunStepS1),
      Step(SubStepEnum::S2, "S2", &GuideProcessSelectableSummon::RunStepS2),
      Step(SubStepEnum::S3, "S3", &GuideProcessSelectableSummon::RunStepS3),
      Step(SubStepEnum::Last, "Last", &GuideProcessSelectableSummon::RunStepLast),
  });
}

bool GuideProcessSelectableSummon::CanStart() { return GuideConditions::CurrentChapter() > 10059; }

bool GuideProcessSelectableSummon::RunStepS1(bool check) {
  return RunOpeningStep(check, true, "guide_step_tips_selectable_summon_1");
}

bool GuideProcessSelectableSummon::RunStepS2(bool check) {
  return RunTrayStep(check, "SystemTray/ButtonLayout/ButtonSummon", "guide_step_tips_selectable_summon_2");
}

// The first check only switches the loaded hall to the selectable pool; the pick is lifted
// once the pool viewer shows it.
bool GuideProcessSelectableSummon::RunStepS3(bool check) {
  UISystemSummon* summon = GuideLookups::Open<UISystemSummon>();
  if (check) {
    if (!setPoolFinished) {
      if (summon && summon->LoadFinish()) {
        UISystemSummon::SetDisplaySpecificPool(kSelectablePool);
        setPoolFinished = true;
      }
      return false;
    }
    return summon && GuideLookups::Shown(GuideLookups::FindUnder(summon, "SummonPoolViewer/ButtonAppointQuality"));
  }
  GameObject* pick = GuideLookups::FindUnder(summon, "SummonPoolViewer/ButtonAppointQuality/Template");
  return ShowWindow({.lift = pick,
                     .endButton = pick,
                     .tipKey = "guide_step_tips_selectable_summon_3",
                     .tipShift = glm::vec3(0.0f, 50.0f, 0.0f)});
}

// The pick has opened the hero picker over the hall: the word reads in the picker's free
// band below its heroes, clear of its title, its filters and its buttons.
bool GuideProcessSelectableSummon::RunStepLast(bool check) {
  return RunScreenTipStep<UISystemSummon>(check, EndOn::Mask, "guide_step_tips_selectable_summon_4",
                                          glm::vec3(0.0f, -150.0f, 0.0f), true);
}
