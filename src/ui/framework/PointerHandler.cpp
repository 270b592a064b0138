/*
 * Forwards pointer events to optional callbacks and can hand a click on to another object under
 * the pointer.
 */
#include "ui/framework/PointerHandler.h"

#include <vector>

#include "platform/EventSystem.h"
#include "platform/GameObject.h"

PointerHandler* PointerHandler::Get(GameObject* go) { return go ? go->GetOrAddComponent<PointerHandler>() : nullptr; }

void PointerHandler::OnPointerClick(PointerEventData& data) {
  if (onPointerClick) onPointerClick(data);
  // The callback runs first and may destroy this object, hence the IsAlive check. mPassing stops a
  // forwarded click that comes back here from being passed on again.
  if (NeedPassEvent && !mPassing && IsAlive()) PassOn(data);
}

void PointerHandler::OnPointerDown(PointerEventData& data) {
  if (onPointerDown) onPointerDown(data);
}

void PointerHandler::OnPointerUp(PointerEventData& data) {
  if (onPointerUp) onPointerUp(data);
}

void PointerHandler::PassOn(PointerEventData& data) {
  // Everything under the pointer, topmost first, as the event system orders its hits.
  std::vector<GameObject*> hits = EventSystem::RaycastAll(data.position);
  GameObject* current = data.pointerCurrentRaycast.Get();
  // Without a recorded hit, the topmost one counts as current and is skipped below.
  if (!current) current = hits.empty() ? &gameObject() : hits.front();
  for (GameObject* hit : hits) {
    // Only the first other live hit gets the click: with hits A, B, C and A current, B receives it
    // and C does not.
    if (hit == current || !hit->IsAlive()) continue;
    mPassing = true;
    EventSystem::Execute<IPointerClickHandler>(*hit, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
    mPassing = false;
    return;
  }
}
