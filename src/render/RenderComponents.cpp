#include "render/RenderComponents.h"

#include "render/HairRenderer.h"
#include "render/RainSplats.h"
#include "render/SceneWindInfo.h"
#include "render/ShadowLight.h"
#include "render/ShadowRenderer.h"
#include "render/SwipeEffectComponent.h"
#include "render/VectorField.h"
#include "render/VectorFieldModifier.h"
#include "render/WindControlledCloth.h"
#include "render/WindTrails.h"

void RegisterRenderComponents() {
  SwipeEffectComponent::Register();
  HairRenderer::Register();
  VectorField::Register();
  VectorFieldModifier::Register();
  SceneWindInfo::Register();
  WindControlledCloth::Register();
  WindTrails::Register();
  RainSplats::Register();
  ShadowLight::Register();
  ShadowRenderer::Register();
  // REGISTER-LINES
}
