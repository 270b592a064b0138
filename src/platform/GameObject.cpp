#include "platform/GameObject.h"

#include <algorithm>
#include <array>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Scene.h"
#include "platform/VectorRecycler.h"

namespace {

// The storage of the names and of the component and child lists of objects that died,
// for objects made later, and of the destroy walk's lists. As many are kept as a battle
// has effect objects alive at its busiest, so a battle after the first one finds them
// all. Never freed: objects kept until exit may be destroyed after statics.
template <class Storage, size_t MaxCapacity>
using SpareLists = LockedVectorRecycler<typename Storage::value_type, 1024, MaxCapacity, Storage>;

using ComponentLists = SpareLists<std::vector<std::unique_ptr<Component>>, 64>;
using ChildLists = SpareLists<std::vector<std::unique_ptr<GameObject>>, 64>;
using WalkLists = SpareLists<std::vector<GameObject*>, 64>;
using Names = SpareLists<std::string, 256>;

template <class Lists>
Lists& Spares() {
  static auto* spares = new Lists();
  return *spares;
}
ComponentLists& SpareComponentLists() { return Spares<ComponentLists>(); }
ChildLists& SpareChildLists() { return Spares<ChildLists>(); }
WalkLists& SpareWalkLists() { return Spares<WalkLists>(); }
Names& SpareNames() { return Spares<Names>(); }

// A name longer than the string's inline buffer gets at least this much room, so its
// storage fits most names of the objects that reuse it later.
constexpr size_t kNameRoom = 63;

// Whether a list or name holds storage of its own, worth handing to the spares (one
// that holds none would be dropped by them anyway, after taking their lock).
bool HoldsStorage(const std::string& name) {
  static const size_t inlineCapacity = std::string().capacity();
  return name.capacity() > inlineCapacity;
}
template <class List>
bool HoldsStorage(const List& list) {
  return list.capacity() != 0;
}

// The objects of a destroy walk in walk order: the first ones on the stack, any beyond
// them in a recycled list, so that destroying a small subtree touches no shared spares.
class WalkOrder {
 public:
  WalkOrder() = default;
  WalkOrder(const WalkOrder&) = delete;
  WalkOrder& operator=(const WalkOrder&) = delete;
  ~WalkOrder() {
    if (HoldsStorage(mMore)) SpareWalkLists().Give(mMore);
  }

  void push_back(GameObject* o) {
    if (mCount < mFirst.size()) {
      mFirst[mCount++] = o;
      return;
    }
    if (!HoldsStorage(mMore)) SpareWalkLists().Take(mMore);
    mMore.push_back(o);
  }
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (size_t i = 0; i < mCount; ++i) fn(mFirst[i]);
    for (GameObject* o : mMore) fn(o);
  }

 private:
  std::array<GameObject*, 16> mFirst{};
  size_t mCount = 0;
  std::vector<GameObject*> mMore;
};

}  // namespace

GameObject::GameObject(std::string_view name) {
  MakeNameRoom(name.size());
  mName.assign(name);
}

void GameObject::MakeNameRoom(size_t length) {
  if (length <= mName.capacity()) return;
  std::string spare;
  SpareNames().Take(spare);
  if (spare.capacity() < length) spare.reserve(std::max(length, kNameRoom));
  spare.assign(mName);
  if (HoldsStorage(mName)) SpareNames().Give(mName);
  mName.swap(spare);
}

void GameObject::SetName(std::string_view name) {
  // Text longer than the storage is not part of the name: the storage may change first.
  MakeNameRoom(name.size());
  mName.assign(name);
  PathChanged();
}

void GameObject::AppendToName(std::string_view text) {
  const bool ownText = text.data() >= mName.data() && text.data() <= mName.data() + mName.size();
  if (!ownText) MakeNameRoom(mName.size() + text.size());
  mName.append(text);
  PathChanged();
}

GameObject::~GameObject() {
  // The components go first, then the children, as the members' own destruction would.
  mComponents.clear();
  if (HoldsStorage(mComponents)) SpareComponentLists().Give(mComponents);
  mChildren.clear();
  if (HoldsStorage(mChildren)) SpareChildLists().Give(mChildren);
  if (HoldsStorage(mName)) SpareNames().Give(mName);
}

GameObject* GameObject::Create(std::string_view name, GameObject* parent) {
  if (parent && parent->IsAlive()) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* raw = owned.get();
    parent->AdoptChild(std::move(owned));
    return raw;
  }
  return CreateInScene(name, Engine::Current().activeScene());
}

GameObject* GameObject::CreateInScene(std::string_view name, Scene& scene) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(name));
  GameObject* raw = owned.get();
  raw->mScene = &scene;
  scene.mRoots.push_back(std::move(owned));
  return raw;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Warning("layer {0} out of range on \"{1}\"", layer, Path());
    layer = std::clamp(layer, 0, 31);
  }
  if (layer != mLayer) ++sLayerChanges;
  mLayer = layer;
}

