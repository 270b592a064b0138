/*
 * Guides the player through three controls in turn, each on a different screen. CanStepBegin holds
 * a sub-step back until its screen and control are there, and StartStep then looks up the same
 * path again and puts the guide on what it finds. Both switches must therefore agree on the path
 * of each sub-step.
 */
#include "tutorial/GuideProcess5.h"

#include "modes/paralogue/UISystemParalogue.h"
#include "tutorial/GuideConditions.h"

using namespace GuideLookups;

namespace gp5 {

using Sub = GuideProcess5::SubStepEnum;
constexpr const char* kTrayAdventure = "SystemTray/ButtonLayout/ButtonAdventure";
constexpr const char* kModeParalogue = "ButtonParalogue";  // on the mode selection map
constexpr const char* kChallenge = "Paralogue/Content/Bg/Info/ButtonChallenge";

}  // namespace gp5

GuideProcess5::GuideProcess5()
    : GuideSubStepProcess(static_cast<int32_t>(GuideSteps::Step5), std::type_identity<SubStepEnum>{}) {}

// Chapter 3019 itself does not pass; 3020 is the lowest value that does. The castle must also be
// loaded with no world map, since sub-step 1 points at the castle's tray.
bool GuideProcess5::CheckStart() {
  return GuideConditions::CastleLoadedWithoutWorldMap() && OnOwnStep() && GuideConditions::CurrentChapter() > 3019;
}

bool GuideProcess5::CanStepBegin(int32_t subStep) {
  switch (static_cast<gp5::Sub>(subStep)) {
    case gp5::Sub::S1:
      return GuideConditions::CastleLoaded() && FindUnderCanvas(gp5::kTrayAdventure);
    case gp5::Sub::S2:
      return GuideConditions::ModeButtonReady(gp5::kModeParalogue);
    case gp5::Sub::Last:
      return Ready<UISystemParalogue>() && FindUnderCanvas(gp5::kChallenge);
  }
  return false;
}

void GuideProcess5::StartStep(int32_t subStep) {
  switch (static_cast<gp5::Sub>(subStep)) {
    case gp5::Sub::S1:
      (void)GuideConditions::ShowOnControl(subStep, FindUnderCanvas(gp5::kTrayAdventure), "guide_step_tips_5_1");
      break;
    case gp5::Sub::S2:
      (void)GuideConditions::ShowOnModeButton(subStep, gp5::kModeParalogue, "guide_step_tips_5_2", kModeTipOffset);
      break;
    case gp5::Sub::Last:
      (void)GuideConditions::ShowOnControl(subStep, FindUnderCanvas(gp5::kChallenge), "guide_step_tips_5_3");
      break;
  }
}
