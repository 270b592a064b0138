#include "render/RenderComponents.h"

#include "render/HairRenderer.h"
#include "render/SwipeEffectComponent.h"

void RegisterRenderComponents() {
  SwipeEffectComponent::Register();
  HairRenderer::Register();
  // REGISTER-LINES
}
