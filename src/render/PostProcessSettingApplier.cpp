#include "render/PostProcessSettingApplier.h"

#include <vector>

#include "platform/Camera.h"
#include "platform/GameObject.h"

Glintpass::GlintpassPostProcess* PostProcessSettingApplier::GetPostProcessLayer() {
  std::vector<Camera*> cameras;
  Camera::GetAllCameras(cameras);
  for (Camera* camera : cameras)
    if (auto* pass = camera->gameObject().GetComponent<Glintpass::GlintpassPostProcess>()) return pass;
  return nullptr;
}

bool PostProcessSettingApplier::registered() const {
  const Glintpass::GlintpassPostProcess* pass = mPostProcessLayer.Get();
  return pass && pass->HasPostProcessSettingApplier(*this);
}

void PostProcessSettingApplier::RegisterWithPass() {
  if (Glintpass::GlintpassPostProcess* pass = mPostProcessLayer.Get()) pass->AddPostProcessSettingApplier(*this);
}

void PostProcessSettingApplier::UnregisterFromPass() {
  if (Glintpass::GlintpassPostProcess* pass = mPostProcessLayer.Get()) pass->RemovePostProcessSettingApplier(*this);
}

// Every kind leaves the pass with its component, so no pass ever holds a dead applier
// longer than the end of its frame.
void PostProcessSettingApplier::OnDestroy() { UnregisterFromPass(); }
