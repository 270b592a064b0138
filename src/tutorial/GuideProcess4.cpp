#include "tutorial/GuideProcess4.h"

#include <glm/vec3.hpp>

#include "heroes/UISystemBarracks.h"
#include "heroes/advancement/UISystemResonatingCrystal.h"
#include "platform/GameObject.h"
#include "tutorial/GuideConditions.h"
#include "ui/widgets/UISystemPawnSelector.h"

using namespace GuideLookups;

namespace gp4 {

using Sub = GuideProcess4::SubStepEnum;
constexpr const char* kTrayBarracks = "SystemTray/ButtonLayout/ButtonBarracks";
constexpr const char* kResonate = "Barracks/TeamSection/ButtonLayout/ButtonResonate";
// The crystal's slots are named Slot_1, Slot_2, ... in order.
constexpr const char* kSlotGrid = "ResonatingCrystal/Scroll/Viewport/Grid";
constexpr const char* kFirstSlot = "Slot_1";
constexpr const char* kPickerList = "PawnSelector/Window/Content/PawnListing/Scroll/Viewport/Layout";
constexpr const char* kPickerEntry = "Template(Clone)";
constexpr const char* kPickerOK = "PawnSelector/Window/ButtonLayout/ButtonOK";

GameObject* FirstSlot() { return ActiveChild(FindUnderCanvas(kSlotGrid), kFirstSlot, 1); }
GameObject* FirstPickerEntry() { return ActiveChild(FindUnderCanvas(kPickerList), kPickerEntry, 1); }

}  // namespace gp4

GuideProcess4::GuideProcess4()
    : GuideSubStepProcess(static_cast<int32_t>(GuideSteps::Step4), std::type_identity<SubStepEnum>{}) {}

bool GuideProcess4::CheckStart() { return OnOwnStep() && GuideConditions::CurrentChapter() > 3009; }

bool GuideProcess4::CanStepBegin(int32_t subStep) {
  switch (static_cast<gp4::Sub>(subStep)) {
    case gp4::Sub::S1:
      return GuideConditions::ResultConfirmCanBegin(*this, GuideConditions::ResultSkip::DriverOnly);
    case gp4::Sub::S2:
      return GuideConditions::CastleLoaded() && FindUnderCanvas(gp4::kTrayBarracks);
    case gp4::Sub::S3:
      return Ready<UISystemBarracks>() && FindUnderCanvas(gp4::kResonate);
    case gp4::Sub::S4:
      return Ready<UISystemResonatingCrystal>();
    case gp4::Sub::S5:
      // Waits for the slot rather than showing nothing while the grid is not there.
      return Ready<UISystemResonatingCrystal>() && gp4::FirstSlot();
    case gp4::Sub::S6:
      return Ready<UISystemPawnSelector>();
    case gp4::Sub::Last:
      return Ready<UISystemPawnSelector>() && FindUnderCanvas(gp4::kPickerOK);
  }
  return false;
}

void GuideProcess4::StartStep(int32_t subStep) {
  switch (static_cast<gp4::Sub>(subStep)) {
    case gp4::Sub::S1:
      (void)GuideConditions::ShowOnResultConfirm(subStep, "guide_step_tips_4_1");
      break;
    case gp4::Sub::S2:
      (void)GuideConditions::ShowOnControl(subStep, FindUnderCanvas(gp4::kTrayBarracks), "guide_step_tips_4_2");
      break;
    case gp4::Sub::S3:
      (void)GuideConditions::ShowOnControl(subStep, FindUnderCanvas(gp4::kResonate), {});
      break;
    case gp4::Sub::S4:
      // The crystal and the resonating heroes stay lit; the slot row and the counters
      // below the floor are darkened; the tip stands beside the crystal it speaks of.
      (void)GuideConditions::ShowTapAnywhere(
          subStep, StepWindow{.tipKey = "guide_step_tips_4_4", .tipAt = glm::vec3(520, 60, 0)},
          {.bands = {GuideConditions::DarkBand{.top = -165.0f}}});
      break;
    case gp4::Sub::S5:
      // The slot's card takes the taps over it (it shows the empty frame too), so the end
      // button goes on the card when it is shown.
      if (GameObject* slot = gp4::FirstSlot()) {
        GameObject* card = slot->Find("Pawn");
        GameObject* tapped = Shown(card) ? card : slot;
        (void)ShowStep(
            subStep, StepWindow{.lift = slot, .endButton = tapped, .tipKey = "guide_step_tips_4_5", .tipTarget = slot});
      }
      break;
    case gp4::Sub::S6:
      // No hero to place: the step is over here (its progress is saved with the next
      // step's first sub-step).
      if (GameObject* entry = gp4::FirstPickerEntry()) {
        // The tip reads to the right of the picker's window, clear of its entries.
        (void)ShowStep(
            subStep,
            StepWindow{
                .lift = entry, .endButton = entry, .tipKey = "guide_step_tips_4_6", .tipAt = glm::vec3(640, 200, 0)});
      } else {
        EndStep(static_cast<int32_t>(gp4::Sub::Last));
      }
      break;
    case gp4::Sub::Last:
      (void)GuideConditions::ShowOnControl(subStep, FindUnderCanvas(gp4::kPickerOK), "guide_step_tips_4_7");
      break;
  }
}
