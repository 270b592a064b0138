#pragma once
// What the event system tells a handler about one pointer event, and the handler
// interfaces a component implements to receive them. A handler receives an event when
// its object is the nearest one, from the object under the pointer up its parents,
// with an active and enabled component implementing the interface.

#include <glm/vec2.hpp>

#include "platform/GameObject.h"
#include "platform/Ref.h"

// Which mouse button made the event; touches and taps are Left.
enum class InputButton { Left, Right, Middle };

struct PointerEventData {
  int pointerId = 0;
  InputButton button = InputButton::Left;
  glm::vec2 position{0.0f};               // screen pixels
  glm::vec2 delta{0.0f};                  // since the previous event of this pointer
  glm::vec2 pressPosition{0.0f};          // where the press began
  Ref<GameObject> pointerCurrentRaycast;  // the object under the pointer
  Ref<GameObject> pointerEnter;           // the object the pointer is over
  Ref<GameObject> pointerPress;           // the object that took the press
  Ref<GameObject> rawPointerPress;        // the object under the press
  Ref<GameObject> pointerDrag;            // the object being dragged
  bool eligibleForClick = false;
  bool dragging = false;
  // Whether a drag waits for the drag threshold; a potential-drag handler may clear it
  // at the press so that the drag begins at the first movement (ui/widgets' scroll-grid
  // entries, which measure a tap's travel from the first pixel).
  bool useDragThreshold = true;
};

// Told at the press, before any movement, by the object that would take the drag.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& data) = 0;
};
