// The hero list's pointer gestures: taps and long presses on entries, page swipes over
// the layout with its follow motion, entry drags with their drag copies, and drops onto
// the panel's "DropBox" or onto entries opened as drop targets. Distances are in the
// local units of the rect they are measured in, times in unscaled seconds.

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/EventTrigger.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "ui/framework/BounceRotationZ.h"
#include "ui/framework/BounceScale.h"
#include "ui/framework/BounceUIAlpha.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// A zero vector comes back as zero rather than being divided by its length, so a drag event
// without movement gives a dot product of 0 in the direction tests below. Example: (3, 4) has
// length 5 and becomes (0.6, 0.8).
glm::vec2 Normalized(glm::vec2 v) {
  const float length = glm::length(v);
  return length > 0.0f ? v / length : glm::vec2(0.0f);
}

// Ignores z; the cone axis is stored with z at 0, so nothing is lost.
float Dot(glm::vec2 v, const glm::vec3& direction) { return v.x * direction.x + v.y * direction.y; }

// The canvas point of a screen position, through the rect's root canvas.
glm::vec2 ScreenToCanvas(const RectTransform& rect, glm::vec2 screen) {
  // Without a root canvas the screen position passes through unchanged.
  const Canvas* canvas = rect.rootCanvas();
  return canvas ? canvas->ScreenToCanvas(screen) : screen;
}

}  // namespace

// ---- Drag copy ------------------------------------------------------------------------

UIModulePawnListing::DragEntry::DragEntry() = default;
UIModulePawnListing::DragEntry::~DragEntry() = default;

// Has to run before PlaceDragCopy, which does nothing until mCachedTransform is set. Without a
// sprite holder the filler is created but shows no hero.
void UIModulePawnListing::DragEntry::Fill(const PawnPtr& pawn, UIRuntimeSpriteHolder* sprites) {
  mCachedTransform = Ref<RectTransform>(gameObject().GetComponent<RectTransform>());
  mFiller = std::make_unique<UIInfoFiller::Pawn>(&gameObject(), true, false, false);
  if (sprites) mFiller->Refresh(pawn, *sprites);
}

// OnEntryEndDrag drops its reference to the copy before calling this, so the same entry can start
// a new drag while the old copy is still fading.
void UIModulePawnListing::DragEntry::FadeOut() {
  // The copy takes no hits while it fades, and goes when the spring rests.
  BounceUIAlpha::Begin(gameObject(), 0.0f, 0.0f)->DestroyWhenFinished();
}

// ---- Wiring ---------------------------------------------------------------------------