void GameObject::RefreshActiveChain() {
  const bool chain = mActiveSelf && (!mParent || mParent->mActiveChain);
  if (chain == mActiveChain) return;  // the subtree's chains already follow from it
  mActiveChain = chain;
  bool unstarted = false;
  for (auto& c : mComponents) {
    if (chain) {
      c->mHookGate &= static_cast<uint8_t>(~Component::kGateInactive);
      unstarted |= !c->mStarted;
    } else {
      c->mHookGate |= Component::kGateInactive;
    }
  }
  // Only a component that has not started may become able to start.
  if (unstarted) Engine::NoteStartable();
  for (auto& child : mChildren) child->RefreshActiveChain();
}

void GameObject::SetActive(bool active) {
  AssertMainThread("GameObject::SetActive");
  if (mActiveSelf == active || !IsAlive()) return;
  bool was = activeInHierarchy();
  mActiveSelf = active;
  RefreshActiveChain();
  bool now = activeInHierarchy();
  if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
  // Components of this object first, then each child that follows the change.
  for (size_t i = 0; i < mComponents.size(); ++i) {
    if (activeInHierarchy() != nowActive) return;  // a hook flipped it back
    Component* c = mComponents[i].get();
    if (!c->IsAlive()) continue;
    if (nowActive) {
      c->RunAwakeAndEnable();
    } else {
      // Routines end when their object leaves the active hierarchy.
      RoutineScheduler::StopAllOwnedBy(*c);
      c->RunDisable();
    }
  }
  for (size_t i = 0; i < mChildren.size(); ++i) {
    GameObject* child = mChildren[i].get();
    if (child->IsAlive() && child->mActiveSelf) child->PropagateActivation(nowActive);
  }
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return mChildren[static_cast<size_t>(index)].get();
}

namespace {
template <class List>
int IndexIn(const List& list, const GameObject* o) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == o) return static_cast<int>(i);
  return -1;
}
// The same, searched from the end: an object leaving its list is most often a recent one.
template <class List>
int LastIndexIn(const List& list, const GameObject* o) {
  for (size_t i = list.size(); i-- > 0;)
    if (list[i].get() == o) return static_cast<int>(i);
  return -1;
}
}  // namespace

int GameObject::GetSiblingIndex() const {
  if (mParent) return IndexIn(mParent->mChildren, this);
  return mScene ? IndexIn(mScene->mRoots, this) : 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = mParent ? mParent->mChildren : mScene->mRoots;
  int from = IndexIn(list, this);
  if (from < 0) return;
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto owned = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(owned));
}

void GameObject::SetAsLastSibling() {
  auto& list = mParent ? mParent->mChildren : mScene->mRoots;
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* o = this; o; o = o->mParent)
    if (o == &ancestor) return true;
  return false;
}

std::unique_ptr<GameObject> GameObject::Detach() {
  auto& list = mParent ? mParent->mChildren : mScene->mRoots;
  int index = LastIndexIn(list, this);
  if (index < 0) return nullptr;
  auto owned = std::move(list[static_cast<size_t>(index)]);
  list.erase(list.begin() + index);
  mParent = nullptr;
  mTransform.Unlist();
  mTransform.mParent = nullptr;
  PathChanged();
  RefreshActiveChain();
  mTransform.MarkSubtreeStale();
  return owned;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
  child->mParent = this;
  child->mTransform.mParent = &mTransform;
  child->PathChanged();
  child->RefreshActiveChain();
  child->mTransform.MarkSubtreeStale();
  child->SetSceneRecursive(mScene);
  MakeRoomForOne(mChildren, SpareChildLists());
  mChildren.push_back(std::move(child));
}

void GameObject::SetSceneRecursive(Scene* scene) {
  mScene = scene;
  for (auto& c : mChildren) c->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  AssertMainThread("GameObject::SetParent");
  if (!IsAlive() || parent == mParent) return;
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("cannot parent \"{0}\" under its own descendant \"{1}\"", Path(), parent->Path());
    return;
  }
  glm::vec3 worldPos = mTransform.position();
  glm::quat worldRot = mTransform.rotation();
  glm::vec3 worldScale = mTransform.lossyScale();
  bool was = activeInHierarchy();
  Scene* scene = mScene;

  auto owned = Detach();
  if (!owned) return;
  if (parent) {
    parent->AdoptChild(std::move(owned));
  } else {
    mScene = scene;
    scene->mRoots.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    mTransform.SetPosition(worldPos);
    mTransform.SetRotation(worldRot);
    glm::vec3 parentScale = parent ? parent->transform().lossyScale() : glm::vec3(1.0f);
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    mTransform.SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                              safeDiv(worldScale.z, parentScale.z)});
  }
  bool now = activeInHierarchy();
  if (was != now) PropagateActivation(now);
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  if (path.empty()) return const_cast<GameObject*>(this);
  size_t start = 0;
  while (current) {
    size_t slash = path.find('/', start);
    std::string_view step =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (step.empty()) return nullptr;
    const GameObject* next = nullptr;
    for (auto& c : current->mChildren) {
      if (c->IsAlive() && c->mName == step) {
        next = c.get();
        break;
      }
    }
    current = next;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(current);
}

