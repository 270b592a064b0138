/*
 * Turns drags on the card layout into page turns and eases the layout toward a target position on
 * each tick. InitLayout must run first: it records the rest position that the swipe arithmetic
 * starts from and wires the drag and page turn listeners. The drag handlers only choose a target
 * and set flags; TickLayoutMotion moves the layout and, once a swiped page has slid out, asks the
 * page turner to turn. The turner's event comes back through OnPageTurn, which has the derived
 * listing rebuild its cards.
 */
#include "ui/widgets/PagedListingPanel.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/CanvasGroup.h"
#include "platform/EventTrigger.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Time.h"
#include "ui/framework/UIStatics.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModulePageTurner.h"

namespace {

// A drag whose first step points within about 45 degrees of the swipe's axis swipes.
constexpr float kSwipeDirection = 0.7f;
// The layout snaps to its target within this (squared) distance; a page slid out by a
// swipe turns within kPageChangeSqrDistance; the layout is transparent kLayoutFadeDistance
// away from its place.
constexpr float kLayoutSnapSqrDistance = 1.0f;
constexpr float kPageChangeSqrDistance = 1000.0f;
constexpr float kLayoutFadeDistance = 200.0f;

void ShowPart(const Ref<GameObject>& o, bool on) {
  if (GameObject* object = o.Get()) object->SetActive(on);
}

glm::vec2 CanvasPoint(glm::vec2 screen) { return glm::vec2(UIStatics::ScreenToUIPosition(screen)); }

}  // namespace

void PagedListingPanel::SetNavigateModeFromData(NavigateMode& mode, int value, const char* className) {
  if (value == 0 || value == 1) mode = static_cast<NavigateMode>(value);
  else Log::Warning("{0}: navigate mode {1} is unknown, kept", className, value);
}

UIModulePageTurner* PagedListingPanel::pageTurner() const { return mPageTurner.Get(); }

GameObject* PagedListingPanel::InitLayout(bool paging, const char* className, const char* cardsName) {
  GameObject& self = gameObject();
  mRoot = self.GetComponent<RectTransform>();
  GameObject* layout = nullptr;
  if (paging) {
    layout = self.Find("Layout");
    mPageTurner = self.GetComponentAt<UIModulePageTurner>("PageTurner");
  } else {
    mScroll = self.GetComponentAt<ScrollRect>("Scroll");
    layout = self.Find("Scroll/Viewport/Content");
  }
  // Returns before any listener is wired, so a panel without a layout gets neither swipes nor page
  // turn events.
  if (!layout) {
    Log::Error("{0} {1}: no layout for the {2}", className, self.name(), cardsName);
    return nullptr;
  }
  mLayout = layout->GetComponent<RectTransform>();
  mLayoutCanvasGroup = layout->GetComponent<CanvasGroup>();
  // Taken once as the rest position: swipes are offset from it, fading is measured from it and a
  // turned page returns to it, so the layout must stand in its place when this runs.
  if (RectTransform* rect = mLayout.Get()) mLayoutOrigPosition = rect->anchoredPosition();
  mGridAnimation = layout->GetComponent<UIModuleGridAnimation>();
  const Ref<Object> owner(this);
  if (turnPageWithSwipe) {
    EventTrigger* trigger = layout->GetOrAddComponent<EventTrigger>();
    trigger->Add(EventTriggerType::BeginDrag).AddListener(owner, [this](PointerEventData& d) { OnLayoutBeginDrag(d); });
    trigger->Add(EventTriggerType::Drag).AddListener(owner, [this](PointerEventData& d) { OnLayoutDrag(d); });
    trigger->Add(EventTriggerType::EndDrag).AddListener(owner, [this](PointerEventData& d) { OnLayoutEndDrag(d); });
  }
  if (UIModulePageTurner* turner = mPageTurner.Get())
    turner->OnPageTurn.AddListener(owner, [this](int page) { OnPageTurn(page); });
  return layout;
}

