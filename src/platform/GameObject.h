#pragma once
// A node of the scene tree: name, active flag, layer, tag, ordered children, a
// Transform and components. Objects are owned by their parent, or by their scene when
// they are roots; create them through GameObject::Create and destroy them through
// Object::Destroy or Object::DestroyImmediate.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/BlockRecycler.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Transform.h"

class Scene;

class GameObject final : public Object {
 public:
  ~GameObject() override;
  // Objects come and go with every shot's effect: their memory is reused.
  static void* operator new(std::size_t size) { return SharedBlockRecycler().Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { SharedBlockRecycler().Give(block, size); }

  // A new active object, child of parent or a root of the active scene. An active
  // object wakes its components as they are added. The name is copied into storage
  // kept from objects that died, so a long name costs no allocation once warm.
  static GameObject* Create(std::string_view name, GameObject* parent = nullptr);
  // A new root in the given scene.
  static GameObject* CreateInScene(std::string_view name, Scene& scene);

  const std::string& name() const { return mName; }
  // Both write over the name's own storage, or storage kept from objects that died
  // when that is too small; the text may be part of the name itself.
  void SetName(std::string_view name);
  void AppendToName(std::string_view text);
  const std::string& tag() const { return mTag; }
  void SetTag(std::string tag) { mTag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return mTag == tag; }
  int layer() const { return mLayer; }
  void SetLayer(int layer);  // 0..31; out of range is clamped and logged
  // Bumped whenever any object's layer changes: while it stays, every layer read stays.
  static uint64_t layerChanges() { return sLayerChanges; }

  bool activeSelf() const { return mActiveSelf; }
  bool activeInHierarchy() const { return mActiveChain && IsAlive(); }
  void SetActive(bool active);

  Scene* scene() const { return mScene; }
  Transform& transform() { return mTransform; }
  const Transform& transform() const { return mTransform; }

  // Hierarchy.
  GameObject* parent() const { return mParent; }
  int childCount() const { return static_cast<int>(mChildren.size()); }
  GameObject* GetChild(int index) const;  // null when out of range
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const GameObject& ancestor) const;  // self counts
  // Reparents (null: root of this object's scene). worldPositionStays keeps the world
  // placement; otherwise the local values are kept.
  void SetParent(GameObject* parent, bool worldPositionStays = true);

  // Lookups include inactive objects.
  // Child by slash path, each step a direct child; "" is self; a missing step is null.
  GameObject* Find(std::string_view path) const;
  // Depth-first by exact name, self first.
  GameObject* FindDeep(std::string_view name) const;
  // First descendant (self first) whose name contains the text, case-sensitive.
  GameObject* FindContaining(std::string_view text) const;
  // Every object of that name in the subtree, self included, depth-first.
  std::vector<GameObject*> FindAll(std::string_view name) const;
  // Slash path from the root, for diagnostics.
  std::string Path() const;
  // The same path written over `out`, reusing its storage.
  void PathInto(std::string& out) const;
  // Moves on with every rename and every parent link made or cut anywhere. A path taken
  // at pathVersion() v is still this object's path while PathUnchangedSince(v): neither
  // it nor an ancestor was renamed or moved since.
  static uint64_t pathVersion() { return sPathVersion; }
  bool PathUnchangedSince(uint64_t version) const {
    for (const GameObject* o = this; o; o = o->mParent)
      if (o->mPathChanged > version) return false;
    return true;
  }

  // Scene-wide lookups by tag over every loaded scene (load order) and then the objects
  // kept across scenes, depth-first; only active objects count. Null/empty when none.
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // The same objects, in the same order, handed to fn(GameObject&) without a list until
  // fn returns false. fn must not create, destroy or move objects.
  template <class Fn>
  static void ForEachWithTag(std::string_view tag, Fn&& fn) {
    ForEachSceneRoot([&](GameObject& root) {
      return root.VisitSubtree(false, [&](const GameObject& o) {
        return o.mTag != tag || o.mBeingDestroyed || fn(const_cast<GameObject&>(o));
      });
    });
  }
  // fn(GameObject&) on each live root of every loaded scene in load order, then on those
  // of the objects kept across scenes, until fn returns false; nothing without an
  // engine. fn must not add, remove or move roots.
  template <class Fn>
  static void ForEachSceneRoot(Fn&& fn) {
    VisitSceneRoots(
        [](GameObject& root, void* context) { return (*static_cast<std::remove_reference_t<Fn>*>(context))(root); },
        &fn);
  }

