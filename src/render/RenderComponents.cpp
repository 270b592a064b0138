/*
 * Enrols the render library's components through one flat function that takes no input and gives
 * no result. The work sits in the components' own static Register methods;
 * ScalePingPongComponent's, for instance, gives ComponentRegistry its type name and three
 * properties, so neither names nor properties are known here. A new component takes two edits: its
 * include and its call. The calls run in the listed order and pass nothing from one to the next.
 */
#include "render/RenderComponents.h"

#include "render/AdditiveRenderSettings.h"
#include "render/AttachSelfToMainCamera.h"
#include "render/CameraBlendOverride.h"
#include "render/CameraClearOverride.h"
#include "render/CameraLetterbox.h"
#include "render/CameraNoise.h"
#include "render/ConstantRotation.h"
#include "render/DecalVolumeCylinder.h"
#include "render/DecalVolumeCylinderShell.h"
#include "render/DecalVolumeFanShell.h"
#include "render/DisableWhenOccluded.h"
#include "render/FlockAnimator.h"
#include "render/FogDisabler.h"
#include "render/FresnelMeshInfo.h"
#include "render/GlintpassPostProcess.h"
#include "render/Glue.h"
#include "render/HairRenderer.h"
#include "render/JointHepler.h"
#include "render/MainLight.h"
#include "render/MeshRendererOrderLayer.h"
#include "render/MixingCameraInfluences.h"
#include "render/MoveAlongMainCamera.h"
#include "render/Mover.h"
#include "render/NoisyPosition.h"
#include "render/PostProcessManual.h"
#include "render/PostProcessProfileSetter.h"
#include "render/PostProcessThunderstorm.h"
#include "render/PostProcessVolume.h"
#include "render/RainSplats.h"
#include "render/ScalePingPongComponent.h"
#include "render/SceneWindInfo.h"
#include "render/SetAnimatorWhenEnterVolume.h"
#include "render/SetLocationToCharacter.h"
#include "render/SetOrderInLayer.h"
#include "render/ShadowLight.h"
#include "render/ShadowRenderer.h"
#include "render/StayInTheCenterOfView.h"
#include "render/SwipeEffectComponent.h"
#include "render/UVAnimation.h"
#include "render/VectorField.h"
#include "render/VectorFieldModifier.h"
#include "render/VirtualCameraAnimation.h"
#include "render/VirtualCameraAnimationExtension.h"
#include "render/VirtualCameraAnimationState.h"
#include "render/VirtualCameraAutoTarget.h"
#include "render/WindControlledCloth.h"
#include "render/WindTrails.h"

// The direct calls also tie each component's object file to this one. If the code is linked from a
// static library, an object file that nothing refers to can be left out, and its component with
// it.
void RegisterRenderComponents() {
  SwipeEffectComponent::Register();
  HairRenderer::Register();
  VectorField::Register();
  VectorFieldModifier::Register();
  // The wind and its cloth meet at run time, through SubscribeForChange, so neither has to be
  // registered before the other.
  SceneWindInfo::Register();
  WindControlledCloth::Register();
  WindTrails::Register();
  RainSplats::Register();
  AttachSelfToMainCamera::Register();
  ConstantRotation::Register();
  FlockAnimator::Register();
  Glue::Register();
  // The spelling is the class's real name and is shared with its include, so a rename has to
  // change both.
  JointHepler::Register();
  MoveAlongMainCamera::Register();
  Mover::Register();
  NoisyPosition::Register();
  ScalePingPongComponent::Register();
  SetLocationToCharacter::Register();
  StayInTheCenterOfView::Register();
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
  // ShadowRenderer finds its lights through the list ShadowLight keeps while enabled, not through
  // the registry, so the order of these two lines carries no meaning.
  ShadowLight::Register();
  ShadowRenderer::Register();
  // The one type in this list that lives inside an outer scope, hence the longer name.
  Glintpass::GlintpassPostProcess::Register();
  PostProcessManual::Register();
  PostProcessVolume::Register();
  PostProcessThunderstorm::Register();
  PostProcessProfileSetter::Register();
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
}
