#pragma once
// RealmZoneFacility: the camp beside the boss room of a cleared zone. Its edge pointer
// shows from the start (a tap sends auto-run there); walking in shows its HUD menu of
// rest, tutor, level up and reset (UISystemRealmMarkers). The menu is refreshed when the
// zone's rest or its tutor lessons are used up. Main thread only.

#include "mapmode/realm/RealmMapObject.h"

class NetReader;
class UISystem;

class RealmZoneFacility : public RealmMapObject {
 public:
  static constexpr const char* kTutorScreen = "UISystemRealmTutor";

  void HandleRest(NetReader& reader);

  static void Register();

 protected:
  void Awake() override;
  void OnPartyEnter() override;

 private:
  void HandleScreenEnd(UISystem* screen);
  static void RefreshMarker();
};
