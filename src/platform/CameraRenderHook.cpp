/*
 * Calls the pre-render or post-render method of the hooks on one camera's object. Both entry
 * points go through RunHooks, which gathers handles first and then calls the hooks in turn.
 */
#include "platform/CameraRenderHook.h"

#include <exception>
#include <vector>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"

namespace {

template <class Fn>
void RunHooks(const Camera& camera, Fn&& call) {
  // Handles: a hook may destroy another one while it runs.
  std::vector<Ref<CameraRenderHook>> hooks;
  camera.gameObject().ForEachComponent([&](Component* c) {
    if (auto* h = dynamic_cast<CameraRenderHook*>(c)) hooks.emplace_back(h);
  });
  for (const Ref<CameraRenderHook>& ref : hooks) {
    CameraRenderHook* hook = ref.Get();
    // Read at the call, so a hook switched off by an earlier one is skipped.
    if (!hook || !hook->enabled()) continue;
    // The try sits inside the loop so that one hook's failure does not end it.
    try {
      call(*hook);
    } catch (const std::exception& e) {
      Log::Exception(e, "camera render hook");
    }
  }
}

}  // namespace

void CameraRenderHook::RunPreRender(const Camera& camera) {
  RunHooks(camera, [](CameraRenderHook& h) { h.OnPreRender(); });
}

void CameraRenderHook::RunPostRender(const Camera& camera) {
  RunHooks(camera, [](CameraRenderHook& h) { h.OnPostRender(); });
}
