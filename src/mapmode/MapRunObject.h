#pragma once
// MapRunObject: the map objects of a map run (Maze, Explore) over the shared MapObject:
// the run's markers screen (Markers), its player walker (Encounter::IsParty), its touch
// control (Controller's auto-run), its run state and party (Mode). Each mode's map
// object derives from its instantiation, which its .cpp makes explicitly
// (`template class MapRunObject<...>;`) and its header declares extern, so that only
// that .cpp needs the mode's definitions. Main thread only.

#include "mapmode/MapObject.h"
#include "mapmode/RealmModeState.h"
#include "ui/framework/UISystem.h"

template <class Mode, class Controller, class Encounter, class Markers>
class MapRunObject : public MapObject {
 protected:
  // The HUD's markers screen; null when none is open.
  UISystemMapMarkers* MarkersScreen() const override;
  bool IsParty(const Collider& other) const override;
  void RouteTowards(const glm::vec3& position) const override;
  bool Exploring() const override;
  void RefreshParty() const override;
};

template <class Mode, class Controller, class Encounter, class Markers>
UISystemMapMarkers* MapRunObject<Mode, Controller, Encounter, Markers>::MarkersScreen() const {
  return UISystem::Get<Markers>();
}

template <class Mode, class Controller, class Encounter, class Markers>
bool MapRunObject<Mode, Controller, Encounter, Markers>::IsParty(const Collider& other) const {
  return Encounter::IsParty(other);
}

template <class Mode, class Controller, class Encounter, class Markers>
void MapRunObject<Mode, Controller, Encounter, Markers>::RouteTowards(const glm::vec3& position) const {
  Controller::SetTargetRoutingTowards(position);
}

template <class Mode, class Controller, class Encounter, class Markers>
bool MapRunObject<Mode, Controller, Encounter, Markers>::Exploring() const {
  return Mode::state() == RealmModeState::Explore;
}

template <class Mode, class Controller, class Encounter, class Markers>
void MapRunObject<Mode, Controller, Encounter, Markers>::RefreshParty() const {
  if (Mode* mode = Mode::instance()) mode->RefreshPlayerParty();
}
