/*
 * Drives the shared registration helpers from explicit calls instead of timers or triggers.
 */
#include "render/PostProcessManual.h"

void PostProcessManual::Register() {
  auto r = ComponentRegistry::Register<PostProcessManual>("PostProcessManual");
  (void)RegisterApplierProperties(r);
}

void PostProcessManual::Awake() { mPostProcessLayer = Ref<Glintpass::GlintpassPostProcess>(GetPostProcessLayer()); }

void PostProcessManual::Apply() {
  // Cameras are searched again only while no pass is held.
  if (!mPostProcessLayer) mPostProcessLayer = Ref<Glintpass::GlintpassPostProcess>(GetPostProcessLayer());
  RegisterWithPass();
}

void PostProcessManual::Unapply() { UnregisterFromPass(); }
