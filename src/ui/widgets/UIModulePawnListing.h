#pragma once
// UIModulePawnListing: the hero list panel of every roster-like screen. It shows heroes
// either in pages of entriesPerPage with a page turner, or in a vertically scrolled
// window of blocks of rows x columns that grows to three blocks and then recycles its
// entries by sliding the window. The owning screen supplies a filter, a sort comparer
// and callbacks; every entry is a clone of the layout's "Template" child, filled by a
// hero filler. Selection highlights one entry through its animator bool "IsHighlighted".
// Routed pointer events on the entries make taps, long presses (scroll view), page
// swipes and entry drags; a dragged hero is a drag copy that follows the pointer and is
// delivered to the panel's "DropBox" or to entries opened as drop targets.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Ref.h"
#include "ui/widgets/PagedListingPanel.h"

class Animator;
class Button;
class EventTrigger;
struct PointerEventData;
class GameObject;
class Graphic;
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
class UIModuleGridAnimation;
class UIRuntimeSpriteHolder;
class UIStateBubble;
namespace UIInfoFiller {
class Pawn;
}
namespace Wrapper {
class Pawn;
}

enum class PawnSelectMode : int32_t { LocalPawn = 0, AidPawn = 1 };
enum class PawnSelectViewMode : int32_t { Page = 0, Scroll = 1 };

class UIModulePawnListing : public PagedListingPanel {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  using FilterFunction = std::function<bool(const PawnPtr&)>;
  using SortComparer = std::function<int(const PawnPtr&, const PawnPtr&)>;
  using TapEntryFunction = std::function<void(const PawnPtr&)>;
  using LongPressEntryFunction = std::function<void(const PawnPtr&)>;
  using PostRefreshFunction = std::function<void()>;
  using CustomForeachFunction = std::function<void(const PawnPtr&, RectTransform*)>;
  using DropFunction = std::function<void(PointerEventData&)>;
  using IndividualDropFunction = std::function<void(PointerEventData&, int32_t)>;
  using DragTriggerFunction = std::function<void()>;
  using DragCopyFunction = std::function<void(GameObject& copy)>;

  class DragEntry;

  // One entry: a clone of the template under the layout, showing one place of the list.
  class PawnEntry {
   public:
    PawnEntry(UIModulePawnListing& owner, GameObject& object, int32_t index, bool dropTarget);
    ~PawnEntry();
    PawnEntry(const PawnEntry&) = delete;
    PawnEntry& operator=(const PawnEntry&) = delete;

    // Shows the hero (null: an empty card).
    void SetPawn(PawnPtr pawn);
    void SetHighlighted(bool highlighted);
    // Opens or closes the entry as a drop target (animator bools "OpenForDrop", "DragOver").
    void SetActiveDropbox(bool active);
    GameObject* object() const;
    // The object that takes the entry's pointer events: "Collider", else the root.
    GameObject* eventTarget() const;

    UIModulePawnListing* mOwner;
    Ref<RectTransform> mRoot;
    Ref<Graphic> mFrameGraphic;
    Ref<Animator> mAnimator;
    Ref<Graphic> mTeamStatus;  // "Equipped"
    Ref<GameObject> mNicknameBG;
    Ref<GameObject> mCollider;  // page view only
    std::unique_ptr<UIInfoFiller::Pawn> mFiller;
    PawnPtr mPawn;
    int32_t mIndex = 0;
    int mHighlightedParameterID = 0;
    Ref<UIStateBubble> mBubble;
    Ref<Button> mTapButton;  // a non-interactable button takes no taps

    // Pointer and drag state.
    bool mPointerDown = false;
    glm::vec2 mPointerDownPosition{0.0f};  // screen pixels
    float mPointerDownTime = 0.0f;         // unscaled seconds
    glm::vec3 mDragCenterDirection{0.0f};  // the drag-out cone: its axis and cosine
    float mDragThreshold = 0.0f;
    bool mIsAmbiguousDrag = false;
    bool mIsTurnPageDrag = false;
    glm::vec2 mDragDelta{0.0f};
    glm::vec2 mAmbiguousDragStartPos{0.0f};  // the entry's local space
    Ref<DragEntry> mDragEntry;
    bool mDropboxActive = false;
    bool mDropTarget = false;
    Ref<EventTrigger> mTrigger;  // the trigger on eventTarget() and the listeners added to it
    std::vector<std::pair<int, int>> mListeners;
  };

  // ---- Settings (set by the panel's template; the others are the base's) -------------
  PawnSelectMode selectMode = PawnSelectMode::LocalPawn;
  PawnSelectViewMode viewMode = PawnSelectViewMode::Page;
  bool useExistingEntries = false;
  bool allowEntryDragging = true;
  bool entryDragAtAnyDirection = false;
  glm::vec2 entryDragVector{0.0f, 1.0f};
  bool showTooltips = false;
  int32_t defaultRows = 0;
  int32_t defaultCols = 0;
  // The localisation key of the text shown while the list is empty (the template's own
  // text is a designer's stand-in, never shown).
  std::string placeholderKey = "pawn_selector_no_hero";

