#include "render/RenderComponents.h"

#include "render/GlintpassPostProcess.h"
#include "render/HairRenderer.h"
#include "render/PostProcessManual.h"
#include "render/PostProcessProfileSetter.h"
#include "render/PostProcessThunderstorm.h"
#include "render/PostProcessVolume.h"
#include "render/RainSplats.h"
#include "render/SceneWindInfo.h"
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
  Glintpass::GlintpassPostProcess::Register();
  PostProcessManual::Register();
  PostProcessVolume::Register();
  PostProcessThunderstorm::Register();
  PostProcessProfileSetter::Register();
  // REGISTER-LINES
}
