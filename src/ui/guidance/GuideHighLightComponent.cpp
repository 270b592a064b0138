/*
 * Puts one object on a sorting canvas of its own and can undo that again. Enabling only sets
 * RunGuide; the next Update consumes the flag and applies the lift, so setting the flag again
 * repeats it. What was added or replaced is recorded in status, and ClearGuide undoes the lift
 * from that record.
 */
#include "ui/guidance/GuideHighLightComponent.h"

#include <utility>

#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/GraphicRaycaster.h"

void GuideHighLightComponent::OnEnable() { RunGuide = true; }

// Applied a frame after enabling, so the object's screen has set its own canvas up first.
void GuideHighLightComponent::Update() {
  if (!RunGuide) return;
  RunGuide = false;
  SetHeightLight();
}

void GuideHighLightComponent::SetHeightLight() {
  GameObject& o = gameObject();
  Canvas* canvas = o.GetComponent<Canvas>();
  if (!canvas) {
    canvas = o.AddComponent<Canvas>();
    status.isCreateCanvas = true;
  }
  // Checked apart from the canvas, with a flag of its own: an object may have a canvas and still
  // lack a raycaster.
  if (!o.GetComponent<GraphicRaycaster>()) {
    (void)o.AddComponent<GraphicRaycaster>();
    status.isCreateGraphic = true;
  }
  if (!mLifted) {
    // For a canvas added just above, these values go unused, since ClearGuide destroys that
    // canvas.
    status.OldOverrideSorting = canvas->overrideSorting();
    status.OldSortingOrder = canvas->sortingOrder();
    status.oldSortingLayerName = canvas->sortingLayerName();
    mLifted = true;
  }
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(order);
  canvas->SetSortingLayerName("Guide");
}

void GuideHighLightComponent::ClearGuide() {
  GameObject& o = gameObject();
  if (status.isCreateGraphic)
    if (GraphicRaycaster* raycaster = o.GetComponent<GraphicRaycaster>()) Object::DestroyImmediate(raycaster);
  status.isCreateGraphic = false;
  RunGuide = false;
  // Not lifted yet (cleared before its first frame): nothing was changed.
  if (!std::exchange(mLifted, false)) return;
  Canvas* canvas = o.GetComponent<Canvas>();
  if (!canvas) return;
  // An added canvas goes as a whole, so no old settings are written back.
  if (status.isCreateCanvas) {
    status.isCreateCanvas = false;
    Object::DestroyImmediate(canvas);
    return;
  }
  canvas->SetOverrideSorting(status.OldOverrideSorting);
  canvas->SetSortingOrder(status.OldSortingOrder);
  canvas->SetSortingLayerName(status.oldSortingLayerName);
}

void GuideHighLightComponent::Register() {
  ComponentRegistry::Register<GuideHighLightComponent>("GuideHighLightComponent")
      .Property("order", &GuideHighLightComponent::order);
}
