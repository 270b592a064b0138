#pragma once
// Small operations on the scene tree that every screen and scene object uses: finding
// nodes by path, exact name or part of a name, collecting components over a subtree,
// setting layers and light-probe use over a subtree, enabling a button together with its
// look and its explanatory tooltip, and running or deactivating something after a delay
// in scaled game time.
//
// Every lookup includes inactive objects and visits children in their order, depth
// first with the node itself first. A null node finds nothing and changes nothing.

#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/TooltipsType.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Routine.h"

class Button;

class ExtensionFunctions {
 public:
  using EmptyFunctionSig = std::function<void()>;

  // The object at a slash path below the node, each step a direct child ("" is the
  // node), or null; the typed form returns that object's component of type T.
  static GameObject* FindInChildren(const GameObject* node, std::string_view path);
  template <class T>
  static T* FindInChildren(const GameObject* node, std::string_view path) {
    return ComponentOf<T>(FindInChildren(node, path));
  }

  // The first node of exactly that name, or null; typed: its component of type T.
  static GameObject* FindInHierarchy(const GameObject* node, std::string_view name);
  template <class T>
  static T* FindInHierarchy(const GameObject* node, std::string_view name) {
    return ComponentOf<T>(FindInHierarchy(node, name));
  }

  // The first node whose name contains the text (case-sensitive), or null.
  static GameObject* RoughFindInHierarchy(const GameObject* node, std::string_view text);
  template <class T>
  static T* RoughFindInHierarchy(const GameObject* node, std::string_view text) {
    return ComponentOf<T>(RoughFindInHierarchy(node, text));
  }

  // Appends every node of exactly that name; typed: the component of type T of each
  // such node that has one.
  static void FindAllInHierarchy(const GameObject* node, std::string_view name, std::vector<GameObject*>& list);
  template <class T>
  static void FindAllInHierarchy(const GameObject* node, std::string_view name, std::vector<T*>& list) {
    if (!node) return;
    for (GameObject* found : node->FindAll(name))
      if (T* t = ComponentOf<T>(found)) list.push_back(t);
  }

  // Appends the component of type T of the node, then of every descendant that has one.
  template <class T>
  static void Collect(const GameObject* node, std::vector<T*>& list) {
    if (!node || !node->IsAlive()) return;
    if (T* t = ComponentOf<T>(node)) list.push_back(t);
    for (int i = 0; i < node->childCount(); ++i) Collect(node->GetChild(i), list);
  }

  // The index-th direct child (counted from 1) of that name, counting only children
  // active in the hierarchy when requireActive is set. With fewer matches (or an index
  // below 1) the last matching child; null when none matches.
  static GameObject* GetChildNode(const GameObject* node, std::string_view name, int index, bool requireActive);

  // True when other is the node itself or one of its ancestors.
  static bool IsOffspringOf(const GameObject* node, const GameObject* other);

  // The object's component of type T, added when it has none; null for a null object or
  // one being destroyed.
  template <class T>
  [[nodiscard]] static T* AddMissingComponent(GameObject* object) {
    static_assert(std::is_base_of_v<Component, T>, "T must be a component");
    return object ? object->GetOrAddComponent<T>() : nullptr;
  }

  // Sets the layer of the object and of every descendant.
  static void SetLayer(GameObject* object, int layer);
  // Sets the light-probe usage of every renderer on the object and its descendants.
  static void SetUseLightProbes(GameObject* object, LightProbeUsage usage);

  // Starts on the host a routine that waits delaySeconds of scaled time, then calls the
  // callback once. The routine ends with the host (destroyed or deactivated), and the
  // callback is then never called.
  static RoutineHandle DelayedExecution(Component* host, EmptyFunctionSig callback, float delaySeconds);
  // A routine, for the caller to start on a host, that waits durationSeconds of scaled
  // time and then deactivates the object, unless it was destroyed meanwhile.
  static Routine SetInactiveProcess(GameObject* object, float durationSeconds);
  // Deactivates the object after delaySeconds of scaled time on the process-wide
  // timers, whatever became of whoever asked; nothing happens if the object is gone.
  static void SetInactive(GameObject* object, float delaySeconds);

  // Sets the button's interactable flag, then mirrors it to the presentation on the
  // button's object (its ButtonPresentation) when there is one. Null does nothing.
  static void SetInteractable(Button* button, bool interactable);

  // Tooltips, while a tooltips screen is open (see TooltipsType.h): the graphic's trigger
  // set to the kind, for the caller to fill; null, and nothing changed, when no screen
  // is open or the graphic is null.
  static TooltipsTrigger* RegisterTooltips(Graphic* graphic, TooltipsType type);
  // Removes the graphic's trigger; nothing when no screen is open.
  static void UnRegisterTooltips(Graphic* graphic, TooltipsType type);
  // SetInteractable; then a non-interactable button's image gets a tooltip of the kind
  // (its trigger returned), an interactable one loses it (null returned).
  static TooltipsTrigger* SetInteractableWithTooltips(Button* button, bool interactable, TooltipsType type);

  // The open tooltips screen, or null; installed by the screen's library.
  using TooltipsLookup = ITooltipsRegistry* (*)();
  static void SetTooltipsLookup(TooltipsLookup lookup) { mTooltipsLookup = lookup; }

 private:
  static inline TooltipsLookup mTooltipsLookup = nullptr;

  template <class T>
  static T* ComponentOf(const GameObject* object) {
    static_assert(std::is_base_of_v<Component, T>, "T must be a component");
    return object ? object->GetComponent<T>() : nullptr;
  }
};
