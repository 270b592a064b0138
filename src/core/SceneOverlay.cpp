/*
 * Keeps overlay requests in a registry by scene name and ties each one to the component that wakes
 * in the loaded scene. A request registers an Instance and starts the load; Awake finds it by the
 * name of its own scene, FirstFrame sets up the rendering, and Dispose cuts the link and unloads
 * the scene. Callers and the registry own the Instance together, while the component holds it
 * weakly: once both have let go of it, FirstFrame finds nothing to set up.
 */
#include "core/SceneOverlay.h"

#include <cmath>

#include "core/ExtensionFunctions.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/RenderTexture.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"

namespace {

// Bit 13, so 1 << 13 = 8192: the form in which cameras and lights take the overlay layer.
constexpr int kLayerMask = 1 << SceneOverlay::layer;
constexpr int kDepthBits = 16;

}  // namespace

void SceneOverlay::Register() { ComponentRegistry::Register<SceneOverlay>("SceneOverlay"); }

std::map<std::string, std::shared_ptr<SceneOverlay::Instance>>& SceneOverlay::Instances() {
  static auto* registry = new std::map<std::string, std::shared_ptr<Instance>>();
  return *registry;
}

// A dropped instance may release a load whose teardown reaches the registry again (an
// overlay's scene going away), so the entries are moved out of it before they are let go.
void SceneOverlay::ClearRegistry() {
  std::map<std::string, std::shared_ptr<Instance>> dropped;
  dropped.swap(Instances());
  dropped.clear();
}

std::shared_ptr<SceneOverlay::Instance> SceneOverlay::MakeInstance(const std::string& sceneName, RawImage* target) {
  auto instance = std::make_shared<Instance>();
  instance->mSceneName = sceneName;
  instance->mTargetGraphic = target;
  // This would replace an entry of the same name, so both callers look the name up first.
  Instances()[sceneName] = instance;
  return instance;
}

std::shared_ptr<SceneOverlay::Instance> SceneOverlay::Add(const std::string& sceneName, RawImage* target) {
  if (Instances().contains(sceneName)) return nullptr;
  // Registered before the load starts, so that Awake finds the entry however soon the scene wakes.
  std::shared_ptr<Instance> instance = MakeInstance(sceneName, target);
  instance->mLoadingOp = SceneManager::LoadScene(sceneName, LoadSceneMode::Additive);
  return instance;
}

std::shared_ptr<SceneOverlay::Instance> SceneOverlay::AddWithBundle(const std::string& bundlePath,
                                                                    const std::string& sceneName, RawImage* target) {
  // A shared instance keeps the picture of its first request; the target given here is then
  // unused.
  if (auto found = Instances().find(sceneName); found != Instances().end()) return found->second;
  std::shared_ptr<Instance> instance = MakeInstance(sceneName, target);
  instance->mRequest = ABM::PrepareLevel(bundlePath, sceneName, true);
  return instance;
}

std::shared_ptr<SceneOverlay::Instance> SceneOverlay::Acquire(const std::string& bundlePath,
                                                              const std::string& sceneName, RawImage* target) {
  std::shared_ptr<Instance> existing = GetInstance(sceneName);
  const Scene* loaded = SceneManager::GetSceneByName(sceneName);
  // The instance is dropped when no component is linked, no request is still running and the scene
  // is not loaded. A finished request alone does not decide it, as its scene may be there already.
  if (existing && !existing->mLoadedSceneHandle && (!existing->mRequest || existing->mRequest->finished()) &&
      !(loaded && loaded->isLoaded())) {
    Unregister(existing);
    existing.reset();
  }
  if (existing) {
    // Left set, the mark would make Awake drop the entry and the scene unload itself on its first
    // frame.
    existing->mDisposed = false;
    return existing;
  }
  return AddWithBundle(bundlePath, sceneName, target);
}

std::shared_ptr<SceneOverlay::Instance> SceneOverlay::GetInstance(const std::string& sceneName) {
  auto found = Instances().find(sceneName);
  return found == Instances().end() ? nullptr : found->second;
}

void SceneOverlay::Unregister(const std::shared_ptr<Instance>& instance) {
  if (!instance) return;
  auto found = Instances().find(instance->mSceneName);
  if (found != Instances().end() && found->second == instance) Instances().erase(found);
}

