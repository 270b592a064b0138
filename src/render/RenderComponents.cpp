#include "render/RenderComponents.h"

#include "render/RainSplats.h"
#include "render/SceneWindInfo.h"
#include "render/SwipeEffectComponent.h"
#include "render/WindControlledCloth.h"
#include "render/WindTrails.h"

void RegisterRenderComponents() {
  SwipeEffectComponent::Register();
  SceneWindInfo::Register();
  WindControlledCloth::Register();
  WindTrails::Register();
  RainSplats::Register();
  // REGISTER-LINES
}
