/*
 * Runs the image effects of the cameras in depth order, one camera at a time. A camera's effects
 * are gathered first, then each draws after its own BeginCameraEffects, with one EndCameraEffects
 * closing the camera.
 */
#include "platform/CameraImageEffect.h"

#include <vector>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Ref.h"

void CameraImageEffect::RunAll() {
  std::vector<Camera*> cameras;
  Camera::GetAllCameras(cameras);
  // Handles: an effect may destroy a camera or another effect while it runs.
  std::vector<Ref<Camera>> live(cameras.begin(), cameras.end());
  std::vector<Ref<CameraImageEffect>> effects;
  for (const Ref<Camera>& ref : live) {
    Camera* camera = ref.Get();
    if (!camera) continue;
    effects.clear();
    camera->gameObject().ForEachComponent([&](Component* c) {
      if (auto* e = dynamic_cast<CameraImageEffect*>(c)) effects.emplace_back(e);
    });
    if (effects.empty()) continue;
    for (const Ref<CameraImageEffect>& e : effects) {
      CameraImageEffect* effect = e.Get();
      // Tested just before each call, so an effect that an earlier one destroyed or disabled is
      // skipped, as are the rest once the camera is gone.
      if (!effect || !effect->enabled() || !ref.Get()) continue;
      Graphics::BeginCameraEffects(*ref.Get(), effect->beforeCanvases());  // each effect starts on the camera's picture
      effect->OnRenderImage(Graphics::cameraPicture(), nullptr);
    }
    Graphics::EndCameraEffects();
  }
}
