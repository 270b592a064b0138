#include "render/RenderComponents.h"

#include "render/HairRenderer.h"
#include "render/SwipeEffectComponent.h"
#include "render/VectorField.h"
#include "render/VectorFieldModifier.h"

void RegisterRenderComponents() {
  SwipeEffectComponent::Register();
  HairRenderer::Register();
  VectorField::Register();
  VectorFieldModifier::Register();
  // REGISTER-LINES
}
