#pragma once
// SceneOverlay: renders an additively loaded scene into a picture on a screen (the
// summon hall, the expedition stage). A screen asks for an overlay by scene name with
// the raw image that shows it; the overlay scene carries a SceneOverlay component on
// one of its objects, which, when its scene wakes, links itself to the request. On its
// first frame it moves the scene's objects to the overlay layer (13), points the
// scene's camera into a render texture sized from the picture (within the screen) and
// shows that texture in the picture; a frame later it makes the overlay scene the
// active scene and reads as ready.
//
// Disposing an instance before its scene woke marks it, and the component disposes
// itself as soon as the scene wakes; until then the name stays registered, so asking
// again returns that disposed handle (Add gives none, AddWithBundle the old instance).
// A scene loaded on its own, not as an overlay, stays inert. Main thread.

#include <map>
#include <memory>
#include <string>

#include "core/ABM.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Camera;
class RawImage;
class RenderTexture;
class SceneOperation;

class SceneOverlay : public Component {
 public:
  static constexpr int layer = 13;

  // The caller's handle on one overlay.
  class Instance {
   public:
    std::string mSceneName;
    int mLayer = layer;
    Ref<RawImage> mTargetGraphic;
    std::shared_ptr<SceneOperation> mLoadingOp;  // a scene loaded directly
    std::shared_ptr<ABM::Request> mRequest;      // a scene loaded from a bundle
    Ref<SceneOverlay> mLoadedSceneHandle;        // once the scene has woken
    bool mDisposed = false;

    // Disposes the overlay, or marks it for disposal when its scene wakes. The render
    // texture of an overlay disposed this way is kept.
    void Dispose();
  };

  // None when the name is already registered.
  static std::shared_ptr<Instance> Add(const std::string& sceneName, RawImage* target);
  // The registered instance when there is one: screens asking for the same overlay
  // share it. An unknown bundle gives no request; the instance is registered anyway.
  static std::shared_ptr<Instance> AddWithBundle(const std::string& bundlePath, const std::string& sceneName,
                                                 RawImage* target);
  static std::shared_ptr<Instance> GetInstance(const std::string& sceneName);
  // AddWithBundle for a screen that may be opened again while an earlier opening's overlay
  // is registered: an instance still on its way is taken over (no longer disposed); one
  // whose load ended without a scene (abandoned by a scene change or a closed screen)
  // would never wake, so it is dropped and the overlay asked for anew.
  static std::shared_ptr<Instance> Acquire(const std::string& bundlePath, const std::string& sceneName,
                                           RawImage* target);
  // Drops the registration of this instance (none of another): for an instance whose
  // scene will never wake, its load having been abandoned.
  static void Unregister(const std::shared_ptr<Instance>& instance);

  void Dispose(bool destroyRenderTarget);
  bool ready() const { return mReady; }
  const std::shared_ptr<RenderTexture>& GetRenderTarget() const { return mRenderTarget; }

  // The size of the render target for a picture of size (bx, by) on a screen of
  // (screenW, screenH), as "Created render target of size {0}x{1}" logs it.
  static std::pair<int, int> RenderTargetSize(float bx, float by, float screenW, float screenH);

  // Forgets every registration (tests).
  static void ClearRegistry();

  static void Register();

 protected:
  void Awake() override;
  void Start() override;

 private:
  static std::shared_ptr<Instance> MakeInstance(const std::string& sceneName, RawImage* target);
  Routine FirstFrame();

  // The registry outlives every static: a registration left at exit (an overlay asked
  // for and abandoned before its scene woke) holds bundle requests whose owners are
  // already gone by then, so it is never torn down.
  static std::map<std::string, std::shared_ptr<Instance>>& Instances();

  Ref<Camera> mCamera;
  std::shared_ptr<RenderTexture> mRenderTarget;
  std::weak_ptr<Instance> mInstance;
  std::string mScene;
  bool mReady = false;
  bool mDisposed = false;
};