  static constexpr float dragEntryThreshold = 15.0f;
  static constexpr int32_t DefaultRowsPawnListing = 6;
  static constexpr int32_t DefaultColsPawnListing = 5;
  // The scroll window slides once its position passes these.
  static constexpr float scrollTopZone = 0.7f;
  static constexpr float scrollBottomZone = 0.3f;

  // ---- Operations --------------------------------------------------------------------
  void Init() override;
  void Tick(float deltaTime) override;
  // Stores the filter, puts the page turner at page 0 of 1, then rebuilds from the roster.
  template <class F>
  requires std::is_invocable_r_v<bool, F&, const PawnPtr&>
  void Refresh(F&& filter) { RefreshWithFilter(FilterFunction(std::forward<F>(filter))); }
  void RefreshWithFilter(FilterFunction filter);
  // Rebuilds from the roster; changeFilter restarts the scroll window at the top.
  void Refresh(bool changeFilter);
  // Shows exactly these heroes (nulls are empty places), re-pointing existing entries.
  void Refresh(std::span<const PawnPtr> pawns);
  // Shows these heroes, rebuilding the entries of the current page.
  void RefreshWithPageTurner(std::span<const PawnPtr> pawns);
  void Foreach(const CustomForeachFunction& fn) const;

  const std::vector<std::unique_ptr<PawnEntry>>& Entries() const { return mEntries; }
  PawnEntry* GetEntry(int index) const;
  std::vector<PawnPtr> GetPawnsInPage() const;
  RectTransform* GetTransformOfPawn(const PawnPtr& pawn) const;
  bool empty() const { return mFilteredList.empty(); }
  const std::vector<PawnPtr>& filteredList() const { return mFilteredList; }
  UIModuleGridAnimation* gridAnimation() const;
  int dragCount() const { return mDragCount; }
  int32_t startCursor() const { return mStartCursor; }
  PawnEntry* selectedEntry() const { return mSelectedEntry; }
  GameObject* placeholder() const;
  RectTransform* layoutRoot() const;

  void SelectEntry(PawnEntry* entry);
  void TrySelectEntry(const PawnPtr& pawn);
  void DeselectEntry();
  void OnLongPressSelectEntry(PawnEntry* entry);
  // An entry was tapped: it is selected, then the tap callback gets its hero.
  void OnTapEntry(PawnEntry* entry);
  void ShowEmptyBubble(bool show);
  // The primary pointer's press and release, which time the scroll window's check.
  void OnPrimaryPointer(bool pressed) { mClicked = !pressed; }

  void SetSortComparer(SortComparer fn) { mSortComparer = std::move(fn); }
  void SetTapEntryCallback(TapEntryFunction fn) { mTapEntryCallback = std::move(fn); }
  void SetLongPressEntryCallback(LongPressEntryFunction fn) { mLongPressCallback = std::move(fn); }
  void SetPostRefreshFunction(PostRefreshFunction fn) { mPostRefreshFunction = std::move(fn); }
  void SetDropCallback(DropFunction fn) { mDropCallback = std::move(fn); }
  void SetIndividualDropboxCallback(IndividualDropFunction fn) { mIndividualDropCallback = std::move(fn); }
  void SetBeginDragCallback(DragTriggerFunction fn) { mBeginDragCallback = std::move(fn); }
  void SetEndDragCallback(DragTriggerFunction fn) { mEndDragCallback = std::move(fn); }
  // Told of each drag copy as it is made (the tutorial lifts it above its mask).
  void SetDragCopyCallback(DragCopyFunction fn) { mDragCopyCallback = std::move(fn); }

  // ---- Drag and drop -----------------------------------------------------------------
  // Drag copies are clones of this object from now on (in place of "DragTemplate").
  void ProvideDragTemplate(GameObject* object);
  // Entries created from now on act as drop targets (page view); set before the first refresh.
  void SetIndividualDropbox(bool value) { mIndividualDropbox = value; }
  void ActivateDropbox();
  void DeactivateDropbox();
  void ActivateIndividualDropbox();
  void DeactivateIndividualDropbox();
  // The hero of the first entry whose root or "Collider" is the dragged object, or null.
  PawnPtr ConvertPointerDataToPawn(const PointerEventData& data) const;
  void IncDrag();
  void DecDrag();
  void OnDropIntoDropBox(PointerEventData& data);
  void OnDropIntoIndividualDropBox(PointerEventData& data, int32_t index);
  GameObject* dropBox() const;

