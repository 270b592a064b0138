#include "mapmode/explore/ExploreController.h"

#include "mapmode/explore/ExploreMode.h"
#include "mapmode/explore/ExploreZone.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalExplore.h"

void ExploreController::Register() { ComponentRegistry::Register<ExploreController>("ExploreController"); }

RealmModeState ExploreController::modeState() const { return ExploreMode::state(); }

MapZone* ExploreController::zone() const { return ExploreMode::realmZone(); }

bool ExploreController::zoneCleared() const {
  const DataStructure::ExploreZoneInfo* current = LocalExplore::currentZone();
  return current && current->mFacilityUnlocked;
}

int32_t ExploreController::zoneProgress() const { return LocalExplore::GetCurrentEnemys(false); }

int32_t ExploreController::zoneRequirement() const { return LocalExplore::GetCurrentEnemys(true); }

std::optional<MapController::Encounter> ExploreController::EncounterInRoom(int32_t) const { return std::nullopt; }

std::optional<MapController::Encounter> ExploreController::EncounterById(int32_t) const { return std::nullopt; }

void ExploreController::SendObtainableTrigger(int32_t) const {}

bool ExploreController::ConfirmedObtainableChoice(UISystem*) const { return false; }

bool ExploreController::KeepsRunningOnTrigger(int32_t) { return false; }

void ExploreController::ResetAutoPath(MapZone&, MapAutoRun&) {}
