#pragma once
// UISystemRealmMapViewer: the Realm run's season map (scene "RealmMapViewer"), opened by
// the main menu's map button and its teleport artifact. The shared viewer does the
// drawing and the teleport over RealmMode's zone list, map picture and routes; this class
// names the party's zone and the visited zones of LocalRealm, and the developer actions
// of RealmCheater. Main thread only.

#include <string_view>

#include "mapmode/MapModeViewer.h"
#include "mapmode/realm/RealmCheater.h"
#include "mapmode/realm/RealmMode.h"

class UISystemRealmMapViewer : public MapModeViewer<UISystemRealmMapViewer, RealmMode, RealmCheater> {
 public:
  static constexpr std::string_view kTypeName = "UISystemRealmMapViewer";
  static constexpr std::string_view kSceneName = "RealmMapViewer";

 protected:
  int16_t PartyZoneId() const override;
  std::optional<ZoneRecord> VisitedZone(int16_t zoneId) const override;
};
