/*
 * Leads the player from the tray's barracks button to the first listed hero, that hero's skill
 * button and finally the skill slots. The base class calls a sub-step's routine with true to learn
 * whether it may begin and with false to build its window, so each routine answers both calls.
 */
#include "tutorial/GuideProcessSkill.h"

#include <string>

#include "heroes/UISystemBarracks.h"
#include "heroes/UISystemPawn.h"
#include "ui/guidance/GuideWindow.h"
#include "ui/widgets/UIModulePawnListing.h"

GuideProcessSkill::GuideProcessSkill() : GuideStepRoutineProcess(kStep, "GuideProcessSkill", LookupRoot::CanvasObject) {
  SetStepRoutines({
      Step(SubStepEnum::S1, "S1", &GuideProcessSkill::RunStepS1),
      Step(SubStepEnum::S2, "S2", &GuideProcessSkill::RunStepS2),
      Step(SubStepEnum::S3, "S3", &GuideProcessSkill::RunStepS3),
      Step(SubStepEnum::Last, "Last", &GuideProcessSkill::RunStepLast),
  });
}

bool GuideProcessSkill::CanStart() {
  // The comparison is strict: chapter 2015 itself does not qualify, 2016 does.
  return GuideConditions::CastleLoadedWithoutWorldMap() && GuideConditions::CurrentChapter() > 2015;
}

bool GuideProcessSkill::RunStepS1(bool check) {
  return RunTrayStep(check, "SystemTray/ButtonLayout/ButtonBarracks", "guide_step_tips_skill_1");
}

// The first hero of the barracks' list; with an empty list there is nothing to lead to.
bool GuideProcessSkill::RunStepS2(bool check) {
  UISystemBarracks* barracks = GuideLookups::Ready<UISystemBarracks>();
  if (check) return barracks != nullptr;
  const UIModulePawnListing* list = barracks ? barracks->MainPawnList() : nullptr;
  // This false answers the build call, so StartStep abandons the guide instead of waiting for a
  // hero to appear.
  if (!list || list->Entries().empty()) return false;
  GameObject* first = list->Entries().front()->object();
  return ShowOnControl(first, "guide_step_tips_skill_2");
}

bool GuideProcessSkill::RunStepS3(bool check) {
  return RunScreenControlStep<UISystemPawn>(check, "Content/Attributes/ButtonGroup/ButtonSkill",
                                            "guide_step_tips_skill_3");
}

// The skill slots lifted over a dark screen; a tap anywhere ends the guide.
bool GuideProcessSkill::RunStepLast(bool check) {
  UISystemPawn* hero = GuideLookups::Open<UISystemPawn>();
  if (check) return GuideLookups::Shown(GuideLookups::FindUnder(hero, "Content/Attributes/SkillPanel"));
  if (!ShowTapAnywhere({.tipKey = "guide_step_tips_skill_4", .tipAt = glm::vec3(0.0f)},
                       {.bands = {GuideConditions::DarkBand{}}}))
    return false;
  // Must follow ShowTapAnywhere: Instance() is used without a null test and relies on the window
  // that call has just shown. The paths run from Skill0 to Skill3.
  for (int slot = 0; slot < 4; ++slot)
    GuideWindow::Instance()->AddHighLightTarget(
        GuideLookups::FindUnder(hero, "Content/Attributes/SkillPanel/Skill" + std::to_string(slot)), 1);
  return true;
}
