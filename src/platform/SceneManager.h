#pragma once
// Scene loading. Scenes are JSON documents <scene root>/<Name>.json, the scene root
// being <application data>/Scenes (AppFolders) unless SetSceneRoot chose another; the
// format is in docs/templates.md. A load or unload requested in
// frame N completes in phase 4 of frame N+1, in request order, whatever the frame
// does meanwhile; a request made during phase 4 waits for the next frame.
//
// A Single load unloads every loaded scene (every OnDisable and OnDestroy runs; objects
// kept across scenes stay), then builds the new scene and makes it active. From the
// start of that unload every one of those scenes reads as not loaded (GetSceneByName
// finds none), also in the destroy hooks of the first. An Additive
// load builds the scene beside the others. Either way all of the scene's objects wake
// (Awake and OnEnable, document order) before the engine's once-only load hook, the
// scene-loaded listeners and the operation's callbacks run; Start follows in phase 5.
// Main thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"

class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

// A pending scene load or unload, shared between SceneManager and the caller. Every
// request completes: a failed one (missing, refused or malformed scene, or anything
// thrown while building it) reads done, not succeeded, and runs its callbacks.
class SceneOperation {
 public:
  bool isDone() const { return mDone; }
  float progress() const { return mDone ? 1.0f : 0.0f; }
  bool succeeded() const { return mSucceeded; }
  const std::string& sceneName() const { return mSceneName; }
  // Runs when the operation completes, or at once when it already has.
  void OnCompleted(std::function<void(const SceneOperation&)> callback);

  explicit SceneOperation(std::string sceneName) : mSceneName(std::move(sceneName)) {}

 private:
  friend class SceneManager;
  void Complete(bool succeeded);

  std::string mSceneName;
  bool mDone = false;
  bool mSucceeded = false;
  std::vector<std::function<void(const SceneOperation&)>> mCallbacks;
};

class SceneManager {
 public:
  using LoadedListener = std::function<void(Scene&, LoadSceneMode)>;
  using UnloadedListener = std::function<void(const Scene&)>;

  static std::shared_ptr<SceneOperation> LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // The same load from a scene document given as text (a scene asset of an open
  // bundle); source names the document in error messages (default "<name>.json").
  static std::shared_ptr<SceneOperation> LoadSceneFromText(const std::string& name, std::string text,
                                                           LoadSceneMode mode = LoadSceneMode::Single,
                                                           std::string source = {});
  // Unloads the first loaded scene of the name; fails (logged) when none is loaded then.
  static std::shared_ptr<SceneOperation> UnloadScene(const std::string& name);

  static Scene* GetSceneByName(const std::string& name);  // first loaded of the name, or null
                                                          // (a scene being unloaded is not)
  static Scene& GetActiveScene();                         // receives new root objects
  static bool SetActiveScene(Scene& scene);               // false for a scene not loaded
  static std::vector<Scene*> GetLoadedScenes();           // load order, kept objects' scene excluded
  static int sceneCount();

  // Moves a root object (and its subtree) into the scene that survives every load.
  // A non-root object is refused with a warning.
  static void KeepAcrossScenes(GameObject* object);

  // Listeners run after a scene woke (loaded), or after its objects were destroyed
  // (unloaded; the scene reads as not loaded and is released right after). With an
  // owner, a listener is skipped and dropped once the owner is destroyed.
  static int AddSceneLoadedListener(LoadedListener listener, Ref<Object> owner = {});
  static int AddSceneUnloadedListener(UnloadedListener listener, Ref<Object> owner = {});
  // On every load of the scene named sceneName that has no root object named objectName,
  // creates that root and hands it to add (which adds the components it should carry):
  // objects some builds add to a scene whose data does not name them.
  static int AddRootOnLoad(std::string sceneName, std::string objectName, std::function<void(GameObject&)> add);
  static void RemoveListener(int id);

  static void SetSceneRoot(std::filesystem::path root);  // empty restores the default
  static std::filesystem::path SceneRoot();

  // Phase 4 of the frame: completes the requests due now. Called by the engine.
  static void CompletePending();
  // Forgets requests, listeners and the scene root (the engine calls it at teardown).
  static void Clear();

 private:
  static void CompleteLoad(const std::string& name, LoadSceneMode mode, SceneOperation& op);
  static void CompleteUnload(const std::string& name, SceneOperation& op);
  static void UnloadNow(Scene& scene);
  static void UnloadEveryNow(const std::vector<Scene*>& scenes);
};