  // Components. Adding to an object that is destroyed or being destroyed is refused
  // (logged): the result is null and the new component is freed at the next safe point.
  template <class T, class... Args>
  [[nodiscard]] T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->template NoteDefaultHooks<T>();
    return static_cast<T*>(Attach(std::move(component)));
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : mComponents)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
  }
  // The T on the object at the slash path below this one (Find), or null.
  template <class T>
  T* GetComponentAt(std::string_view path) const {
    const GameObject* o = Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : mComponents)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
    return out;
  }
  template <class T, class... Args>
  [[nodiscard]] T* GetOrAddComponent(Args&&... args) {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>(std::forward<Args>(args)...);
  }
  // Depth-first over the subtree, self and parents before children.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const GameObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitSubtree(includeInactive, [&](const GameObject& o) {
      for (T* t : o.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // fn(T&) on each of them, in the same order, without a list; fn must not add or
  // remove components or objects of the subtree.
  template <class T, class Fn>
  void ForEachComponentInChildren(bool includeInactive, Fn&& fn) const {
    VisitSubtree(includeInactive, [&](const GameObject& o) {
      for (auto& c : o.mComponents)
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) fn(*t);
      return true;
    });
  }
  // Self, then each ancestor.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->mParent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // Every live component in attach order.
  std::vector<Component*> AllComponents() const;
  // Calls fn(Component*) for each of them, without a copy of the list; fn must not add
  // or remove components of this object.
  template <class Fn>
  void ForEachComponent(Fn&& fn) const {
    for (auto& c : mComponents)
      if (c->IsAlive()) fn(c.get());
  }
  // Moves on whenever a component is attached to this object or removed from it.
  uint32_t componentsVersion() const { return mComponentsVersion; }
  // Takes ownership of a component made elsewhere (the template builder uses this).
  // Null when refused, as for AddComponent.
  [[nodiscard]] Component* Attach(std::unique_ptr<Component> component);

 protected:
  void DestroyNow() override;

 private:
  friend class Collider;  // finds its body among the components of the chain
  friend class Component;
  friend class Engine;
  friend class Scene;
  friend class Transform;  // walks mChildren when a change marks the subtree stale

  explicit GameObject(std::string_view name);

  static void VisitSceneRoots(bool (*visit)(GameObject& root, void* context), void* context);
  // Makes the name's storage hold `length` characters, keeping its text.
  void MakeNameRoom(size_t length);

  template <class Fn>
  bool VisitSubtree(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchy()) return true;
    if (!fn(*this)) return false;
    for (auto& c : mChildren)
      if (c->IsAlive() && !c->VisitSubtree(includeInactive, fn)) return false;
    return true;
  }

  // Removes this object from its parent or scene and returns ownership of it.
  std::unique_ptr<GameObject> Detach();
  void AdoptChild(std::unique_ptr<GameObject> child);
  void SetSceneRecursive(Scene* scene);
  // Activation change of this subtree: wake, enable, disable and stop routines.
  void PropagateActivation(bool nowActive);
  void RunDestroyRecursive(bool wasActive);
  void MarkDestroyedRecursive();
  void SetBeingDestroyedRecursive();
  // Brings mActiveChain up to date after this object's active flag or parent link
  // changed, and that of the descendants whose chain changes with it.
  void RefreshActiveChain();

  static inline uint64_t sPathVersion = 1;
  static inline uint64_t sLayerChanges = 0;
  void PathChanged() { mPathChanged = ++sPathVersion; }

  // First, beside the liveness flag: the frame loop reads them for every component.
  bool mActiveSelf = true;
  // Self and every ancestor active; kept up to date by every change of an active flag
  // or a parent link, before any hook runs.
  bool mActiveChain = true;
  bool mBeingDestroyed = false;
  int mLayer = 0;
  std::string mName;
  std::string mTag = "Untagged";
  Scene* mScene = nullptr;
  GameObject* mParent = nullptr;
  uint64_t mPathChanged = 0;  // pathVersion() of this object's last rename or move
  Transform mTransform{*this};
  std::vector<std::unique_ptr<GameObject>> mChildren;
  std::vector<std::unique_ptr<Component>> mComponents;
  uint32_t mComponentsVersion = 0;
};