void UIModulePawnListing::WireEntry(PawnEntry& entry) {
  GameObject* target = entry.eventTarget();
  if (!target) return;
  // The listeners capture the entry by raw pointer. Entries live in unique_ptrs, so their address
  // survives changes to mEntries, but UnwireEntry has to run before an entry is destroyed.
  PawnEntry* raw = &entry;
  const Ref<Object> owner(this);
  const bool page = viewMode == PawnSelectViewMode::Page;
  // Scroll-view entries take pointers only as buttons inside a scroll view.
  if (!page && (!entry.mTapButton || !mChildScrollRect)) return;
  // The trigger may already exist on the object, so the id of each listener added here is recorded
  // and UnwireEntry removes just those.
  EventTrigger* trigger = target->GetOrAddComponent<EventTrigger>();
  entry.mTrigger = Ref<EventTrigger>(trigger);
  const auto on = [&](EventTriggerType type, std::function<void(PointerEventData&)> fn) {
    entry.mListeners.emplace_back(static_cast<int>(type), trigger->Add(type).AddListener(owner, std::move(fn)));
  };
  on(EventTriggerType::PointerDown, [this, raw](PointerEventData& d) { OnEntryPointerDown(*raw, d); });
  on(EventTriggerType::PointerUp, [this, raw](PointerEventData& d) { OnEntryPointerUp(*raw, d); });
  if (page) {
    on(EventTriggerType::BeginDrag, [this, raw](PointerEventData& d) { OnEntryBeginDrag(*raw, d); });
    on(EventTriggerType::Drag, [this, raw](PointerEventData& d) { OnEntryDrag(*raw, d); });
    on(EventTriggerType::EndDrag, [this, raw](PointerEventData& d) { OnEntryEndDrag(*raw, d); });
    if (entry.mDropTarget) {
      // The index is read when the drop happens, not when the entry is wired, so an entry that has
      // since taken another place reports its current one.
      on(EventTriggerType::Drop, [this, raw](PointerEventData& d) { OnDropIntoIndividualDropBox(d, raw->mIndex); });
      // The hover highlight is switched on only while the entry is open as a drop target; hovering
      // over a closed entry changes nothing.
      on(EventTriggerType::PointerEnter, [raw](PointerEventData&) {
        if (raw->mDropboxActive && raw->mAnimator) raw->mAnimator->SetBool("DragOver", true);
      });
      on(EventTriggerType::PointerExit, [raw](PointerEventData&) {
        if (raw->mDropboxActive && raw->mAnimator) raw->mAnimator->SetBool("DragOver", false);
      });
    }
  } else {
    // Dragging over entries scrolls the list; scroll-view entries are never dragged out.
    on(EventTriggerType::PointerExit, [this, raw](PointerEventData& d) { OnEntryPointerExit(*raw, d); });
    // The entry's trigger receives these drags, so begin, drag and end are all handed on to the
    // scroll rect. It is looked up again on each event because the reference may have become null.
    on(EventTriggerType::BeginDrag, [this](PointerEventData& d) { OnScrollEntryBeginDrag(d); });
    on(EventTriggerType::Drag, [this](PointerEventData& d) {
      if (ScrollRect* scroll = mChildScrollRect.Get()) scroll->OnDrag(d);
    });
    on(EventTriggerType::EndDrag, [this](PointerEventData& d) {
      if (ScrollRect* scroll = mChildScrollRect.Get()) scroll->OnEndDrag(d);
    });
  }
}

// Reaches each event through the same Add(type) call that WireEntry used. Afterwards the list is
// empty and the trigger null, so a second call does nothing.
void UIModulePawnListing::UnwireEntry(PawnEntry& entry) {
  if (EventTrigger* trigger = entry.mTrigger.Get())
    for (auto [type, id] : entry.mListeners) trigger->Add(static_cast<EventTriggerType>(type)).RemoveListener(id);
  entry.mListeners.clear();
  entry.mTrigger = nullptr;
}

// To be called once per panel: these listener ids are not kept, and a second call would report
// each drop twice. The swipe listeners are added only if turnPageWithSwipe is already set and a
// layout exists at this point.
void UIModulePawnListing::WirePanel() {
  const Ref<Object> owner(this);
  if (GameObject* box = mDropBox.Get())
    box->GetOrAddComponent<EventTrigger>()->Add(EventTriggerType::Drop).AddListener(owner, [this](PointerEventData& d) {
      OnDropIntoDropBox(d);
    });
  if (turnPageWithSwipe && mLayout) {
    auto* trigger = mLayout->gameObject().GetOrAddComponent<EventTrigger>();
    mLayoutTrigger = Ref<EventTrigger>(trigger);
    trigger->Add(EventTriggerType::BeginDrag).AddListener(owner, [this](PointerEventData& d) { OnLayoutBeginDrag(d); });
    trigger->Add(EventTriggerType::Drag).AddListener(owner, [this](PointerEventData& d) { OnLayoutDrag(d); });
    trigger->Add(EventTriggerType::EndDrag).AddListener(owner, [this](PointerEventData& d) { OnLayoutEndDrag(d); });
  }
}

// Moves the canvas point so that the pivot is the origin, then divides by the rect's scale.
// Example: canvas point (300, 200), pivot (100, 100) and scale 2 give (100, 50). A scale of 0 is
// replaced by 1 to avoid dividing by zero.
glm::vec2 UIModulePawnListing::ScreenToLocal(const RectTransform& rect, glm::vec2 screen) {
  const RectTransform::Placement place = rect.CanvasPlacement();
  const glm::vec2 scale(place.scale.x != 0.0f ? place.scale.x : 1.0f, place.scale.y != 0.0f ? place.scale.y : 1.0f);
  return (ScreenToCanvas(rect, screen) - place.pivot) / scale;
}

