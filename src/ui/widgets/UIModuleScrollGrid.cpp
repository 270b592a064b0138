/*
 * Sorts a press into tap, long press or drag from three sources: Tick times it, OnPointerUp ends
 * it and the drag handlers record movement. mPrevPos is where the press began and mCurPos the
 * latest drag position, and both deciding steps compare them through Travel. The end of a drag
 * reaches the scroll view even after a long press, to close the begin it was given.
 */
#include "ui/widgets/UIModuleScrollGrid.h"

#include <utility>

#include <glm/geometric.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/ScrollRect.h"
#include "platform/Time.h"

void UIModuleScrollGrid::Register() {
  auto r = ComponentRegistry::Register<UIModuleScrollGrid>("UIModuleScrollGrid");
  UIModule::AddProperties(r)
      .Property("mScrollRect", &UIModuleScrollGrid::mScrollRect)
      .Property("mBorderDis", &UIModuleScrollGrid::mBorderDis)
      .Property("mTotalTime", &UIModuleScrollGrid::mTotalTime);
}

void UIModuleScrollGrid::AddCallback(GirdEvent clicked, GirdEvent pressed) {
  mClicked = std::move(clicked);
  mPressed = std::move(pressed);
}

float UIModuleScrollGrid::Travel() const { return glm::distance(mPrevPos, mCurPos); }

void UIModuleScrollGrid::OnPointerDown(PointerEventData& data) {
  mPrevPos = mCurPos = glm::vec3(data.position, 0.0f);
  mLongPress = false;
  mIsDown = true;
  mCurTime = 0.0f;
}

void UIModuleScrollGrid::Tick(float) {
  if (!mIsDown) return;
  mCurTime += Time::deltaTime();
  if (mCurTime < mTotalTime) return;
  // The timer restarts before the travel check, so a pointer that is too far away at 0.8 s is
  // measured again at about 1.6 s.
  mCurTime = 0.0f;
  if (Travel() > mBorderDis) return;
  // Both flags change before the callback runs: mIsDown stops a second long press, mLongPress
  // stops the release from counting as a tap.
  mIsDown = false;
  mLongPress = true;
  // Copied: a callback may replace the callbacks.
  if (GirdEvent pressed = mPressed) {
    pressed();
  } else if (GirdEvent clicked = mClicked) {
    clicked();
  }
}

void UIModuleScrollGrid::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void UIModuleScrollGrid::OnBeginDrag(PointerEventData& data) {
  if (ScrollRect* scroll = mScrollRect.Get()) scroll->OnBeginDrag(data);
}

void UIModuleScrollGrid::OnDrag(PointerEventData& data) {
  mCurPos = glm::vec3(data.position, 0.0f);
  if (mLongPress) return;
  if (ScrollRect* scroll = mScrollRect.Get()) scroll->OnDrag(data);
}

void UIModuleScrollGrid::OnEndDrag(PointerEventData& data) {
  if (ScrollRect* scroll = mScrollRect.Get()) scroll->OnEndDrag(data);
  mLongPress = false;
}

void UIModuleScrollGrid::OnPointerUp(PointerEventData&) {
  // Must be worked out before the reset below, which makes the travel 0.
  const bool tap = !mLongPress && Travel() < mBorderDis;
  mPrevPos = mCurPos = glm::vec3(0.0f);
  mLongPress = false;
  mIsDown = false;
  if (tap)
    if (GirdEvent clicked = mClicked) clicked();
}
