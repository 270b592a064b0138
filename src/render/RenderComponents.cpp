#include "render/RenderComponents.h"

#include "render/AdditiveRenderSettings.h"
#include "render/DecalVolumeCylinder.h"
#include "render/DecalVolumeCylinderShell.h"
#include "render/DecalVolumeFanShell.h"
#include "render/FogDisabler.h"
#include "render/FresnelMeshInfo.h"
#include "render/HairRenderer.h"
#include "render/MainLight.h"
#include "render/MeshRendererOrderLayer.h"
#include "render/RainSplats.h"
#include "render/SceneWindInfo.h"
#include "render/SetOrderInLayer.h"
#include "render/SwipeEffectComponent.h"
#include "render/UVAnimation.h"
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
  DecalVolumeCylinder::Register();
  DecalVolumeCylinderShell::Register();
  DecalVolumeFanShell::Register();
  AdditiveRenderSettings::Register();
  FogDisabler::Register();
  MainLight::Register();
  UVAnimation::Register();
  MeshRendererOrderLayer::Register();
  SetOrderInLayer::Register();
  FresnelMeshInfo::Register();
  // REGISTER-LINES
}
