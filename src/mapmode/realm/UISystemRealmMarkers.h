#pragma once
// UISystemRealmMarkers: the Realm map's markers and edge pointers, a screen of the base
// scene "RealmBase" (template "Prefabs/Realm/RealmMarkers"). Over the shared place
// markers, pointers and facility menu it adds the Realm's own kinds: the portal's preview
// of the zone behind it (its record's level, a cage zone's note) and the boss's button
// with its line-up and lock state. The player walker, the mode's state, the zone records
// and descriptors come from RealmMode and LocalRealm.
// Everything is rebuilt from scratch when the zone is rebuilt (RealmZoneResetStart).
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mapmode/UISystemMapMarkers.h"

class RealmZoneInfo;

class UISystemRealmMarkers : public UISystemMapMarkers {
 public:
  static constexpr std::string_view kTemplatePath = "Prefabs/Realm/RealmMarkers";

  using BossMarker = UISystemMapMarkers::BossMarker;

  std::optional<FacilityZone> CurrentFacilityZone() const override;
  const RealmZoneInfo* CurrentZoneInfo() const override;

  static void Register();

 protected:
  // RealmMode's descriptor of the zone; null when the mode has none.
  const RealmZoneInfo* ZoneInfo(int32_t zoneId) const override;
  // The zone's record of LocalRealm.
  std::optional<PreviewRecord> ZoneRecord(int32_t zoneId) const override;
  // Open once the zone's progress reaches its requirement; the team from
  // RealmEncounterTable.
  bool BossUnlocked() const override;
  std::shared_ptr<const RealmEncounterTable::Data> BossRow(int32_t kind) const override;
  const Transform* PlayerTransform() const override;
  bool Exploring() const override;
};
