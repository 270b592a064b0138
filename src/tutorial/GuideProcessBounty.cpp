/*
 * Leads the player to the first bounty task and its dispatch panel through five routines
 * registered with GuideStepRoutineProcess. Each routine serves two calls: with check set it only
 * answers whether its sub-step can begin, otherwise it shows the sub-step. S1 to S3 pass the flag
 * on to shared helpers, while S4 and Last branch on it themselves.
 */
#include "tutorial/GuideProcessBounty.h"

#include "hub/UISystemBountyTask.h"
#include "platform/GameObject.h"
#include "ui/guidance/GuideSteps.h"

namespace {

constexpr std::string_view kFirstTaskPath =
    "BountyTask/Window/MainGroup/TaskList/Scroll/Viewport/Layout/Template(Clone)";

}  // namespace

GuideProcessBounty::GuideProcessBounty()
    : GuideStepRoutineProcess(static_cast<int32_t>(GuideSteps::StepBounty), "GuideProcessBounty",
                              LookupRoot::CanvasObject) {
  // Each entry ties an enum value to a name and a routine, so a sub-step added to the enum needs
  // an entry here as well.
  SetStepRoutines({
      Step(SubStepEnum::S1, "S1", &GuideProcessBounty::RunStepS1),
      Step(SubStepEnum::S2, "S2", &GuideProcessBounty::RunStepS2),
      Step(SubStepEnum::S3, "S3", &GuideProcessBounty::RunStepS3),
      Step(SubStepEnum::S4, "S4", &GuideProcessBounty::RunStepS4),
      Step(SubStepEnum::Last, "Last", &GuideProcessBounty::RunStepLast),
  });
}

// The bound is exclusive: 3005 is too early, 3006 is enough.
bool GuideProcessBounty::CanStart() { return GuideConditions::CurrentChapter() > 3005; }

bool GuideProcessBounty::RunStepS1(bool check) { return RunOpeningStep(check, false, "guide_step_tips_bounty_1"); }

bool GuideProcessBounty::RunStepS2(bool check) {
  return RunTrayStep(check, "SystemTray/ButtonLayout/ButtonAdventure", "");
}

bool GuideProcessBounty::RunStepS3(bool check) {
  return RunModeSelectionStep(check, "ButtonBountyTask", "guide_step_tips_bounty_3", 300.0f, glm::vec3(0.0f));
}

// The first task of the list, with its dispatch button to tap.
bool GuideProcessBounty::RunStepS4(bool check) {
  if (check) return GuideLookups::Ready<UISystemBountyTask>() != nullptr;
  GameObject* task = Find(kFirstTaskPath);
  // The button is searched below the task, not from the root, so it belongs to the same card that
  // is lifted. Without a task it is null too, and the lookup is not attempted on a null pointer.
  GameObject* dispatch = task ? task->Find("ButtonDispatch") : nullptr;
  return ShowWindow({.lift = task,
                     .endButton = dispatch,
                     .tipKey = "guide_step_tips_bounty_4",
                     .tipTarget = task,
                     .iconTarget = dispatch});
}

// The dispatch panel lifted over a dark screen; a tap anywhere ends the step. The tip
// sits in the band above the panel, which fills the screen's middle.
bool GuideProcessBounty::RunStepLast(bool check) {
  if (check) {
    // An open bounty screen is not enough, because the dispatch panel is a part of that screen.
    // The sub-step waits until the panel itself is shown.
    const UISystemBountyTask* screen = GuideLookups::Open<UISystemBountyTask>();
    return screen && GuideLookups::Shown(GuideLookups::FindUnder(screen, "TaskDispatchModule"));
  }
  return ShowTapAnywhere({.lift = Find("BountyTask/TaskDispatchModule"),
                          .order = 1,
                          .tipKey = "guide_step_tips_bounty_5",
                          .tipAt = glm::vec3(0.0f, 460.0f, 0.0f)},
                         {.bands = {GuideConditions::DarkBand{}}});
}
