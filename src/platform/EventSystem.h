#pragma once
// Routes injected pointer events to the widgets, once per engine step (the UI phase,
// after new components start and before updates), in the order they were injected.
//
// Hits: every graphic that is a raycast target, active and enabled, whose rectangle
// holds the point, whose nearest canvas is enabled and has an enabled
// GraphicRaycaster, and whose canvas groups block raycasts. The topmost is on top:
// overlay canvases above others, then the higher effective sorting order, then the one
// drawn later (depth-first order over the loaded scenes, the persistent scene last).
// Colliders met through a PhysicsRaycaster's camera rank below the overlay canvases and
// above camera and world canvases, nearest first.
//
// A press goes to the nearest pointer-down handler (else click handler) from the hit
// object up; the release goes to that same object, and a click follows when the
// release is over the object that would take a click there and no drag began. A drag
// begins when the pointer moves 10 pixels or more from the press (any distance when the
// drag object's potential-drag handler cleared useDragThreshold at the press) and a
// drag handler was found at the press; it cancels the click; the drop goes to the nearest drop
// handler under the release. Enter and exit go to every object, between the old and
// new hovered objects and their common ancestor, that handles them.
//
// Selection: a press selects the nearest select handler from the hit object up (or
// nothing), deselecting the one selected before. After the pointer events, the
// selected object, when active, receives the text typed this step.

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Contain.h"
#include "platform/GameObject.h"
#include "platform/PointerEventData.h"

// A control that can hold the selection (an input field).
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnDeselect() = 0;
  // The text typed this step (Input::inputString), possibly empty.
  virtual void OnUpdateSelected(std::string_view typed) = 0;
};

class EventSystem {
 public:
  enum class PointerAction { Down, Move, Up };

  // Queues a pointer event; the next Process delivers it. The mouse's right and middle
  // buttons (pointer 0) press, release and click on their own: their events carry the
  // button, they never drag nor change what the pointer hovers, and they are no touch
  // of Input's polled pointers. A left-button move also moves the held other buttons.
  static void InjectPointer(PointerAction action, glm::vec2 screenPoint, int pointerId = 0,
                            InputButton button = InputButton::Left);
  // Delivers the queued input: starts Input's key snapshot for the step, then routes
  // the pointer events. The engine calls it once per step; a test may call it directly
  // (each call is one key step).
  static void Process();
  // Drops the queued input and every pointer's state (engine teardown and tests).
  static void Reset();

  // Every hit under a screen point, topmost first.
  static std::vector<GameObject*> RaycastAll(glm::vec2 screenPoint);
  static GameObject* RaycastTop(glm::vec2 screenPoint);
  // Every live root object: the loaded scenes in load order, then the persistent scene.
  static std::vector<GameObject*> AllRoots();
  // Whether the pointer is over a widget now (a lifted touch is over nothing), or its
  // press in this step landed on one (a tap pressed and lifted within the step).
  static bool IsPointerOverUI(int pointerId = 0);
  // Whether a pointer (mouse button or touch) went down in this step's events, on a
  // widget or not. ui/framework's tooltips close on it.
  static bool anyPointerDown() { return mPointerDown; }

  // The selected object, or null; setting another one deselects the previous one.
  static GameObject* currentSelectedGameObject() { return mSelected.Get(); }
  static void SetSelectedGameObject(GameObject* object);

  static float dragThreshold() { return mDragThreshold; }
  static void SetDragThreshold(float pixels) { mDragThreshold = pixels; }

  // Sends one event to the components of exactly this object that handle it, without
  // looking at parents. Returns whether any handled it.
  template <class Handler, class Fn>
  static bool Execute(GameObject& object, Fn&& fn) {
    bool any = false;
    for (Component* c : object.AllComponents()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<Handler*>(c)) {
        RunContained("pointer event handler", [&] { fn(*h); });
        any = true;
      }
    }
    return any;
  }
  // The nearest object, from this one up its parents, with an active and enabled
  // handler of the interface; null when none.
  template <class Handler>
  static GameObject* FindHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
      for (Component* c : o->AllComponents())
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c)) return o;
    return nullptr;
  }

 private:
  static inline float mDragThreshold = 10.0f;
  static inline bool mPointerDown = false;
  static inline Ref<GameObject> mSelected;
};