// ---- Drag-out cone --------------------------------------------------------------------

void UIModulePawnListing::ComputeDragDirections() {
  // A cone depends on the entry's position and on mLayoutWorldCorners, so it has to be recomputed
  // after either of them changes.
  for (auto& entry : mEntries) ComputeDragDirections(*entry);
}

void UIModulePawnListing::ComputeDragDirections(PawnEntry& entry) {
  if (!entry.mRoot) return;
  // The directions from the entry to the layout's corners that lie toward the drag-out
  // side; with two of them the cone spans them, widened by 10 degrees. Measured from
  // the entry's centre: a pivot on the layout's edge would see that edge's corners
  // square to the side and never get a cone.
  const glm::vec2 from = entry.mRoot->CanvasRect().center();
  const glm::vec2 side = entryDragVector;
  glm::vec2 kept[2];
  int count = 0;
  for (const glm::vec2& corner : mLayoutWorldCorners) {
    const glm::vec2 direction = Normalized(corner - from);
    // Directions square to the side or pointing away from it are dropped, and at most the first
    // two matches in corner order are kept.
    if (glm::dot(direction, side) > 0.0f && count < 2) kept[count++] = direction;
  }
  // Without two corners the entry keeps its previous cone. For a new entry that is a zero axis
  // with threshold 0, whose test 0 > 0 fails, so it can be dragged out only with
  // entryDragAtAnyDirection.
  if (count != 2) return;
  entry.mDragCenterDirection = glm::vec3(Normalized(kept[0] + kept[1]), 0.0f);
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN,
  // hence the clamp. Example: side (0, 1) with corners at 45 degrees to the left and right gives
  // axis (0, 1), a half angle of 45 degrees and a threshold of cos 55, about 0.57.
  const float half = 0.5f * std::acos(std::clamp(glm::dot(kept[0], kept[1]), -1.0f, 1.0f));
  entry.mDragThreshold = std::cos(half + glm::radians(10.0f));
}

// ---- Taps and long presses ------------------------------------------------------------

void UIModulePawnListing::OnEntryPointerDown(PawnEntry& entry, PointerEventData& data) {
  entry.mPointerDown = true;
  entry.mPointerDownPosition = data.position;
  entry.mPointerDownTime = Time::unscaledTime();
  // The press timer restarts here. TickLongPress later reports the hero of whatever mSelectedEntry
  // is by then, not of the entry pressed.
  if (viewMode == PawnSelectViewMode::Scroll) {
    mLongPress = true;
    mLongPressTime = 0.0f;
    OnLongPressSelectEntry(&entry);
  }
}

void UIModulePawnListing::OnEntryPointerUp(PawnEntry& entry, PointerEventData& data) {
  // Read before the flags are cleared: a press already reported as long must not count as a tap on
  // release too.
  const bool reported = mLongPressStart;
  mLongPress = mLongPressStart = false;
  mLongPressTime = 0.0f;
  if (!entry.mPointerDown || reported) {
    entry.mPointerDown = false;
    return;
  }
  entry.mPointerDown = false;
  const glm::vec2 moved = data.position - entry.mPointerDownPosition;
  // Compares squared distances in screen pixels, so the limit is 10 pixels: a move of (6, 7) gives
  // 85 and passes, (8, 8) gives 128 and fails.
  const bool close = glm::dot(moved, moved) < tapSqrDistance;
  const bool quick = Time::unscaledTime() - entry.mPointerDownTime < tapTime;
  // A button made non-interactable by the screen takes no taps.
  const bool enabled = !entry.mTapButton || entry.mTapButton->interactable();
  // A scroll-view press released between tapTime and longPressTime, 0.5 to 1 second, is neither a
  // tap nor a long press.
  if (close && quick && enabled) OnTapEntry(&entry);
}

// Only the long press is cancelled. mPointerDown stays set, so a release that is still quick and
// close to the press point counts as a tap.
void UIModulePawnListing::OnEntryPointerExit(PawnEntry&, PointerEventData&) { mLongPress = mLongPressStart = false; }

