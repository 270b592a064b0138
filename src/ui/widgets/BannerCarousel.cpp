/*
 * Turns drag events on a scroll view into two states: following the finger, with mEnabledUpdate
 * set, or gliding, with a Glide routine held in mRestore. HookDrags has to run first, since
 * without a ScrollRect position() gives 0 and SetPosition does nothing.
 */
#include "ui/widgets/BannerCarousel.h"

#include "platform/EventTrigger.h"
#include "platform/GameObject.h"
#include "platform/ScrollRect.h"

void BannerCarousel::HookDrags(GameObject& view) {
  mScrollRect = Ref<ScrollRect>(view.GetComponent<ScrollRect>());
  EventTrigger* trigger = view.GetOrAddComponent<EventTrigger>();
  mEventTrigger = Ref<EventTrigger>(trigger);
  const Ref<BannerCarousel> self(this);
  mBeginDragListener = trigger->Add(EventTriggerType::BeginDrag).AddListener(self, [self](PointerEventData&) {
    if (BannerCarousel* carousel = self.Get()) carousel->OnDragStart();
  });
  mEndDragListener = trigger->Add(EventTriggerType::EndDrag).AddListener(self, [self](PointerEventData&) {
    if (BannerCarousel* carousel = self.Get()) carousel->OnDragEnd();
  });
}

void BannerCarousel::OnDestroy() {
  if (EventTrigger* trigger = mEventTrigger.Get()) {
    // The listeners sit on the view's trigger, so they are taken off by the ids kept in HookDrags,
    // provided that the trigger still exists.
    trigger->Add(EventTriggerType::BeginDrag).RemoveListener(mBeginDragListener);
    trigger->Add(EventTriggerType::EndDrag).RemoveListener(mEndDragListener);
  }
  UIModule::OnDestroy();
}

float BannerCarousel::position() const {
  const ScrollRect* scroll = mScrollRect.Get();
  return scroll ? scroll->horizontalNormalizedPosition() : 0.0f;
}

void BannerCarousel::SetPosition(float p) {
  if (ScrollRect* scroll = mScrollRect.Get()) scroll->SetHorizontalNormalizedPosition(p);
}

bool BannerCarousel::gliding() const { return mRestore.IsRunning(); }

void BannerCarousel::StopRestore() {
  if (mRestore.IsRunning()) StopRoutine(mRestore);
  mRestore = RoutineHandle();
}

void BannerCarousel::StartRestore() {
  StopRestore();
  // Checked after the stop, so an inactive carousel also loses its old glide and simply stays
  // where it is.
  if (!gameObject().activeInHierarchy()) return;
  mRestore = StartRoutine(Glide());
}

void BannerCarousel::OnDragStart() {
  mEnabledUpdate = true;
  // A glide left running would go on moving the view against the finger.
  StopRestore();
}

void BannerCarousel::OnDragEnd() {
  mEnabledUpdate = false;
  StartRestore();
}
