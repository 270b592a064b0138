#include "mapmode/explore/ExploreController.h"

#include "mapmode/MapObtainablePicker.h"
#include "mapmode/explore/ExploreEncounter.h"
#include "mapmode/explore/ExploreMode.h"
#include "mapmode/explore/ExploreZone.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalExplore.h"

namespace {

// The obtainable picker sits above this library; it is known by its type name.
constexpr std::string_view kObtainablePickerScreen = "UISystemExploreObtainablePicker";

std::optional<MapController::Encounter> Summary(const DataStructure::ExploreEnemyInfo* record) {
  if (!record) return std::nullopt;
  return MapController::Encounter{record->mType, record->mState};
}

}  // namespace

void ExploreController::Register() { ComponentRegistry::Register<ExploreController>("ExploreController"); }

RealmModeState ExploreController::modeState() const { return ExploreMode::state(); }

MapZone* ExploreController::zone() const { return ExploreMode::realmZone(); }

bool ExploreController::zoneCleared() const {
  const DataStructure::ExploreZoneInfo* current = LocalExplore::currentZone();
  return current && current->mFacilityUnlocked;
}

int32_t ExploreController::zoneProgress() const { return LocalExplore::GetCurrentEnemys(false); }

int32_t ExploreController::zoneRequirement() const { return LocalExplore::GetCurrentEnemys(true); }

std::optional<MapController::Encounter> ExploreController::EncounterInRoom(int32_t roomIndex) const {
  const ExploreZone* map = ExploreMode::realmZone();
  return map ? Summary(map->GetEncounterByRoomIndex(roomIndex)) : std::nullopt;
}

std::optional<MapController::Encounter> ExploreController::EncounterById(int32_t encounterId) const {
  return Summary(LocalExplore::GetEnemy(encounterId));
}

void ExploreController::SendObtainableTrigger(int32_t encounterId) const {
  (void)ExploreEncounterObtainable::OpenSkillSelect(encounterId);
}

bool ExploreController::ConfirmedObtainableChoice(UISystem* screen) const {
  const auto* picker = dynamic_cast<MapObtainablePicker*>(screen);
  return picker && picker->TypeName() == kObtainablePickerScreen && picker->lastSelectionConfirmed();
}