// Once the list scrolls, the press can no longer become a long one; otherwise holding still in
// mid-scroll would report a hero.
void UIModulePawnListing::OnScrollEntryBeginDrag(PointerEventData& data) {
  mLongPress = mLongPressStart = false;
  if (ScrollRect* scroll = mChildScrollRect.Get()) scroll->OnBeginDrag(data);
}

// Adds up frame time while a press is held and reports once per press, since mLongPressStart
// blocks further calls. Without a callback that flag stays false, and the release is judged as an
// ordinary tap.
void UIModulePawnListing::TickLongPress(float deltaTime) {
  if (!mLongPress) return;
  mLongPressTime += deltaTime;
  if (mLongPressTime < longPressTime || mLongPressStart || !mLongPressCallback) return;
  mLongPressStart = true;
  // Copied: the callback may replace the callbacks.
  LongPressEntryFunction callback = mLongPressCallback;
  // With nothing selected the callback receives a null hero, so it has to accept one.
  callback(mSelectedEntry ? mSelectedEntry->mPawn : nullptr);
}

// ---- Entry drags ----------------------------------------------------------------------

void UIModulePawnListing::OnEntryBeginDrag(PawnEntry& entry, PointerEventData& data) {
  // An empty card, or an entry whose copy is still being dragged, sets no gesture flag here, so
  // its drag begins neither a drag-out nor a page swipe.
  if (entry.mDragEntry || !entry.mPawn) return;
  const glm::vec2 d = Normalized(data.delta);
  // Dragging out is tried first, then the page swipe. If the first movement fits neither, the drag
  // is marked ambiguous and OnEntryDrag decides by distance. The swipe test accepts about 45
  // degrees to either side of swipeVector when that has unit length.
  if (allowEntryDragging && (entryDragAtAnyDirection || Dot(d, entry.mDragCenterDirection) > entry.mDragThreshold)) {
    StartDragEntry(entry, data);
  } else if (turnPageWithSwipe && std::abs(glm::dot(d, swipeVector)) > dragStartDirection) {
    entry.mIsTurnPageDrag = true;
    if (mRoot) StartSwipe(ScreenToLocal(*mRoot, data.position));
  } else {
    entry.mIsAmbiguousDrag = true;
    entry.mDragDelta = data.delta;
    if (entry.mRoot) entry.mAmbiguousDragStartPos = ScreenToLocal(*entry.mRoot, data.position);
  }
}

void UIModulePawnListing::OnEntryDrag(PawnEntry& entry, PointerEventData& data) {
  if (entry.mIsAmbiguousDrag && entry.mRoot) {
    // This offset is not normalized, so the dot products below are distances along the axis rather
    // than angles. With axis (0, 1), an offset of (30, 16) passes the threshold of 15 and drags
    // the hero out, although it leans sideways.
    const glm::vec2 t = ScreenToLocal(*entry.mRoot, data.position) - entry.mAmbiguousDragStartPos;
    if (allowEntryDragging && (entryDragAtAnyDirection || Dot(t, entry.mDragCenterDirection) > dragEntryThreshold)) {
      entry.mIsAmbiguousDrag = false;
      StartDragEntry(entry, data);
    } else if (turnPageWithSwipe && std::abs(glm::dot(t, swipeVector)) > dragToSwipeThreshold) {
      entry.mIsAmbiguousDrag = false;
      entry.mIsTurnPageDrag = true;
      if (mRoot) StartSwipe(ScreenToLocal(*mRoot, data.position));
    }
  }
  // Also runs in the event that has just created the copy, and in each later one, to keep it under
  // the pointer.
  if (DragEntry* copy = entry.mDragEntry.Get()) PlaceDragCopy(*copy, data);
  if (entry.mIsTurnPageDrag) {
    if (mDraggingToTurnPage && mRoot) SwipeDrag(ScreenToLocal(*mRoot, data.position));
    // mDraggingToTurnPage is shared with swipes that start on the layout. Once it is false the
    // swipe is over, and the rest of this drag does nothing.
    if (!mDraggingToTurnPage) entry.mIsTurnPageDrag = false;
  }
}

