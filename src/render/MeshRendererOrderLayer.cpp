/*
 * Applies one sorting layer and order to a whole hierarchy of mesh renderers, a single time in
 * Start, so renderers added afterwards are not touched.
 */
#include "render/MeshRendererOrderLayer.h"

#include <vector>

#include "core/ExtensionFunctions.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"

void MeshRendererOrderLayer::Start() {
  // The name is checked before any renderer is changed, so a bad one leaves both the old layers
  // and the old orders in place.
  if (!Canvas::SortingLayerExists(SortingLayer)) {
    Log::Error("The sorting layer {0} is invalid. Object name {1}", SortingLayer, gameObject().name());
    return;
  }
  std::vector<MeshRenderer*> renderers;
  ExtensionFunctions::Collect(&gameObject(), renderers);
  for (MeshRenderer* r : renderers) {
    r->SetSortingLayerName(SortingLayer);
    r->SetSortingOrder(OrderInLayer);
  }
}

void MeshRendererOrderLayer::Register() {
  ComponentRegistry::Register<MeshRendererOrderLayer>("MeshRendererOrderLayer")
      .Property("SortingLayer", &MeshRendererOrderLayer::SortingLayer)
      .Property("OrderInLayer", &MeshRendererOrderLayer::OrderInLayer);
}
