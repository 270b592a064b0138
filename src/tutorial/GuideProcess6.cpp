/*
 * Leads from a battle result through the castle and the mode selection map into the arena's
 * defense team setup. CanStepBegin is the gate for each sub-step and StartStep shows it, looking
 * its control up afresh instead of keeping a pointer between the two calls. The first four
 * sub-steps point at a button, while the last one explains a list and ends on a tap.
 */
#include "tutorial/GuideProcess6.h"

#include <glm/vec3.hpp>

#include "modes/arena/UISystemArena.h"
#include "tutorial/GuideConditions.h"
#include "ui/framework/UISystemPopupBox.h"

using namespace GuideLookups;

namespace gp6 {

using Sub = GuideProcess6::SubStepEnum;
constexpr const char* kTrayAdventure = "SystemTray/ButtonLayout/ButtonAdventure";
constexpr const char* kModeArena = "ButtonArena";  // on the mode selection map
constexpr const char* kDefenseTeam = "Arena/Entrance/ButtonLayoutTop/ButtonDefenseTeam";
constexpr const char* kTeamList = "TeamSettings/Window/Content";

}  // namespace gp6

GuideProcess6::GuideProcess6()
    : GuideSubStepProcess(static_cast<int32_t>(GuideSteps::Step6), std::type_identity<SubStepEnum>{}) {}

// Chapter 4010 passes and 4009 does not. The castle is not required here, because sub-step 1 can
// begin on the battle result.
bool GuideProcess6::CheckStart() { return OnOwnStep() && GuideConditions::CurrentChapter() >= 4010; }

bool GuideProcess6::CanStepBegin(int32_t subStep) {
  switch (static_cast<gp6::Sub>(subStep)) {
    case gp6::Sub::S1:
      return GuideConditions::ResultConfirmCanBegin(*this, GuideConditions::ResultSkip::DriverOnly);
    case gp6::Sub::S2:
      return GuideConditions::CastleLoaded() && FindUnderCanvas(gp6::kTrayAdventure);
    case gp6::Sub::S3:
      return GuideConditions::ModeButtonReady(gp6::kModeArena);
    case gp6::Sub::S4:
      return Ready<UISystemArena>() && FindUnderCanvas(gp6::kDefenseTeam);
    // The team list is found by its path while the arena is the screen tested for readiness. An
    // open popup box delays the sub-step, so the guide is not laid over it.
    case gp6::Sub::Last:
      return Ready<UISystemArena>() && !Open<UISystemPopupBox>() && FindUnderCanvas(gp6::kTeamList);
  }
  return false;
}

void GuideProcess6::StartStep(int32_t subStep) {
  switch (static_cast<gp6::Sub>(subStep)) {
    case gp6::Sub::S1:
      (void)GuideConditions::ShowOnResultConfirm(subStep, "guide_step_tips_6_1");
      break;
    case gp6::Sub::S2:
      (void)GuideConditions::ShowOnControl(subStep, FindUnderCanvas(gp6::kTrayAdventure), "guide_step_tips_6_2");
      break;
    // The tip key is left empty here, so this sub-step names no text of its own.
    case gp6::Sub::S3:
      (void)GuideConditions::ShowOnModeButton(subStep, gp6::kModeArena, {}, kModeTipOffset);
      break;
    case gp6::Sub::S4:
      // The tip reads above the button (the arena's top row has room there).
      (void)GuideConditions::ShowOnControl(subStep, FindUnderCanvas(gp6::kDefenseTeam), "guide_step_tips_6_4");
      break;
    // A band with neither edge set darkens the full height, which is why the list has to be lifted
    // above it.
    case gp6::Sub::Last:
      // The hero list stays lit over a darkened screen; the tip reads above the team
      // slots on the left.
      (void)GuideConditions::ShowTapAnywhere(
          subStep,
          StepWindow{.lift = FindUnderCanvas(gp6::kTeamList),
                     .order = 1,
                     .tipKey = "guide_step_tips_6_5",
                     .tipAt = glm::vec3(-470, 330, 0),
                     .icon = false},
          {.endOn = GuideConditions::EndOn::Window, .bands = {GuideConditions::DarkBand{}}});
      break;
  }
}
