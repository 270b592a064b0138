#include "render/RenderComponents.h"

#include "render/CameraBlendOverride.h"
#include "render/CameraClearOverride.h"
#include "render/CameraLetterbox.h"
#include "render/CameraNoise.h"
#include "render/DisableWhenOccluded.h"
#include "render/HairRenderer.h"
#include "render/MixingCameraInfluences.h"
#include "render/RainSplats.h"
#include "render/SceneWindInfo.h"
#include "render/SetAnimatorWhenEnterVolume.h"
#include "render/SwipeEffectComponent.h"
#include "render/VectorField.h"
#include "render/VectorFieldModifier.h"
#include "render/VirtualCameraAnimation.h"
#include "render/VirtualCameraAnimationExtension.h"
#include "render/VirtualCameraAnimationState.h"
#include "render/VirtualCameraAutoTarget.h"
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
  VirtualCameraAnimation::Register();
  VirtualCameraAnimationExtension::Register();
  VirtualCameraAnimationState::Register();
  VirtualCameraAutoTarget::Register();
  CameraBlendOverride::Register();
  CameraClearOverride::Register();
  CameraLetterbox::Register();
  CameraNoise::Register();
  MixingCameraInfluences::Register();
  SetAnimatorWhenEnterVolume::Register();
  DisableWhenOccluded::Register();
  // REGISTER-LINES
}
