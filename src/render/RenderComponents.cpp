#include "render/RenderComponents.h"

#include "render/SwipeEffectComponent.h"

void RegisterRenderComponents() {
  SwipeEffectComponent::Register();
  // REGISTER-LINES
}
