/*
 * Queues scene loads and unloads and carries them out later, in request order, from
 * CompletePending. A load goes from text to parsed nodes, then to built objects, resolved
 * references, activation, listeners and last the operation's callbacks; a Single load unloads the
 * old scenes between parsing and building. The queue, the listeners and the scene root live in one
 * static state that Clear empties.
 */
#include "platform/SceneManager.h"

#include "platform/Contain.h"

#include <deque>
#include <exception>
#include <optional>

#include "platform/AppFolders.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/TemplateBuilder.h"
#include "platform/Time.h"

namespace {

// One queued load or unload. When load is false, mode and text are not read; when text is set, no
// file is looked up.
struct Request {
  bool load = true;
  std::string name;
  LoadSceneMode mode = LoadSceneMode::Single;
  std::shared_ptr<SceneOperation> op;
  int64_t frame = 0;                // frame count when requested; due in a later frame
  std::optional<std::string> text;  // the document itself, for a scene from a bundle
  std::string source;               // names that document in messages
};

// Each entry has just one of loaded and unloaded filled by the Add methods, and the notifying code
// tests which. hasOwner tells a listener registered without an owner from one whose owner has
// died, since owner reads as null in both cases.
struct Listener {
  int id = 0;
  bool hasOwner = false;
  Ref<Object> owner;
  SceneManager::LoadedListener loaded;
  SceneManager::UnloadedListener unloaded;
};

struct SceneState {
  std::filesystem::path root;  // empty: <application data>/Scenes
  std::deque<Request> pending;
  std::vector<Listener> listeners;  // registration order
  int nextListenerId = 1;
};

SceneState& SceneData() {
  static SceneState state;
  return state;
}

// Calls every live listener of one kind; listeners whose owner died are dropped.
template <class Call>
void NotifyListeners(Call&& call) {
  // Because of the copy, a listener added during this pass is first called in the next one, and
  // one removed during it is still called.
  auto snapshot = SceneData().listeners;  // listeners may add or remove listeners
  std::vector<int> dead;
  for (auto& l : snapshot) {
    if (l.hasOwner && !l.owner) {
      dead.push_back(l.id);
      continue;
    }
    call(l);
  }
  // Removal goes by id after the loop, as the real list may have changed since the copy was taken.
  for (int id : dead) SceneManager::RemoveListener(id);
}

// A parsed scene document: its root nodes in order.
std::optional<std::vector<TemplateNode>> ParseScene(const std::string& source, const std::string& text) {
  TemplateParser parser(source);
  std::optional<nlohmann::ordered_json> json = parser.ParseJson(text);
  // Only unparsable text or a document that is not an object fails the load. Smaller mistakes are
  // reported and skipped: roots holding one object and the number 5 gives one node, and an empty
  // object gives a scene without roots.
  if (!json) return std::nullopt;
  if (!json->is_object()) {
    parser.Error("", std::string("a scene is a JSON object, got ") + json->type_name());
    return std::nullopt;
  }
  std::vector<TemplateNode> roots;
  for (auto& [key, value] : json->items()) {
    std::string at = TemplateParser::Child("", key);
    if (key != "roots") {
      parser.Error(at, "unknown key \"" + key + "\"");
      continue;
    }
    if (!value.is_array()) {
      parser.Error(at, std::string("expects an array, got ") + value.type_name());
      continue;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_object()) {
        parser.Error(TemplateParser::Child(at, i), std::string("expects an object, got ") + value[i].type_name());
        continue;
      }
      roots.push_back(parser.ParseNode(value[i], TemplateParser::Child(at, i)));
    }
  }
  return roots;
}

// Parses a scene document and builds it; a Single load first unloads every loaded
// scene through unloadNow. Shared by scenes read from files and scenes given as text.
bool BuildScene(const std::string& name, const std::string& source, const std::string& text, LoadSceneMode mode,
                const std::function<void(const std::vector<Scene*>&)>& unloadNow) {
  // Parse before unloading anything: a broken scene leaves the loaded ones in place.
  std::optional<std::vector<TemplateNode>> roots = ParseScene(source, text);
  if (!roots) return false;
  Engine& engine = Engine::Current();
  if (mode == LoadSceneMode::Single) {
    // Destroy hooks may create objects, even a fresh "Untitled" scene: repeat a few passes.
    for (int pass = 0; pass < 4; ++pass) {
      std::vector<Scene*> loaded = engine.scenes();
      if (loaded.empty()) break;
      unloadNow(loaded);
    }
  }
  // Created only after the unload passes, which take every scene the engine lists and would take
  // this one too.
  Scene& scene = engine.CreateScene(name);
  // Made active before the objects are built and woken, so root objects their hooks create without
  // naming a scene land in the new one.
  if (mode == LoadSceneMode::Single) engine.SetActiveScene(scene);

  TemplateBuilder builder;
  int document = builder.BeginSceneDocument(source);
  // Held as Ref because waking one root can destroy a later one; the wake loop then skips it.
  std::vector<std::pair<Ref<GameObject>, bool>> tops;
  for (auto& node : *roots) {
    bool active = true;
    GameObject* root = builder.BuildTop(node, document, nullptr, &scene, active);
    if (!root) continue;
    builder.AddSceneRoot(document, root);
    tops.emplace_back(root, active);
  }
  // Runs once all roots exist, so a node can refer to something in a later root, and before
  // activation, so Awake and OnEnable find the references set.
  builder.ResolveReferences();
  // Wake: every root in document order, each subtree depth-first, parents first.
  for (auto& [root, active] : tops)
    if (root) root->SetActive(active);
  engine.NotifySceneWoke();
  NotifyListeners([&](Listener& l) {
    // Each listener is contained separately, so one that throws neither stops the others nor fails
    // the load.
    if (l.loaded) RunContained("scene-loaded listener", [&] { l.loaded(scene, mode); });
  });
  return true;
}

}  // namespace

