#pragma once
// RealmMapObject: the Realm's map objects (portal, treasure, revive spring, facility,
// coins) over the shared MapObject: the Realm's markers screen, player walker and touch
// control. Main thread only.

#include "mapmode/MapObject.h"

class UISystemRealmMarkers;

class RealmMapObject : public MapObject {
 protected:
  // The HUD's markers screen; null when none is open.
  static UISystemRealmMarkers* Markers();

  UISystemMapMarkers* MarkersScreen() const override;
  bool IsParty(const Collider& other) const override;
  void RouteTowards(const glm::vec3& position) const override;
  bool Exploring() const override;
  void RefreshParty() const override;
};
