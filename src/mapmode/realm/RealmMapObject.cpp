/*
 * Answers the shared map object's questions with the Realm's own screen, walker test, routing and
 * mode state, so the shared code needs no knowledge of the Realm.
 */
#include "mapmode/realm/RealmMapObject.h"

#include "mapmode/realm/RealmController.h"
#include "mapmode/realm/RealmEncounter.h"
#include "mapmode/realm/RealmMode.h"
#include "mapmode/realm/UISystemRealmMarkers.h"

UISystemRealmMarkers* RealmMapObject::Markers() { return UISystem::Get<UISystemRealmMarkers>(); }

UISystemMapMarkers* RealmMapObject::MarkersScreen() const { return Markers(); }

bool RealmMapObject::IsParty(const Collider& other) const { return RealmEncounter::IsParty(other); }

void RealmMapObject::RouteTowards(const glm::vec3& position) const {
  RealmController::SetTargetRoutingTowards(position);
}

bool RealmMapObject::Exploring() const { return RealmMode::state() == RealmModeState::Explore; }

void RealmMapObject::RefreshParty() const {
  // With no running mode there is no party to rebuild, and the call does nothing.
  if (RealmMode* mode = RealmMode::instance()) mode->RefreshPlayerParty();
}
