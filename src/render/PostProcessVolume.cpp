/*
 * Translates trigger events into registration with a pass that is looked up once, in Awake.
 */
#include "render/PostProcessVolume.h"

void PostProcessVolume::Register() {
  auto r = ComponentRegistry::Register<PostProcessVolume>("PostProcessVolume");
  (void)RegisterApplierProperties(r).Property("boundless", &PostProcessVolume::boundless);
}

void PostProcessVolume::Awake() {
  // Has to precede the registration below, which does nothing while no pass is held.
  mPostProcessLayer = Ref<Glintpass::GlintpassPostProcess>(GetPostProcessLayer());
  if (boundless) RegisterWithPass();
}

void PostProcessVolume::OnTriggerEnter(Collider& /*other*/) { RegisterWithPass(); }

void PostProcessVolume::OnTriggerExit(Collider& /*other*/) { UnregisterFromPass(); }