void SceneOperation::OnCompleted(std::function<void(const SceneOperation&)> callback) {
  if (!callback) return;
  if (mDone) {
    RunContained("scene operation callback", [&] { callback(*this); });
    return;
  }
  mCallbacks.push_back(std::move(callback));
}

// The flags are set first, so callbacks read the final result and a callback registered from
// inside another runs at once. The list is moved to a local for the same reason: nothing can
// change it while it is walked.
void SceneOperation::Complete(bool succeeded) {
  mDone = true;
  mSucceeded = succeeded;
  auto callbacks = std::move(mCallbacks);
  mCallbacks.clear();
  for (auto& cb : callbacks) RunContained("scene operation callback", [&] { cb(*this); });
}

std::shared_ptr<SceneOperation> SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  AssertMainThread("SceneManager::LoadScene");
  auto op = std::make_shared<SceneOperation>(name);
  // The name is not checked here; a refused or missing scene shows up as a failed operation when
  // the request completes. The queue shares ownership of the operation, so the caller may drop its
  // pointer.
  SceneData().pending.push_back({true, name, mode, op, Time::frameCount()});
  return op;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneFromText(const std::string& name, std::string text,
                                                                LoadSceneMode mode, std::string source) {
  AssertMainThread("SceneManager::LoadSceneFromText");
  auto op = std::make_shared<SceneOperation>(name);
  if (source.empty()) source = name + ".json";
  SceneData().pending.push_back({true, name, mode, op, Time::frameCount(), std::move(text), std::move(source)});
  return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadScene(const std::string& name) {
  AssertMainThread("SceneManager::UnloadScene");
  auto op = std::make_shared<SceneOperation>(name);
  // The mode only fills its place in the record; unloading does not read it.
  SceneData().pending.push_back({false, name, LoadSceneMode::Single, op, Time::frameCount()});
  return op;
}

void SceneManager::CompletePending() {
  auto& pending = SceneData().pending;
  int64_t now = Time::frameCount();
  // Requests are queued in frame order, so the due ones are a prefix; those made while
  // completing (frame == now) wait for the next frame.
  while (!pending.empty() && pending.front().frame < now) {
    // Taken off the queue before it runs, because hooks, listeners and callbacks may queue further
    // requests. One made in frame 10 fails the test 10 < 10 and is completed in frame 11.
    Request r = std::move(pending.front());
    pending.pop_front();
    // Whatever goes wrong, the operation completes (as failed) so nobody waits forever.
    const bool ran = RunContained(
        [&] {
          if (r.load && r.text)
            r.op->Complete(BuildScene(r.name, r.source, *r.text, r.mode, &SceneManager::UnloadEveryNow));
          else if (r.load) CompleteLoad(r.name, r.mode, *r.op);
          else CompleteUnload(r.name, *r.op);
        },
        [&] { return std::string(r.load ? "loading" : "unloading") + " scene \"" + r.name + "\""; });
    // An operation that already completed keeps its result; completing it again would overwrite
    // it.
    if (!ran && !r.op->isDone()) r.op->Complete(false);
  }
}

void SceneManager::CompleteLoad(const std::string& name, LoadSceneMode mode, SceneOperation& op) {
  // Used for messages only: it reads "Scenes/" even when SetSceneRoot chose another folder.
  std::string source = "Scenes/" + name + ".json";
  // The name becomes part of a file path below, so it must pass the path check first. Each failure
  // in this method returns before any loaded scene is touched.
  if (!Resources::IsValidPath(name)) {
    Log::Error("LoadScene: refused scene name \"{0}\"", name);
    op.Complete(false);
    return;
  }
  std::filesystem::path file = SceneRoot() / (name + ".json");
  std::error_code ec;
  std::string text;
  // With the error code, a file system error counts as a missing file instead of throwing.
  if (!std::filesystem::is_regular_file(file, ec) || !Files::ReadText(file.string(), text)) {
    Log::Error("LoadScene: scene \"{0}\" not found ({1})", name, file.string());
    op.Complete(false);
    return;
  }
  op.Complete(BuildScene(name, source, text, mode, &SceneManager::UnloadEveryNow));
}

void SceneManager::CompleteUnload(const std::string& name, SceneOperation& op) {
  // Looked up on completion, not on request, so a load of a scene followed by its unload in the
  // same frame works: the load has finished by now.
  Scene* scene = Engine::Current().FindScene(name);
  if (!scene) {
    Log::Error("UnloadScene: scene \"{0}\" is not loaded", name);
    op.Complete(false);
    return;
  }
  UnloadNow(*scene);
  op.Complete(true);
}

void SceneManager::UnloadEveryNow(const std::vector<Scene*>& scenes) {
  // All of them read as not loaded before the first goes: a destroy hook of one that
  // asks to unload another (a screen its own scene) finds nothing left to unload.
  for (Scene* scene : scenes) scene->mLoaded = false;
  for (Scene* scene : scenes) UnloadNow(*scene);
}

void SceneManager::UnloadNow(Scene& scene) {
  // Set here as well because CompleteUnload comes straight to this method, without UnloadEveryNow.
  scene.mLoaded = false;
  for (GameObject* root : scene.GetRootGameObjects()) Object::DestroyImmediate(root);
  // Listeners run between the destruction of the objects and the release of the scene, so their
  // reference is valid only during the call.
  NotifyListeners([&](Listener& l) {
    if (l.unloaded) RunContained("scene-unloaded listener", [&] { l.unloaded(scene); });
  });
  Engine::Current().DestroyScene(scene);
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
  // Returns null when there is no engine, while the other queries here need a current one.
  return Engine::HasCurrent() ? Engine::Current().FindScene(name) : nullptr;
}

Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

bool SceneManager::SetActiveScene(Scene& scene) {
  for (Scene* s : Engine::Current().scenes()) {
    // Compares addresses, not names, since an Additive load can put two scenes of the same name
    // side by side.
    if (s == &scene) {
      Engine::Current().SetActiveScene(scene);
      return true;
    }
  }
  Log::Error("SetActiveScene: scene \"{0}\" is not loaded", scene.name());
  return false;
}

std::vector<Scene*> SceneManager::GetLoadedScenes() { return Engine::Current().scenes(); }

int SceneManager::sceneCount() { return static_cast<int>(Engine::Current().scenes().size()); }

// A null or destroyed object is ignored silently, and one already in the persistent scene stays as
// it is.
void SceneManager::KeepAcrossScenes(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  if (object->parent()) {
    Log::Warning("KeepAcrossScenes: \"{0}\" is not a root object", object->Path());
    return;
  }
  Engine& engine = Engine::Current();
  Scene& persistent = engine.persistentScene();
  if (object->scene() == &persistent) return;
  // The object ends as the last root of the persistent scene, placement and
  // activation unchanged.
  engine.MoveToScene(*object, persistent);
}

int SceneManager::AddSceneLoadedListener(LoadedListener listener, Ref<Object> owner) {
  auto& state = SceneData();
  // Loaded and unloaded listeners draw from the same counter, so RemoveListener needs only the id.
  // Ids start at 1, so 0 is never handed out.
  int id = state.nextListenerId++;
  state.listeners.push_back({id, owner.Slot() != 0, owner, std::move(listener), nullptr});
  return id;
}

int SceneManager::AddRootOnLoad(std::string sceneName, std::string objectName, std::function<void(GameObject&)> add) {
  // Registered without an owner, so it stays until RemoveListener or Clear. It runs after the
  // scene's own objects woke, and looks at the names of live roots only, not of their children.
  return AddSceneLoadedListener([sceneName = std::move(sceneName), objectName = std::move(objectName),
                                 add = std::move(add)](Scene& scene, LoadSceneMode) {
    if (scene.name() != sceneName) return;
    for (GameObject* root : scene.GetRootGameObjects())
      if (root && root->name() == objectName) return;
    add(*GameObject::CreateInScene(objectName, scene));
  });
}

int SceneManager::AddSceneUnloadedListener(UnloadedListener listener, Ref<Object> owner) {
  auto& state = SceneData();
  int id = state.nextListenerId++;
  state.listeners.push_back({id, owner.Slot() != 0, owner, nullptr, std::move(listener)});
  return id;
}

void SceneManager::RemoveListener(int id) {
  std::erase_if(SceneData().listeners, [id](const Listener& l) { return l.id == id; });
}

void SceneManager::SetSceneRoot(std::filesystem::path root) { SceneData().root = std::move(root); }

std::filesystem::path SceneManager::SceneRoot() {
  const auto& root = SceneData().root;
  // The default is worked out on each call and not stored, so an empty root keeps following
  // AppFolders.
  return root.empty() ? std::filesystem::path(AppFolders::DataPath()) / "Scenes" : root;
}

// Dropped requests are not completed: their operations stay not done and their callbacks do not
// run. Ids start again at 1, so an id kept from before may now belong to a different listener.
void SceneManager::Clear() {
  auto& state = SceneData();
  state.pending.clear();
  state.listeners.clear();
  state.nextListenerId = 1;
  state.root.clear();
}