void UIModulePawnListing::OnEntryEndDrag(PawnEntry& entry, PointerEventData& data) {
  if (entry.mIsTurnPageDrag) EndSwipe(&data);
  entry.mIsTurnPageDrag = false;
  entry.mIsAmbiguousDrag = false;
  if (DragEntry* copy = entry.mDragEntry.Get()) {
    // Cleared before DecDrag, so the end callback already finds this entry without a drag.
    entry.mDragEntry = nullptr;
    copy->FadeOut();
    DecDrag();
  }
}

void UIModulePawnListing::StartDragEntry(PawnEntry& entry, PointerEventData& data) {
  GameObject* dragTemplate = mDragTemplate.Get();
  // Without a drag template or a hero no copy is made and the drag count stays as it is.
  if (!dragTemplate || !entry.mPawn) return;
  GameObject* clone = Instantiate(*dragTemplate, dragTemplate->parent());
  clone->SetActive(true);
  // The copy lies under the pointer: it must not take the drop itself.
  clone->GetOrAddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  auto* copy = clone->AddComponent<DragEntry>();
  copy->Fill(entry.mPawn, runtimeSprites.Get());
  entry.mDragEntry = Ref<DragEntry>(copy);
  PlaceDragCopy(*copy, data);
  // The copy springs from nothing to full size and from a 20 degree tilt to upright. Its own zero
  // scale does not disturb placement, because PlaceDragCopy divides by the parent's scale.
  clone->transform().SetLocalScale(glm::vec3(0.0f));
  BounceScale::Begin(*clone, glm::vec3(1.0f), glm::vec3(20.0f))->SetStrength(1000.0f);
  clone->GetComponent<BounceScale>()->SetTightness(40.0f);
  clone->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 20.0f));
  BounceRotationZ* spin = BounceRotationZ::Begin(*clone, 0.0f, 1080.0f);
  spin->SetStrength(1000.0f);
  spin->SetTightness(35.0f);
  if (mDragCopyCallback) {
    const DragCopyFunction callback = mDragCopyCallback;
    callback(*clone);
  }
  // Comes last, so the begin callback finds the copy filled and in place. OnEntryEndDrag balances
  // this count only when the entry still holds its copy.
  IncDrag();
}

// Shifts the copy by the gap between its pivot and the pointer, converted to the parent's units.
// Example: pointer x 500, pivot x 400 and parent scale 2 move it by 50. Each call measures the gap
// afresh, so errors do not add up; under a parent scaled to zero the copy stays where it is.
void UIModulePawnListing::PlaceDragCopy(DragEntry& copy, const PointerEventData& data) const {
  RectTransform* rect = copy.mCachedTransform.Get();
  if (!rect) return;
  const glm::vec2 pointer = ScreenToCanvas(*rect, data.position);
  const RectTransform::Placement place = rect->CanvasPlacement();
  const RectTransform* parent = rect->parentRect();
  glm::vec2 parentScale = parent ? parent->CanvasPlacement().scale : glm::vec2(1.0f);
  if (parentScale.x == 0.0f || parentScale.y == 0.0f) return;
  rect->SetAnchoredPosition(rect->anchoredPosition() + (pointer - place.pivot) / parentScale);
}

// Only the step from 0 to 1 runs the begin callback, so two overlapping drags give one begin and
// one end. The callback runs before the increment and still sees dragCount() as 0.
void UIModulePawnListing::IncDrag() {
  // Callbacks are copied before they run: they may replace the callbacks.
  if (mDragCount == 0 && mBeginDragCallback) {
    const DragTriggerFunction callback = mBeginDragCallback;
    callback();
  }
  ++mDragCount;
}

void UIModulePawnListing::DecDrag() {
  // A surplus call is ignored, so the count cannot go negative and the end callback is not
  // repeated.
  if (mDragCount <= 0) return;
  if (--mDragCount == 0 && mEndDragCallback) {
    const DragTriggerFunction callback = mEndDragCallback;
    callback();
  }
}

// ---- Drop targets ---------------------------------------------------------------------