// The direction wins over plainFade, which counts only when the offset is 0.
void PagedListingPanel::PlayGridAnimation(int32_t pageTurnOffset, bool plainFade) {
  UIModuleGridAnimation* grid = mGridAnimation.Get();
  if (!grid || !autoPlayGridAnimation) return;
  using Style = UIModuleGridAnimation::Style;
  if (pageTurnOffset < 0) grid->PlayTransitionIn(Style::AlphaSlideFromLeft, true);
  else if (pageTurnOffset > 0) grid->PlayTransitionIn(Style::AlphaSlideFromRight, true);
  else if (plainFade) grid->PlayTransitionIn(Style::Alpha, false);
  else grid->PlayTransitionIn();
}

void PagedListingPanel::ShowRefreshed(bool empty) {
  ShowPart(mPlaceholder, empty);
  if (ScrollRect* scroll = mScroll.Get()) scroll->SetHorizontalNormalizedPosition(0.0f);
  ShowPart(mHighlightFrame, false);
}

void PagedListingPanel::OnPageTurn(int page) {
  // The cards are built before the callback runs, so the callback finds the new page in place.
  GenerateEntries(page, mPageTurner ? mPageTurner->pageTurnDirection() : 0);
  // Copied: the callback may replace the callbacks.
  if (const PageTurnFunction callback = mPageTurnCallback) callback();
}

// ---- Swipe paging

void PagedListingPanel::OnLayoutBeginDrag(const PointerEventData& data) {
  if (!turnPageWithSwipe || !mPageTurner) return;
  // A swipe is measured from where the pointer went down, not from where it passed the
  // drag threshold.
  const glm::vec2 position = CanvasPoint(data.pressPosition);
  const glm::vec2 delta = UIStatics::ScreenToUIVector(data.delta);
  // The length check avoids dividing by zero; a drag without movement counts as ambiguous. With
  // swipeVector (1, 0), a first step of (8, 6) gives 0.8 and swipes at once, while (6, 8) gives
  // 0.6 and has to prove itself in OnLayoutDrag. The absolute value admits both directions.
  const float length = glm::length(delta);
  if (length > 0.0f && std::abs(glm::dot(delta / length, swipeVector)) > kSwipeDirection) {
    BeginSwipe(position);
  } else {
    mIsAmbiguousDrag = true;
    mDraggingToTurnPageStartTime = Time::unscaledTime();
    mAmbiguousDragStartPos = position;
  }
}

void PagedListingPanel::OnLayoutDrag(const PointerEventData& data) {
  if (!turnPageWithSwipe) return;
  const glm::vec2 position = CanvasPoint(data.position);
  // Only movement along the axis counts: from the press point, (10, 40) is still ambiguous, (16,
  // 40) starts a swipe. The swipe begins at the press point, so the distance already covered
  // counts toward the turn.
  if (mIsAmbiguousDrag && std::abs(glm::dot(position - mAmbiguousDragStartPos, swipeVector)) > dragToSwipeThreshold)
    BeginSwipe(mAmbiguousDragStartPos);
  if (mDraggingToTurnPage) FollowSwipe(position);
}

void PagedListingPanel::OnLayoutEndDrag(const PointerEventData& data) {
  mIsAmbiguousDrag = false;
  // A swipe that already turned the page during the drag has cleared this flag; going on would
  // send the layout back to rest and undo the slide out.
  if (!mDraggingToTurnPage) return;
  mDraggingToTurnPage = false;
  if (!CheckTurnPage(CanvasPoint(data.position), true)) SetLayoutTarget(mLayoutOrigPosition);
}

void PagedListingPanel::BeginSwipe(glm::vec2 position) {
  const UIModulePageTurner* turner = mPageTurner.Get();
  if (turner && turner->totalPage() > 1) StartSwipe(position);
}

void PagedListingPanel::StartSwipe(glm::vec2 position) {
  mDraggingToTurnPage = true;
  mIsAmbiguousDrag = false;
  mDraggingToTurnPageStartTime = Time::unscaledTime();
  mDraggingToTurnPageStartPos = position;
}

void PagedListingPanel::FollowSwipe(glm::vec2 position) {
  // CheckTurnPage has already set the slide-out target when it returns true, and following the
  // finger would overwrite it.
  if (CheckTurnPage(position, false)) return;
  // Movement across the axis is dropped: a finger 30 along and 50 across shifts the layout by 30
  // along only. swipeVector has to be of unit length here and in CheckTurnPage, or distances and
  // thresholds would be scaled.
  SetLayoutTarget(mLayoutOrigPosition + glm::dot(position - mDraggingToTurnPageStartPos, swipeVector) * swipeVector);
}

