#pragma once
// UISystemExploreMarkers: the Explore map's markers and edge pointers, a screen of the
// base scene "ExploreBase" (template "Prefabs/Explore/ExploreMarkers", under "MapUI").
// Over the shared place markers, pointers and facility menu it shows the boss's marker
// (open once no ordinary enemy of the zone is left idle, with the boss team of
// ExploreEnemyTable), a defeated enemy's chest marker, the large treasure's marker, and
// the door's marker, whose description gives the level of the zone behind it from that
// zone's record of LocalExplore, else its descriptor, coloured against the party's level,
// with a cage zone's note. The player walker, the run's state and the zone descriptors
// come from ExploreMode. Everything goes when the zone is rebuilt (RealmZoneResetStart).
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "mapmode/UISystemMapMarkers.h"
#include "model/ExploreEnemyInfo.h"

class UISystemExploreMarkers : public UISystemMapMarkers {
 public:
  static constexpr std::string_view kTemplatePath = "Prefabs/Explore/ExploreMarkers";

  // The boss encounter's marker: open by IsBossUnlocked of LocalExplore, its team from
  // the ExploreEnemyTable row of the encounter's kind at the encounter's level.
  class BossMarker : public UISystemMapMarkers::BossMarker {
   public:
    BossMarker(UISystemMapMarkers& owner, GameObject& root, GameObject& anchor,
               const DataStructure::ExploreEnemyInfo& encounter, ButtonCallback callback);

   protected:
    bool Unlocked() const override;
    std::shared_ptr<const RealmEncounterTable::Data> Row(int32_t kind) const override;
  };

  // ---- Operations of the map objects
  BossMarker* AddBossMarker(GameObject& anchor, const DataStructure::ExploreEnemyInfo& encounter,
                            ButtonCallback callback);
  // A defeated enemy's chest; the encounter is not read.
  TreasureMarker* AddTreasureMarker(GameObject& anchor, const DataStructure::ExploreEnemyInfo& encounter,
                                    ButtonCallback callback);
  using UISystemMapMarkers::AddLargeTreasureMarker;
  using UISystemMapMarkers::AddTreasureMarker;

  // The level a door into the zone previews, and the marker's description of it.
  int16_t PreviewLevel(int32_t zoneB) const;
  std::string PortalDescription(int32_t zoneB) const override;
  // The current zone's record of LocalExplore.
  std::optional<FacilityZone> CurrentFacilityZone() const override;
  // ExploreMode's descriptor of the save data's zone.
  const RealmZoneInfo* CurrentZoneInfo() const override;

  static void Register();

 protected:
  // The zone's descriptor; null when the mode has none.
  virtual const RealmZoneInfo* ZoneInfo(int32_t zoneId) const;
  const Transform* PlayerTransform() const override;
  bool Exploring() const override;
};