void UIModulePawnListing::ProvideDragTemplate(GameObject* object) { mDragTemplate = Ref<GameObject>(object); }

void UIModulePawnListing::ActivateDropbox() {
  if (mDropBox) mDropBox->SetActive(true);
}

void UIModulePawnListing::DeactivateDropbox() {
  if (mDropBox) mDropBox->SetActive(false);
}

// Reaches only the entries in mEntries at the time of the call.
void UIModulePawnListing::ActivateIndividualDropbox() {
  for (auto& entry : mEntries) entry->SetActiveDropbox(true);
}

void UIModulePawnListing::DeactivateIndividualDropbox() {
  for (auto& entry : mEntries) entry->SetActiveDropbox(false);
}

// Gives the hero the entry shows now, which is null for an empty card as well as when no entry
// matches.
UIModulePawnListing::PawnPtr UIModulePawnListing::ConvertPointerDataToPawn(const PointerEventData& data) const {
  const GameObject* dragged = data.pointerDrag.Get();
  if (!dragged) return nullptr;
  for (const auto& entry : mEntries)
    if (entry->object() == dragged || entry->mCollider.Get() == dragged) return entry->mPawn;
  return nullptr;
}

// The callback is copied before the call because it may replace mDropCallback while running;
// without one the drop is ignored.
void UIModulePawnListing::OnDropIntoDropBox(PointerEventData& data) {
  if (mDropCallback) {
    const DropFunction callback = mDropCallback;
    callback(data);
  }
}

void UIModulePawnListing::OnDropIntoIndividualDropBox(PointerEventData& data, int32_t index) {
  if (mIndividualDropCallback) {
    const IndividualDropFunction callback = mIndividualDropCallback;
    callback(data, index);
  }
}

GameObject* UIModulePawnListing::dropBox() const { return mDropBox.Get(); }

// ---- Page swipes ----------------------------------------------------------------------

bool UIModulePawnListing::CanSwipe() const {
  return viewMode == PawnSelectViewMode::Page && mPageTurner && mPageTurner->totalPage() > 1 && mLayout;
}

void UIModulePawnListing::OnLayoutBeginDrag(const PointerEventData& data) {
  if (!mRoot) return;
  const glm::vec2 p = ScreenToLocal(*mRoot, data.position);
  // The same direction test as for entries, for drags that start on the layout itself. A drag that
  // fails it waits in OnLayoutDrag until it has gone far enough along swipeVector, in either
  // direction.
  if (std::abs(glm::dot(Normalized(data.delta), swipeVector)) > dragStartDirection) {
    StartSwipe(p);
  } else {
    mIsAmbiguousDrag = true;
    mAmbiguousDragStartPos = p;
    mDraggingToTurnPageStartTime = Time::unscaledTime();
  }
}

void UIModulePawnListing::OnLayoutDrag(const PointerEventData& data) {
  if (!mRoot) return;
  const glm::vec2 p = ScreenToLocal(*mRoot, data.position);
  if (mIsAmbiguousDrag && std::abs(glm::dot(p - mAmbiguousDragStartPos, swipeVector)) > dragToSwipeThreshold)
    StartSwipe(p);
  if (mDraggingToTurnPage) SwipeDrag(p);
}

void UIModulePawnListing::OnLayoutEndDrag(const PointerEventData& data) {
  mIsAmbiguousDrag = false;
  EndSwipe(&data);
}

void UIModulePawnListing::SwipeDrag(glm::vec2 localPosition) {
  if (CanSwipe()) FollowSwipe(localPosition);
}

// Does nothing without an active swipe, so it can be called at any drag end. With null data no
// page turn is checked, and the layout simply heads back to its original position, as it also does
// when CheckTurnPage declines.
void UIModulePawnListing::EndSwipe(const PointerEventData* data) {
  if (!mDraggingToTurnPage) return;
  const bool turned = data && mRoot && CanSwipe() && CheckTurnPage(ScreenToLocal(*mRoot, data->position), true);
  mDraggingToTurnPage = false;
  if (!turned && CanSwipe()) SetLayoutTarget(mLayoutOrigPosition);
}
