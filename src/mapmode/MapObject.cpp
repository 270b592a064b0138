/*
 * Carries a map object from its subscription in Awake to its end by zone rebuild or UsedUp.
 * Trigger callbacks reach the party hooks only past IsParty. The markers screen is looked up at
 * each use, and without one nothing is removed.
 */
#include "mapmode/MapObject.h"

#include <cstdint>

#include "core/EventEnum.h"
#include "core/Events.h"
#include "mapmode/UISystemMapMarkers.h"
#include "platform/Button.h"
#include "platform/GameObject.h"

void MapObject::Awake() { Events::Subscribe(EventEnum::RealmZoneResetStart, this, &MapObject::OnZoneResetStart); }

void MapObject::OnZoneResetStart() {
  // OnDestroy takes down only the edge pointer, so the place markers have to go here.
  RemoveMarker();
  Object::Destroy(&gameObject());
}

void MapObject::OnTriggerEnter(Collider& other) {
  if (IsParty(other)) OnPartyEnter();
}

void MapObject::OnTriggerExit(Collider& other) {
  if (IsParty(other)) OnPartyExit();
}

void MapObject::RemoveMarker() {
  if (UISystemMapMarkers* markers = MarkersScreen()) markers->Remove(gameObject());
}

void MapObject::RaiseTriggerEnter() { Events::Invoke(EventEnum::RealmTriggerEnter, int32_t{0}); }

void MapObject::AdoptPointer(GameObject* pointer) {
  if (!pointer) return;
  // The listener holds a Ref, so a tap after the object is gone does nothing.
  if (Button* button = pointer->GetComponent<Button>())
    button->onClick().AddListener(Ref<Object>(pointer), [self = Ref<MapObject>(this)] {
      if (MapObject* object = self.Get()) object->RouteTowards(object->transform().position());
    });
  mPointerShown = true;
}

void MapObject::OnDestroy() {
  if (!mPointerShown) return;
  if (UISystemMapMarkers* markers = MarkersScreen()) markers->RemovePointer(gameObject());
  mPointerShown = false;
}

// The waits add up: UsedUp(0.5, 1) shows the effect at 0.5 s, hides the model at 1.5 s and
// destroys the object at 3.5 s.
Routine MapObject::UsedUp(float effectAfter, float modelAfter) {
  co_await WaitSeconds(effectAfter);
  if (GameObject* effect = mTriggerEffect.Get()) effect->SetActive(true);
  co_await WaitSeconds(modelAfter);
  if (GameObject* model = mModelRoot.Get()) model->SetActive(false);
  co_await WaitSeconds(2.0f);
  Object::Destroy(&gameObject());
}
