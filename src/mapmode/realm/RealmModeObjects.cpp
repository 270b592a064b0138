#include "mapmode/realm/RealmModeObjects.h"

#include "mapmode/realm/RealmCollectible.h"
#include "mapmode/realm/RealmPortal.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"

namespace RealmModeObjects {

// The battle transition overlay and the map objects' components are wired in below as
// their classes join the map-mode libraries; until then the mode runs without them.

void StartWipe(GameObject* transition) { (void)transition; }

bool WipeFrozen(GameObject* transition) { return transition == nullptr; }

void ClearWipe(GameObject* transition) { (void)transition; }

void FadeToBlack(GameObject* transition) { (void)transition; }

void FadeOutOfBlack(GameObject* transition) { (void)transition; }

void SetupPortal(GameObject& portal, const RealmZoneInfo& nextZone) {
  if (RealmPortal* component = portal.GetComponent<RealmPortal>()) component->Setup(nextZone);
}

void SetupCollectible(GameObject& coin, int16_t order) {
  if (RealmCollectible* component = coin.GetComponent<RealmCollectible>()) component->Setup(order);
}

void TriggerTransitionIn(GameObject& object) {
  if (Animator* animator = object.GetComponent<Animator>()) animator->SetTrigger("TransitionIn");
}

}  // namespace RealmModeObjects
