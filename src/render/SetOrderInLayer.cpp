/*
 * Sets the order in one pass at Start, so a descendant added or activated afterwards keeps its own
 * order.
 */
#include "render/SetOrderInLayer.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"

void SetOrderInLayer::Start() {
  gameObject().ForEachComponentInChildren<Renderer>(false, [&](Renderer& r) { r.SetSortingOrder(order); });
}

void SetOrderInLayer::Register() {
  ComponentRegistry::Register<SetOrderInLayer>("SetOrderInLayer").Property("order", &SetOrderInLayer::order);
}