  static constexpr float tapSqrDistance = 100.0f;
  static constexpr float tapTime = 0.5f;
  static constexpr float longPressTime = 1.0f;
  static constexpr float dragStartDirection = 0.7f;

  ~UIModulePawnListing() override;
  static void Register();

 private:
  void EnsureInit();
  void Sort();
  // Initialises if needed, then the array, unfiltered and sorted, becomes the list.
  void TakeArray(std::span<const PawnPtr> pawns);
  void GenerateEntries(int32_t pageIndex, int32_t pageTurnOffset) override;
  void RefreshEntries(int32_t pageIndex);
  PawnEntry& AddEntry(GameObject& object, int32_t index);
  void DestroyEntries();
  // Forgets every entry; drags in progress on them end (their copies go, the count falls).
  void ReleaseEntries();
  // Gestures (UIModulePawnListingGestures.cpp).
  void WireEntry(PawnEntry& entry);
  void UnwireEntry(PawnEntry& entry);
  void WirePanel();
  void ComputeDragDirections(PawnEntry& entry);
  void ComputeDragDirections();
  void OnEntryPointerDown(PawnEntry& entry, PointerEventData& data);
  void OnEntryPointerUp(PawnEntry& entry, PointerEventData& data);
  void OnEntryPointerExit(PawnEntry& entry, PointerEventData& data);
  void OnEntryBeginDrag(PawnEntry& entry, PointerEventData& data);
  void OnEntryDrag(PawnEntry& entry, PointerEventData& data);
  void OnEntryEndDrag(PawnEntry& entry, PointerEventData& data);
  void OnScrollEntryBeginDrag(PointerEventData& data);
  void StartDragEntry(PawnEntry& entry, PointerEventData& data);
  void PlaceDragCopy(DragEntry& copy, const PointerEventData& data) const;
  // The hero list swipes in its root's local space, from where the drag has got to, and
  // only in page view over more than one page.
  void OnLayoutBeginDrag(const PointerEventData& data) override;
  void OnLayoutDrag(const PointerEventData& data) override;
  void OnLayoutEndDrag(const PointerEventData& data) override;
  bool CanSwipe() const;
  void SwipeDrag(glm::vec2 localPosition);
  void EndSwipe(const PointerEventData* data);
  void TickLongPress(float deltaTime);
  // A screen position in the local space of a rect (its pivot at the origin).
  static glm::vec2 ScreenToLocal(const RectTransform& rect, glm::vec2 screen);
  void RebuildLayout();
  void UpdatePlaceholder();
  void PostRefresh();
  void SlideDown();
  void SlideUp();
  void AfterSlide(float shift);
  // Moves delta entries from the window's top to its bottom (negative: bottom to top).
  void RotateEntries(int32_t delta);
  float itemHeight() const { return mItemSize.y; }

  Ref<GridLayoutGroup> mGridLayout;
  glm::vec2 mItemSize{0.0f};
  Ref<ScrollRect> mChildScrollRect;
  Ref<GameObject> mTemplate;
  Ref<GameObject> mDragTemplate;
  Ref<GameObject> mDropBox;
  glm::vec2 mLayoutWorldCorners[4]{};
  Ref<EventTrigger> mLayoutTrigger;

  std::vector<PawnPtr> mFilteredList;
  std::vector<std::unique_ptr<PawnEntry>> mEntries;
  PawnEntry* mSelectedEntry = nullptr;
  bool mIndividualDropbox = false;
  int32_t mDefaultEntries = 0;
  int32_t mStartCursor = 0;
  int32_t mExtendMultiple = 2;
  bool mClicked = false;
  int mDragCount = 0;
  bool mPrimaryHeld = false;
  // Long press of a scroll-view entry.
  bool mLongPress = false;
  bool mLongPressStart = false;
  float mLongPressTime = 0.0f;

  FilterFunction mFilter;
  SortComparer mSortComparer;
  TapEntryFunction mTapEntryCallback;
  LongPressEntryFunction mLongPressCallback;
  PostRefreshFunction mPostRefreshFunction;
  DropFunction mDropCallback;
  IndividualDropFunction mIndividualDropCallback;
  DragTriggerFunction mBeginDragCallback;
  DragTriggerFunction mEndDragCallback;
  DragCopyFunction mDragCopyCallback;
};

// The image that follows the pointer while a hero is dragged: a clone of the drag
// template with its own hero filler; it takes no pointer hits, so the drop goes to what
// lies under it.
class UIModulePawnListing::DragEntry : public Component {
 public:
  DragEntry();
  ~DragEntry() override;
  void Fill(const PawnPtr& pawn, UIRuntimeSpriteHolder* sprites);
  // Fades out, then the copy's object is destroyed.
  void FadeOut();

  Ref<RectTransform> mCachedTransform;
  std::unique_ptr<UIInfoFiller::Pawn> mFiller;
};
