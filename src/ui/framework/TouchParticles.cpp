/*
 * Drives the touch effect as a small state machine stepped by Update. mLastFrameTouch finds the
 * edges, a touch-down for the sound and a release for the burst, while the two delayed flags carry
 * an emission change from one frame to the next. Particle systems that Start did not find are
 * skipped.
 */
#include "ui/framework/TouchParticles.h"

#include "core/ExtensionFunctions.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ParticleSystem.h"
#include "platform/Transform.h"
#include "ui/framework/UIStatics.h"

void TouchParticles::Register() {
  auto r = ComponentRegistry::Register<TouchParticles>("TouchParticles");
  UIMenuSounds::AddSoundProperties(r);
}

void TouchParticles::Start() {
  GameObject* root = ExtensionFunctions::FindInChildren(&gameObject(), "Effect");
  mRoot = Ref<GameObject>(root);
  if (!root) return;
  mBurster = Ref<ParticleSystem>(ExtensionFunctions::FindInChildren<ParticleSystem>(root, "Burst"));
  mTrail = Ref<ParticleSystem>(ExtensionFunctions::FindInChildren<ParticleSystem>(root, "Trail"));
  mDragger = Ref<ParticleSystem>(ExtensionFunctions::FindInChildren<ParticleSystem>(root, "Drag"));
  // Kept inactive until the first release switches it on.
  if (ParticleSystem* burst = mBurster.Get()) burst->gameObject().SetActive(false);
  SetDraggerEmission(false);
}

void TouchParticles::SetDraggerEmission(bool enabled) {
  if (ParticleSystem* drag = mDragger.Get()) drag->SetEmissionEnabled(enabled);
  if (ParticleSystem* trail = mTrail.Get()) trail->SetEmissionEnabled(enabled);
}

void TouchParticles::Update() {
  // Applies what the last frame asked for, before this frame sets its own flag: a touch seen only
  // in frame 10 starts emission in frame 11 and stops it in frame 12.
  if (mDraggerDelayedDisable) {
    mDraggerDelayedDisable = false;
    SetDraggerEmission(false);
  }
  if (mDraggerDelayedEnable) {
    mDraggerDelayedEnable = false;
    SetDraggerEmission(true);
  }
  const bool touching = Input::touchCount() > 0;
  if (touching || Input::GetMouseButton(0)) {
    if (!mLastFrameTouch) PlayMenuSound(menuSounds.get(), MenuSoundCollection::Type::Tap, kTapVolume);
    const glm::vec2 screen = touching ? Input::GetTouch(0).position : Input::mousePosition();
    if (GameObject* root = mRoot.Get()) root->transform().SetLocalPosition(UIStatics::ScreenToUIPosition(screen));
    mLastFrameTouch = true;
    mDraggerDelayedEnable = true;
    return;
  }
  // Set on every frame without a touch; the burst below runs only on the first of them.
  mDraggerDelayedDisable = true;
  if (!mLastFrameTouch) return;
  mLastFrameTouch = false;
  // Off and on again: the burst replays where the effect last stood.
  if (ParticleSystem* burst = mBurster.Get()) {
    burst->gameObject().SetActive(false);
    burst->gameObject().SetActive(true);
  }
}
