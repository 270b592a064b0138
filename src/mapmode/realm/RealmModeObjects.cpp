/*
 * Looks up the portal or coin component on a spawned object and forwards the setup values to it;
 * an object without that component is left unchanged, with nothing logged.
 */
#include "mapmode/realm/RealmModeObjects.h"

#include "mapmode/realm/RealmCollectible.h"
#include "mapmode/realm/RealmPortal.h"
#include "platform/GameObject.h"

namespace RealmModeObjects {

void SetupPortal(GameObject& portal, const RealmZoneInfo& nextZone) {
  if (RealmPortal* component = portal.GetComponent<RealmPortal>()) component->Setup(nextZone);
}

void SetupCollectible(GameObject& coin, int16_t order) {
  if (RealmCollectible* component = coin.GetComponent<RealmCollectible>()) component->Setup(order);
}

}  // namespace RealmModeObjects
