/*
 * Fills in the treasure steps that the shared run controller leaves to Explore: opening the skill
 * choice and recognising a confirmed pick.
 */
#include "mapmode/explore/ExploreController.h"

#include "mapmode/MapObtainablePicker.h"
#include "mapmode/explore/ExploreEncounter.h"
#include "mapmode/explore/ExploreMode.h"
#include "mapmode/explore/ExploreZone.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalExplore.h"

// The one instantiation behind the header's extern template declaration, which keeps other files
// from generating their own.
template class MapRunController<ExploreController, ExploreMode, ExploreZone, ExploreEncounter, LocalExplore>;

namespace {

// The obtainable picker sits above this library; it is known by its type name.
constexpr std::string_view kObtainablePickerScreen = "UISystemExploreObtainablePicker";

}  // namespace

void ExploreController::Register() { ComponentRegistry::Register<ExploreController>("ExploreController"); }

void ExploreController::SendObtainableTrigger(int32_t encounterId) const {
  (void)ExploreEncounterObtainable::OpenSkillSelect(encounterId);
}

bool ExploreController::ConfirmedObtainableChoice(UISystem* screen) const {
  const auto* picker = dynamic_cast<MapObtainablePicker*>(screen);
  // The cast also accepts pickers of other types, so the type name must match too; a null screen
  // fails the cast and gives false.
  return picker && picker->TypeName() == kObtainablePickerScreen && picker->lastSelectionConfirmed();
}
