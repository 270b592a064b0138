#pragma once
// UISystemRealmMapViewer: the Realm run's season map (scene "RealmMapViewer"), opened by
// the main menu's map button and its teleport artifact. The shared viewer does the
// drawing and the teleport; this class names the Realm's sources: the zone list, map
// picture and routes of RealmMode, the party's zone and the visited zones of LocalRealm,
// and the developer actions of RealmCheater. Main thread only.

#include <string_view>

#include "mapmode/UISystemMapViewer.h"

class UISystemRealmMapViewer : public UISystemMapViewer {
 public:
  static constexpr std::string_view kSceneName = "RealmMapViewer";

  // Loads the scene "RealmMapViewer" additively; the viewer opens the next frame.
  static void Show();
  static void Register();

 protected:
  const std::vector<RealmZoneInfo>* ZoneList() const override;
  const RealmMapInfo* MapInfo() const override;
  int16_t PartyZoneId() const override;
  const RealmZoneInfo* ZoneWithCoordinates(const Int2& coordinates) const override;
  std::optional<ZoneRecord> VisitedZone(int16_t zoneId) const override;
  std::vector<int16_t> ShortestRoute(int16_t from, int16_t to) const override;
  void CheatRecruit(int16_t zoneId) override;
  void CheatTeleport(int16_t zoneId) override;
};
