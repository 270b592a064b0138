/*
 * Feeds nine pointer interfaces into a single list of typed callbacks. Each handler override hands
 * its own event type and the event data to Run, which invokes the matching entries and passes over
 * the rest. Since the component implements all these interfaces, EventSystem::FindHandler stops at
 * its object while it is active and enabled, even when no entry exists for that event, so a
 * parent's handler is not reached.
 */
#pragma once
// Receives every pointer event on its object and runs the callbacks registered for
// that event type, in the order they were added.

#include <vector>

#include "platform/PointerEventData.h"
#include "platform/UIEvent.h"

enum class EventTriggerType {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Drop = 6,
  BeginDrag = 13,
  EndDrag = 14,
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
 public:
  struct Entry {
    EventTriggerType eventID;
    UIEvent<PointerEventData&> callback;
  };

  // The entry for the type, added at the end when missing.
  UIEvent<PointerEventData&>& Add(EventTriggerType type);
  // The list itself, so a caller can also put in several entries of one type, which Add alone
  // never creates.
  std::vector<Entry>& triggers() { return mEntries; }

  void OnPointerEnter(PointerEventData& d) override { Run(EventTriggerType::PointerEnter, d); }
  void OnPointerExit(PointerEventData& d) override { Run(EventTriggerType::PointerExit, d); }
  void OnPointerDown(PointerEventData& d) override { Run(EventTriggerType::PointerDown, d); }
  void OnPointerUp(PointerEventData& d) override { Run(EventTriggerType::PointerUp, d); }
  void OnPointerClick(PointerEventData& d) override { Run(EventTriggerType::PointerClick, d); }
  void OnBeginDrag(PointerEventData& d) override { Run(EventTriggerType::BeginDrag, d); }
  void OnDrag(PointerEventData& d) override { Run(EventTriggerType::Drag, d); }
  void OnEndDrag(PointerEventData& d) override { Run(EventTriggerType::EndDrag, d); }
  void OnDrop(PointerEventData& d) override { Run(EventTriggerType::Drop, d); }

 private:
  void Run(EventTriggerType type, PointerEventData& data);

  // Adding an entry may move the others, so a reference returned by Add holds only until the list
  // next grows.
  std::vector<Entry> mEntries;
};
