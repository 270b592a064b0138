#pragma once
// UIModuleScrollGrid: an entry inside a scroll view that tells a tap from a long press
// and hands drags on to the scroll view. A press held mTotalTime (scaled time) within
// mBorderDis pixels of where it began is a long press (mPressed, or mClicked without
// one), once; a release before that, having travelled less than mBorderDis, is a tap
// (mClicked). Drags begin at the first movement (no drag threshold), so travel counts
// from the first pixel; once a press is a long press its drags no longer scroll.

#include <functional>

#include <glm/vec3.hpp>

#include "platform/PointerEventData.h"
#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class ScrollRect;

class UIModuleScrollGrid : public UIModule,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IInitializePotentialDragHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
 public:
  using GirdEvent = std::function<void()>;

  Ref<ScrollRect> mScrollRect;  // from the template
  float mBorderDis = 2.0f;
  float mTotalTime = 0.8f;

  // Replaces both callbacks; either may be empty.
  void AddCallback(GirdEvent clicked, GirdEvent pressed);

  bool isDown() const { return mIsDown; }
  bool longPress() const { return mLongPress; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

  static void Register();

 protected:
  void Tick(float deltaTime) override;

 private:
  float Travel() const;

  bool mIsDown = false;
  float mCurTime = 0.0f;
  glm::vec3 mPrevPos{0.0f};
  glm::vec3 mCurPos{0.0f};
  bool mLongPress = false;
  GirdEvent mClicked;
  GirdEvent mPressed;
};