void SceneOverlay::Instance::Dispose() {
  if (SceneOverlay* overlay = mLoadedSceneHandle.Get()) overlay->Dispose(false);
  else mDisposed = true;
}

void SceneOverlay::Awake() {
  mReady = false;
  Scene* scene = gameObject().scene();
  mScene = scene ? scene->name() : std::string();
  auto found = Instances().find(mScene);
  if (found == Instances().end()) return;
  if (found->second->mDisposed) {
    const std::shared_ptr<Instance> dropped = found->second;  // let go after the erase
    Instances().erase(found);
    // The entry is gone, so the component carries the mark itself until FirstFrame reads it. Its
    // mInstance stays empty, which keeps Dispose away from a newer registration under the same
    // name.
    mDisposed = true;
    return;
  }
  mInstance = found->second;
  // From here on Instance::Dispose reaches the component instead of setting the mark.
  found->second->mLoadedSceneHandle = this;
}

void SceneOverlay::Start() { StartRoutine(FirstFrame()); }

// Fits the width first and then the height, rescaling the other side each time to keep the
// proportions; a picture that fits is not enlarged. A 4000 x 1600 picture on a 1000 x 200 screen
// becomes 1000 x 400, then 500 x 200. The casts drop fractions.
std::pair<int, int> SceneOverlay::RenderTargetSize(float bx, float by, float screenW, float screenH) {
  int w = static_cast<int>(bx);
  float height = by;
  if (w > screenW) {
    w = static_cast<int>(screenW);
    height = static_cast<float>(w) / bx * by;
  }
  int h = static_cast<int>(height);
  if (h > screenH) {
    h = static_cast<int>(screenH);
    w = static_cast<int>(static_cast<float>(h) / by * bx);
  }
  return {w, h};
}

Routine SceneOverlay::FirstFrame() {
  if (mDisposed) {
    Dispose(false);
    co_return;
  }
  std::shared_ptr<Instance> instance = mInstance.lock();
  if (!instance) co_return;
  Scene* scene = gameObject().scene();
  if (!scene) co_return;

  for (GameObject* root : scene->GetRootGameObjects()) {
    // With cameras under several roots, the last one found is kept.
    if (Camera* camera = root->GetComponentInChildren<Camera>(true)) mCamera = camera;
    if (Light* light = root->GetComponentInChildren<Light>(true)) light->SetCullingMask(kLayerMask);
    ExtensionFunctions::SetLayer(root, layer);
  }

  Camera* camera = mCamera.Get();
  RawImage* target = instance->mTargetGraphic.Get();
  // Without a camera or a picture no render target is made, but the scene still becomes active and
  // reads as ready.
  if (camera && target) {
    RectTransform* rect = target->gameObject().GetComponent<RectTransform>();
    const glm::vec2 size = rect ? rect->rect().size() : glm::vec2(0.0f);
    const auto [w, h] = RenderTargetSize(size.x, size.y, Screen::width(), Screen::height());
    Log::Info("Created render target of size {0}x{1}", w, h);
    mRenderTarget = std::make_shared<RenderTexture>(w, h, kDepthBits, RenderTexture::Format::ARGB32);
    target->SetRenderTexture(mRenderTarget);
    camera->SetTargetTexture(mRenderTarget);
    camera->SetCullingMask(kLayerMask);
  }

  co_await NextFrame();
  // The scene is fetched again because the pointer taken before the wait may be out of date a
  // frame later.
  if (Scene* own = gameObject().scene()) SceneManager::SetActiveScene(*own);
  mReady = true;
}

void SceneOverlay::Dispose(bool destroyRenderTarget) {
  if (std::shared_ptr<Instance> instance = mInstance.lock()) {
    // With the handle cleared, a later Instance::Dispose just sets its mark and does not unload
    // twice.
    instance->mLoadedSceneHandle = {};
    // Only this instance's own registration: a newer one under the same name stays.
    if (auto found = Instances().find(instance->mSceneName); found != Instances().end() && found->second == instance)
      Instances().erase(found);
    mInstance.reset();
  }
  if (Camera* camera = mCamera.Get()) {
    // The camera is switched off and detached before the texture is released, so it does not draw
    // into a released target.
    camera->SetEnabled(false);
    camera->SetTargetTexture(nullptr);
  }
  if (destroyRenderTarget && mRenderTarget) {
    mRenderTarget->Release();
    mRenderTarget.reset();
  }
  mReady = false;
  SceneManager::UnloadScene(mScene);
}
