#pragma once
// RealmPortal: the gate on a connected side of the zone, leading to the neighbouring zone.
// In a cage zone at its base level it stays locked until the zone's boss falls (the
// zone's facility unlocks); otherwise it is free unless its cooldown runs, when passing
// costs run currency in proportion to the cooldown left. Walking in shows its HUD marker
// (the next zone's level and the cooldown); a tap on the marker asks to enter the zone.
// Once the zone is cleared its edge pointer shows, and a tap on that sends auto-run there.
// Main thread only.

#include <cstdint>

#include "mapmode/MapPortal.h"
#include "mapmode/realm/RealmMapObject.h"
#include "platform/Ref.h"

class GameObject;
class RealmZoneInfo;
namespace DataStructure {
class RealmZoneInstance;
}

class RealmPortal : public MapPortal<RealmMapObject> {
 public:
  // Binds the portal to the neighbouring zone and refreshes its availability.
  void Setup(const RealmZoneInfo& nextZone);
  // A cage zone at its base level whose facility is still locked.
  bool isLocked() const override;
  // The marker's button: a notice when locked, a paid entry while the cooldown runs, the
  // zone-enter request otherwise.
  void OnPortalTapped() override;
  // Run currency asked for an entry with `remaining` seconds of a `cooldown`-second
  // cooldown left, at the price rate and run level; single precision, rounded up.
  // Whether the zone holds its portals: a cage zone at its base level (instance: the
  // zone's record; either may be null, and then it does not).
  static bool IsCageZone(const RealmZoneInfo* zone, const DataStructure::RealmZoneInstance* instance);
  static int32_t EntryPrice(int64_t remaining, int32_t cooldown, float priceRate, int16_t level);

  int16_t nextZone() const { return mNextZone; }
  bool isCageZone() const { return mIsCageZone; }

  static void Register();

 protected:
  bool ZoneCleared() const override;
  int32_t CurrentZone() const override;
  int32_t NextZone() const override { return mNextZone; }

 private:
  int16_t mNextZone = 0;
  bool mIsCageZone = false;
};
