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
#include "model/RealmEncounterInstance.h"

class RealmZoneInfo;

class UISystemRealmMarkers : public UISystemMapMarkers {
 public:
  static constexpr std::string_view kTemplatePath = "Prefabs/Realm/RealmMarkers";

  // The boss's marker over the Realm's encounter: open once the zone's progress reaches
  // its requirement, its team from RealmEncounterTable.
  class BossMarker : public UISystemMapMarkers::BossMarker {
   public:
    BossMarker(UISystemMapMarkers& owner, GameObject& root, GameObject& anchor,
               const DataStructure::RealmEncounterInstance& encounter, ButtonCallback callback);

   protected:
    bool Unlocked() const override;
    std::shared_ptr<const RealmEncounterTable::Data> Row(int32_t kind) const override;
  };

  // ---- Operations of the map objects
  BossMarker* AddBossMarker(GameObject& anchor, const DataStructure::RealmEncounterInstance& encounter,
                            ButtonCallback callback);
  // A chest's marker; the encounter is not read.
  TreasureMarker* AddTreasureMarker(GameObject& anchor, const DataStructure::RealmEncounterInstance& encounter,
                                    ButtonCallback callback);
  using UISystemMapMarkers::AddLargeTreasureMarker;
  using UISystemMapMarkers::AddTreasureMarker;
  std::optional<FacilityZone> CurrentFacilityZone() const override;
  const RealmZoneInfo* CurrentZoneInfo() const override;

  // The previewed level of a portal into the zone, and the marker's description of it
  // for the party's level.
  int16_t PreviewLevel(int32_t zoneB) const;
  std::string PortalDescription(int32_t zoneB) const override;

  static void Register();

 protected:
  // The zone's descriptor; null when the mode has none.
  virtual const RealmZoneInfo* ZoneInfo(int16_t zoneId) const;
  const Transform* PlayerTransform() const override;
  bool Exploring() const override;
};
