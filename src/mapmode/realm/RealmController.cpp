/*
 * Gives the shared run controller its Realm side: the request that triggers an obtainable and the
 * test for a confirmed reward choice.
 */
#include "mapmode/realm/RealmController.h"

#include "mapmode/realm/RealmEncounter.h"
#include "mapmode/realm/RealmMode.h"
#include "mapmode/realm/RealmZone.h"
#include "mapmode/realm/UISystemRealmObtainablePicker.h"
#include "model/RealmEncounterInstance.h"
#include "model/RealmZoneInstance.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalRealm.h"

// Instantiated here, where the headers of all five template arguments are included.
template class MapRunController<RealmController, RealmMode, RealmZone, RealmEncounter, LocalRealm>;

void RealmController::Register() { ComponentRegistry::Register<RealmController>("RealmController"); }

void RealmController::SendObtainableTrigger(int32_t encounterId) const {
  ServerRequest::RealmObtainableTrigger(encounterId);
}

bool RealmController::ConfirmedObtainableChoice(UISystem* screen) const {
  // Both parts are needed: lastSelection belongs to the class, not to the given screen, so the
  // cast keeps another screen from passing as a confirmed choice. A null screen gives false.
  return dynamic_cast<UISystemRealmObtainablePicker*>(screen) && UISystemRealmObtainablePicker::lastSelection;
}
