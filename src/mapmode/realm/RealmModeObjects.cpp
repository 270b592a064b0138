#include "mapmode/realm/RealmModeObjects.h"

#include "mapmode/UISystemRealmBattleTransition.h"
#include "mapmode/realm/RealmCollectible.h"
#include "mapmode/realm/RealmPortal.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"

namespace RealmModeObjects {

namespace {
UISystemRealmBattleTransition* Overlay(GameObject* transition) {
  return transition ? transition->GetComponent<UISystemRealmBattleTransition>() : nullptr;
}
}  // namespace

void StartWipe(GameObject* transition) {
  if (UISystemRealmBattleTransition* overlay = Overlay(transition)) overlay->TransitionToBattle();
}

bool WipeFrozen(GameObject* transition) {
  UISystemRealmBattleTransition* overlay = Overlay(transition);
  return !overlay || overlay->freezed();
}

// Deactivating the overlay stops its shatter and frees the capture; it is live again at
// once for the next battle.
void ClearWipe(GameObject* transition) {
  if (!Overlay(transition)) return;
  transition->SetActive(false);
  transition->SetActive(true);
}

void FadeToBlack(GameObject* transition) {
  if (UISystemRealmBattleTransition* overlay = Overlay(transition)) overlay->TransitionToBlack();
}

void FadeOutOfBlack(GameObject* transition) {
  if (UISystemRealmBattleTransition* overlay = Overlay(transition)) overlay->TransitionOutOfBlack();
}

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