bool PagedListingPanel::CheckTurnPage(glm::vec2 position, bool withSpeed) {
  const float travel = glm::dot(position - mDraggingToTurnPageStartPos, swipeVector);
  const float elapsed = Time::unscaledTime() - mDraggingToTurnPageStartTime;
  // The average speed since the swipe began, with the sign of the travel; it stays 0 when no time
  // has passed. For example, 120 units in 0.1 seconds is 1200, enough to turn although 120 is
  // short of the distance threshold.
  const float speed = withSpeed && elapsed > 0.0f ? travel / elapsed : 0.0f;
  int32_t offset = 0;
  // Travel along swipeVector brings the previous page (-1), travel against it the next (+1).
  if (travel > swipeTurnPageThreshold || speed > swipeTurnPageSpeedThreshold) offset = -1;
  else if (travel < -swipeTurnPageThreshold || speed < -swipeTurnPageSpeedThreshold) offset = +1;
  if (offset == 0) return false;
  // The layout slides a page width's worth out toward the finger (along the swipe for
  // the previous page, against it for the next), then the page turns.
  mPageTurnOffset = offset;
  // Ends the swipe, so later drag events of the same gesture no longer move the layout.
  mDraggingToTurnPage = false;
  mPageTurnedByDragging = true;
  SetLayoutTarget(mLayoutOrigPosition - static_cast<float>(offset) * swipeTurnPageThreshold * swipeVector);
  return true;
}

void PagedListingPanel::SetLayoutTarget(glm::vec2 target) {
  mLayoutTargetPosition = target;
  mLayoutMoving = true;
}

void PagedListingPanel::Tick(float deltaTime) { TickLayoutMotion(deltaTime); }

void PagedListingPanel::TickLayoutMotion(float deltaTime) {
  RectTransform* layout = mLayout.Get();
  if (!mLayoutMoving || !layout) return;
  const glm::vec2 current = layout->anchoredPosition();
  // Covers a share of the remaining way: at a spring of 10, a frame of 0.02 seconds covers a
  // fifth. The clamp makes a frame longer than 0.1 seconds land on the target instead of
  // overshooting it.
  glm::vec2 next =
      current + (mLayoutTargetPosition - current) * std::clamp(layoutMovementSpring * deltaTime, 0.0f, 1.0f);
  const glm::vec2 gap = mLayoutTargetPosition - next;
  const float sqrGap = glm::dot(gap, gap);
  // Easing by shares only approaches the target, so the last bit is jumped to let the motion end.
  if (sqrGap < kLayoutSnapSqrDistance) {
    next = mLayoutTargetPosition;
    mLayoutMoving = false;
  }
  layout->SetAnchoredPosition(next);
  const float along = std::abs(glm::dot(next - mLayoutOrigPosition, swipeVector));
  if (CanvasGroup* group = mLayoutCanvasGroup.Get())
    group->SetAlpha(std::clamp(1.0f - along / kLayoutFadeDistance, 0.0f, 1.0f));
  // The squared limit of 1000 is a gap of about 32 units. With a target 250 out, the layout is
  // then at least 218 from rest, beyond the 200 where it is fully transparent, so the jump back
  // and the change of cards are not seen. A snap also meets this limit, so it cannot strand a
  // pending turn.
  if (mPageTurnedByDragging && sqrGap < kPageChangeSqrDistance) {
    mPageTurnedByDragging = false;
    mLayoutMoving = false;
    // The layout is back at rest and opaque before the turner is called, so what the turn sets
    // off, such as the grid animation, starts from the proper place.
    layout->SetAnchoredPosition(mLayoutOrigPosition);
    if (CanvasGroup* group = mLayoutCanvasGroup.Get()) group->SetAlpha(1.0f);
    if (UIModulePageTurner* turner = mPageTurner.Get()) {
      if (mPageTurnOffset < 0) turner->ForcePrevPage();
      else turner->ForceNextPage();
    }
  }
}
