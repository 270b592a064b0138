#include "mapmode/realm/RealmController.h"

#include "mapmode/realm/RealmMode.h"
#include "mapmode/realm/RealmZone.h"
#include "mapmode/realm/UISystemRealmObtainablePicker.h"
#include "model/RealmEncounterInstance.h"
#include "model/RealmZoneInstance.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalRealm.h"

namespace {

std::optional<MapController::Encounter> Summary(const DataStructure::RealmEncounterInstance* record) {
  if (!record) return std::nullopt;
  return MapController::Encounter{record->mType, record->mState};
}

}  // namespace

void RealmController::Register() { ComponentRegistry::Register<RealmController>("RealmController"); }

RealmModeState RealmController::modeState() const { return RealmMode::state(); }

RealmZone* RealmController::realmZone() const { return RealmMode::realmZone(); }

MapZone* RealmController::zone() const { return realmZone(); }

bool RealmController::zoneCleared() const {
  const DataStructure::RealmZoneInstance* current = LocalRealm::currentZone();
  return current && current->mFacilityUnlocked;
}

int32_t RealmController::zoneProgress() const { return LocalRealm::saveState().mCurrentZoneProgress; }

int32_t RealmController::zoneRequirement() const { return LocalRealm::saveState().mCurrentZoneRequirement; }

std::optional<MapController::Encounter> RealmController::EncounterInRoom(int32_t roomIndex) const {
  const RealmZone* map = realmZone();
  return map ? Summary(map->GetEncounterByRoomIndex(roomIndex)) : std::nullopt;
}

std::optional<MapController::Encounter> RealmController::EncounterById(int32_t encounterId) const {
  return Summary(LocalRealm::GetEncounterInstance(encounterId));
}

void RealmController::SendObtainableTrigger(int32_t encounterId) const {
  ServerRequest::RealmObtainableTrigger(encounterId);
}

bool RealmController::ConfirmedObtainableChoice(UISystem* screen) const {
  return dynamic_cast<UISystemRealmObtainablePicker*>(screen) && UISystemRealmObtainablePicker::lastSelection;
}