GameObject* GameObject::FindDeep(std::string_view name) const {
  if (mName == name) return const_cast<GameObject*>(this);
  for (auto& c : mChildren)
    if (c->IsAlive())
      if (GameObject* found = c->FindDeep(name)) return found;
  return nullptr;
}

GameObject* GameObject::FindContaining(std::string_view text) const {
  if (mName.find(text) != std::string::npos) return const_cast<GameObject*>(this);
  for (auto& c : mChildren)
    if (c->IsAlive())
      if (GameObject* found = c->FindContaining(text)) return found;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindAll(std::string_view name) const {
  std::vector<GameObject*> out;
  VisitSubtree(true, [&](const GameObject& o) {
    if (o.mName == name) out.push_back(const_cast<GameObject*>(&o));
    return true;
  });
  return out;
}

void GameObject::VisitSceneRoots(bool (*visit)(GameObject& root, void* context), void* context) {
  if (!Engine::HasCurrent()) return;
  Engine& engine = Engine::Current();
  // The persistent scene is [0]: the loaded scenes come first, then it.
  const size_t count = engine.mScenes.size();
  for (size_t i = 1; i <= count; ++i) {
    const Scene& scene = *engine.mScenes[i % count];
    for (const auto& root : scene.mRoots)
      if (root->IsAlive() && !visit(*root, context)) return;
  }
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  ForEachWithTag(tag, [&](GameObject& o) {
    found = &o;
    return false;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  ForEachWithTag(tag, [&](GameObject& o) {
    out.push_back(&o);
    return true;
  });
  return out;
}

std::string GameObject::Path() const {
  std::string path;
  PathInto(path);
  return path;
}

void GameObject::PathInto(std::string& out) const {
  // Sized first, then filled from the end: at most one allocation however deep the
  // object is, none when `out` already holds enough.
  size_t length = mName.size();
  for (const GameObject* o = mParent; o; o = o->mParent) length += o->mName.size() + 1;
  out.assign(length, '/');
  size_t end = length;
  for (const GameObject* o = this; o; o = o->mParent) {
    end -= o->mName.size();
    out.replace(end, o->mName.size(), o->mName);
    if (end > 0) --end;
  }
}

std::vector<Component*> GameObject::AllComponents() const {
  std::vector<Component*> out;
  for (auto& c : mComponents)
    if (c->IsAlive()) out.push_back(c.get());
  return out;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  if (!IsAlive() || mBeingDestroyed) {
    Log::Error("component added to destroyed object \"{0}\"", mName);
    Engine::Current().Bury(std::move(component));
    return nullptr;
  }
  raw->mGameObject = this;
  if (!mActiveChain) raw->mHookGate |= Component::kGateInactive;
  MakeRoomForOne(mComponents, SpareComponentLists());
  mComponents.push_back(std::move(component));
  ++mComponentsVersion;
  Engine::Current().RegisterComponent(*raw);
  if (activeInHierarchy()) raw->RunAwakeAndEnable();
  return raw;
}

void GameObject::RunDestroyRecursive(bool wasActive) {
  // Every OnDisable in the subtree runs before any OnDestroy, parents first.
  // Each walk has a list of its own; a hook that destroys another object meanwhile
  // walks with its own lists.
  if (wasActive) {
    WalkOrder order;
    VisitSubtree(false, [&](const GameObject& o) {
      order.push_back(const_cast<GameObject*>(&o));
      return true;
    });
    order.ForEach([](GameObject* o) {
      for (size_t i = 0; i < o->mComponents.size(); ++i) o->mComponents[i]->RunDisable();
    });
  }
  WalkOrder all;
  VisitSubtree(true, [&](const GameObject& o) {
    all.push_back(const_cast<GameObject*>(&o));
    return true;
  });
  all.ForEach([](GameObject* o) {
    for (size_t i = 0; i < o->mComponents.size(); ++i) o->mComponents[i]->RunDestroyHooks();
  });
}

void GameObject::MarkDestroyedRecursive() {
  for (auto& c : mComponents) {
    RoutineScheduler::StopAllOwnedBy(*c);  // including routines its destroy hooks started
    c->MarkComponentDestroyed();
  }
  for (auto& child : mChildren) child->MarkDestroyedRecursive();
  MarkDestroyed();
}

void GameObject::DestroyNow() {
  if (mBeingDestroyed) return;
  SetBeingDestroyedRecursive();
  RunDestroyRecursive(activeInHierarchy());
  Scene* scene = mScene;
  MarkDestroyedRecursive();
  mScene = scene;
  auto owned = Detach();
  mScene = nullptr;
  if (owned) Engine::Current().Bury(std::move(owned));
}

void GameObject::SetBeingDestroyedRecursive() {
  mBeingDestroyed = true;
  for (auto& child : mChildren) child->SetBeingDestroyedRecursive();
}
