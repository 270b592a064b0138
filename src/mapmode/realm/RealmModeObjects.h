#pragma once
// RealmModeObjects: the controller's calls into the Realm's own map objects (the portal
// and coin components). The overlay and banner calls every mode makes are in
// MapRunSupport.

#include <cstdint>

class GameObject;
class RealmZoneInfo;

namespace RealmModeObjects {

// Binds a spawned portal to the neighbouring zone.
void SetupPortal(GameObject& portal, const RealmZoneInfo& nextZone);
// Gives a spawned coin its order in the zone's collectible bits.
void SetupCollectible(GameObject& coin, int16_t order);

}  // namespace RealmModeObjects
