#include "mapmode/realm/RealmMapObject.h"

#include <cstdint>

#include "core/EventEnum.h"
#include "core/Events.h"
#include "mapmode/MapAgent.h"
#include "mapmode/realm/RealmController.h"
#include "mapmode/realm/RealmEncounter.h"
#include "mapmode/realm/UISystemRealmMarkers.h"
#include "platform/Button.h"
#include "platform/GameObject.h"

void RealmMapObject::Awake() {
  Events::Subscribe(EventEnum::RealmZoneResetStart, this, &RealmMapObject::OnZoneResetStart);
}

void RealmMapObject::OnZoneResetStart() {
  RemoveMarker();
  Object::Destroy(&gameObject());
}

void RealmMapObject::OnTriggerEnter(Collider& other) {
  if (RealmEncounter::IsParty(other)) OnPartyEnter();
}

void RealmMapObject::OnTriggerExit(Collider& other) {
  if (RealmEncounter::IsParty(other)) OnPartyExit();
}

UISystemRealmMarkers* RealmMapObject::Markers() { return UISystem::Get<UISystemRealmMarkers>(); }

void RealmMapObject::RemoveMarker() {
  if (UISystemRealmMarkers* markers = Markers()) markers->Remove(gameObject());
}

void RealmMapObject::RaiseTriggerEnter() { Events::Invoke(EventEnum::RealmTriggerEnter, int32_t{0}); }

void RealmMapObject::AdoptPointer(GameObject* pointer) {
  if (!pointer) return;
  if (Button* button = pointer->GetComponent<Button>())
    button->onClick().AddListener(Ref<Object>(pointer), [self = Ref<RealmMapObject>(this)] {
      if (RealmMapObject* object = self.Get()) RealmController::SetTargetRoutingTowards(object->transform().position());
    });
  mPointerShown = true;
}

void RealmMapObject::OnDestroy() {
  if (!mPointerShown) return;
  if (UISystemRealmMarkers* markers = Markers()) markers->RemovePointer(gameObject());
  mPointerShown = false;
}

Routine RealmMapObject::UsedUp(float effectAfter, float modelAfter) {
  co_await WaitSeconds(effectAfter);
  if (GameObject* effect = mTriggerEffect.Get()) effect->SetActive(true);
  co_await WaitSeconds(modelAfter);
  if (GameObject* model = mModelRoot.Get()) model->SetActive(false);
  co_await WaitSeconds(2.0f);
  Object::Destroy(&gameObject());
}
