#include "tutorial/GuideProcess3.h"

#include "battle/presentation/PawnModelLayout.h"
#include "modes/tower/UISystemChallengeTower.h"
#include "modes/tower/UISystemChallengeTowerChapterInfo.h"
#include "modes/tower/UISystemChallengeTowerSelection.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/RectTransform.h"
#include "tutorial/GuideConditions.h"

using namespace GuideLookups;

namespace gp3 {

using Sub = GuideProcess3::SubStepEnum;
constexpr const char* kTrayAdventure = "SystemTray/ButtonLayout/ButtonAdventure";
constexpr const char* kModeTower = "ButtonChallengeTower";  // on the mode selection map
constexpr const char* kFirstTower = "Towers/Tower0";        // below the tower selection
constexpr const char* kFloorInfo = "ChallengeTower/Towers/Viewport/Content/Tower_1/ButtonChapterInfo";
constexpr const char* kInfoClose = "ChallengeTowerChapterInfo/Window/ButtonClose";
// Shown on the floor to play only.
constexpr const char* kFloorChallenge = "ChallengeTower/Towers/Viewport/Content/Tower_1/ButtonChallenge";
// The floor the paths above name: a new player's next floor.
constexpr int32_t kGuidedFloor = 1;

// The tower's floors ready with the guided floor in view. A new player's list opens at its
// top, floors 3 and 2, with floor 1 below the viewport where its controls take no tap: the
// list is scrolled to it first, and the sub-step begins at the next check, over the
// controls where they now lie.
bool FloorInView() {
  UISystemChallengeTower* tower = Ready<UISystemChallengeTower>();
  return tower && !tower->ScrollFloorIntoView(kGuidedFloor);
}

}  // namespace gp3

GuideProcess3::GuideProcess3()
    : GuideSubStepProcess(static_cast<int32_t>(GuideSteps::Step3), std::type_identity<SubStepEnum>{}) {}

bool GuideProcess3::CheckStart() { return GuideConditions::CurrentChapter() > 2003; }

bool GuideProcess3::CanStepBegin(int32_t subStep) {
  switch (static_cast<gp3::Sub>(subStep)) {
    case gp3::Sub::S1:
      return GuideConditions::ResultConfirmCanBegin(*this, GuideConditions::ResultSkip::DriverOnly);
    case gp3::Sub::S2:
      if (!GuideConditions::CastleOpen()) return false;
      GuideConditions::PreMask(subStep);
      return GuideConditions::CastleLoaded() && FindUnderCanvas(gp3::kTrayAdventure);
    case gp3::Sub::S3:
      return GuideConditions::ModeButtonReady(gp3::kModeTower);
    case gp3::Sub::S4:
      return FindUnder(Ready<UISystemChallengeTowerSelection>(), gp3::kFirstTower);
    case gp3::Sub::S5:
      return gp3::FloorInView() && FindUnderCanvas(gp3::kFloorInfo);
    case gp3::Sub::S6:
      return Ready<UISystemChallengeTowerChapterInfo>() && FindUnderCanvas(gp3::kInfoClose);
    case gp3::Sub::Last:
      return gp3::FloorInView() && Shown(FindUnderCanvas(gp3::kFloorChallenge));
  }
  return false;
}

void GuideProcess3::StartStep(int32_t subStep) {
  switch (static_cast<gp3::Sub>(subStep)) {
    case gp3::Sub::S1:
      (void)GuideConditions::ShowOnResultConfirm(subStep, "guide_step_tips_3_1");
      break;
    case gp3::Sub::S2:
      (void)GuideConditions::ShowOnControl(subStep, FindUnderCanvas(gp3::kTrayAdventure), "guide_step_tips_3_2");
      break;
    case gp3::Sub::S3:
      (void)GuideConditions::ShowOnModeButton(subStep, gp3::kModeTower, "guide_step_tips_3_3", kModeTipOffset);
      break;
    case gp3::Sub::S4:
      (void)GuideConditions::ShowOnControl(subStep,
                                           FindUnder(Open<UISystemChallengeTowerSelection>(), gp3::kFirstTower), {});
      break;
    case gp3::Sub::S5:
      (void)GuideConditions::ShowOnControl(subStep, FindUnderCanvas(gp3::kFloorInfo), "guide_step_tips_3_4");
      break;
    case gp3::Sub::S6:
      (void)GuideConditions::ShowOnControl(subStep, FindUnderCanvas(gp3::kInfoClose), {});
      break;
    case gp3::Sub::Last:
      (void)GuideConditions::ShowOnControl(subStep, FindUnderCanvas(gp3::kFloorChallenge), "guide_step_tips_3_6");
      break;
  }
}
