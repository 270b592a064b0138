#pragma once
// UIModuleItemListing: the material list of the gear refine screen. It lists the
// player's feed items (weapons, armour and suit pieces, then every held merchandise)
// through the screen's filter and sort order, as pages of entriesPerPage turned by a
// page turner (and, with turnPageWithSwipe, by swiping the layout) or as one scrolled
// column. A tap adds one to an item's chosen amount (a tap on a fully chosen item
// clears it) and "DecreaseBtn" takes one back; each change is told to the screen.
// After a refine it removes the gear that was fed, with a short fade, and lowers the
// oil counts that were used.
//
//   listing->SetSelectEntryCallback([](const ItemPtr& item) { ... });
//   listing->Refresh([](const ItemPtr& item) { return item->mItemType == ItemType::Gear; }, true);
//
// Children: paging: "Layout" and its "PageTurner"; scrolling: "Scroll" and
// "Scroll/Viewport/Content". Below the layout "TemplateGear", "TemplateResource" (direct
// children) and "HighlightFrame"; "Placeholder" beside the cells (paging) or under the
// scroll view. Every cell is a copy of its type's template; a refresh or a page turn
// fills the cells already there anew, replacing a cell whose template does not fit.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class CanvasGroup;
class GameObject;
class ItemData;
class RectTransform;
class ScrollRect;
struct PointerEventData;
class UIModuleGridAnimation;
class UIModulePageTurner;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Gear;
class Merchandise;
class Shard;
}  // namespace UIInfoFiller

class UIModuleItemListing : public UIModule {
 public:
  enum class NavigateMode : int32_t { Scrolling = 0, Paging = 1 };

  using ItemPtr = std::shared_ptr<ItemData>;
  using FilterFunction = std::function<bool(const ItemPtr&)>;
  using SelectEntryFunction = std::function<void(const ItemPtr&)>;
  // Below 0 when the first item goes first.
  using SortComparer = std::function<int(const ItemPtr&, const ItemPtr&)>;
  using PageTurnFunction = std::function<void()>;

  // Swipe paging: a turn after this travel along swipeVector, or this speed at release.
  static constexpr float swipeTurnPageThreshold = 250.0f;
  static constexpr float swipeTurnPageSpeedThreshold = 1000.0f;
  static constexpr float dragToSwipeThreshold = 15.0f;
  static constexpr float layoutMovementSpring = 10.0f;
  // A fed gear's cell fades out over this, then goes a little after.
  static constexpr float deleteFadeSeconds = 0.3f;
  static constexpr float deleteDestroySeconds = 0.35f;

  // One cell, showing one item of the list.
  class ItemEntry {
   public:
    ItemEntry(GameObject& cell, UIModuleItemListing& owner, bool gearCell);
    ~ItemEntry();
    ItemEntry(const ItemEntry&) = delete;
    ItemEntry& operator=(const ItemEntry&) = delete;

    // Shows the item, its chosen amount included.
    void Setup(ItemPtr item);
    // A tap: one more of the item, or none once all it holds is chosen.
    void OnTapped();
    void OnDecreaseAmount();
    // Below 1 clears the choice; else at most the held amount is chosen.
    void SetSelectedAmount(int32_t amount);
    GameObject* root() const;
    bool gearCell() const { return mGearCell; }
    // The chosen amount and "DecreaseBtn" as the item and the flag say.
    void ShowSelection();

    Ref<RectTransform> mRoot;
    ItemPtr mItemData;
    bool mIsSelected = false;
    UIModuleItemListing* mOwner;
    std::unique_ptr<UIInfoFiller::Gear> mGearInfoFiller;
    std::unique_ptr<UIInfoFiller::Shard> mInfoFillerShard;
    std::unique_ptr<UIInfoFiller::Merchandise> mMerchFiller;

   private:
    bool mGearCell;
  };

  // ---- Settings (set by the panel's template) ---------------------------------------
  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  NavigateMode navigateMode = NavigateMode::Scrolling;
  int32_t entriesPerPage = 4;
  bool turnPageWithSwipe = false;
  bool autoPlayGridAnimation = false;
  glm::vec2 swipeVector{1.0f, 0.0f};

  // ---- Operations --------------------------------------------------------------------
  void Init() override;
  void Tick(float deltaTime) override;
  // Lists the player's items that pass the filter (all for none), sorted, from the
  // first page. resetPage changes nothing: a rebuild always starts at the first page.
  void Refresh(FilterFunction filter, bool resetPage);
  // The same; the preselected item is not used.
  void Refresh(FilterFunction filter, const ItemPtr& preselected, bool resetPage);
  // Lists exactly these items, sorted; the page turner keeps its page unless resetPage.
  void Refresh(std::span<const ItemPtr> items, bool resetPage);

  void SetPreProcessSelectEntryCallback(FilterFunction fn) { mPreProcessSelectEntryCallback = std::move(fn); }
  void SetSelectEntryCallback(SelectEntryFunction fn) { mSelectEntryCallback = std::move(fn); }
  void SetTapEntryCallback(SelectEntryFunction fn) { mTapEntryCallback = std::move(fn); }
  void SetPageTurnCallback(PageTurnFunction fn) { mPageTurnCallback = std::move(fn); }
  void SetSortComparer(SortComparer fn) { mSortComparer = std::move(fn); }

  // Roots of all cells / of the selected cells, in display order.
  std::vector<GameObject*> GetEntries() const;
  std::vector<GameObject*> GetSelectedEntries() const;
  std::vector<ItemPtr> GetItemsInPage() const;
  std::vector<ItemPtr> GetSelectedItems() const;
  void Foreach(const std::function<void(GameObject*)>& fn) const;
  void Foreach(const std::function<void(const ItemPtr&, GameObject*)>& fn) const;
  UIModulePageTurner* pageTurner() const;
  const std::vector<ItemPtr>& filteredList() const { return mFilteredList; }
  const std::vector<std::unique_ptr<ItemEntry>>& entries() const { return mEntries; }
  // The cell showing an equal item, or null.
  ItemEntry* FindEntry(const ItemData& item) const;

  // Every unselected cell of an equal item gets the amount.
  void SelectItem(const ItemData& item, int32_t amount);
  void SelectEntry(ItemEntry* entry);
  void CancelEntry(ItemEntry* entry);
  // Every chosen amount back to 0, without callbacks.
  void ClearSelection();
  // The gear cells of these ids fade out and go.
  void DeleteGears(std::span<const int32_t> gearIds);
  // counts[k] reinforce oils of grade k were used.
  void UseReforceOil(std::span<const int32_t> counts);
  // Drops the selection and destroys every cell.
  void ClearEntries();

  // Swipe paging on the layout (wired to its event trigger with turnPageWithSwipe).
  void OnLayoutBeginDrag(const PointerEventData& data);
  void OnLayoutDrag(const PointerEventData& data);
  void OnLayoutEndDrag(const PointerEventData& data);

  static void Register();

 private:
  void Rebuild();
  void GenerateEntries(int32_t pageIndex, int32_t pageTurnOffset);
  void RebuildSelection();
  void RemoveEntry(const ItemEntry* entry);
  void OnPageTurn(int page);
  void WireCell(GameObject& cell);
  ItemEntry* EntryOfCell(const GameObject* cell) const;
  // Swipe steps, in the root's local space.
  void BeginSwipe(glm::vec2 position);
  bool CheckTurnPage(glm::vec2 position, bool withSpeed);
  void MoveLayout(glm::vec2 dragVector);
  void SetLayoutTarget(glm::vec2 target);
  void SnapLayout(glm::vec2 target);
  glm::vec2 LocalPoint(glm::vec2 screen) const;

  Ref<RectTransform> mRoot;
  Ref<ScrollRect> mScroll;
  Ref<RectTransform> mLayout;
  Ref<CanvasGroup> mLayoutCanvasGroup;
  Ref<GameObject> mTemplateGear;
  Ref<GameObject> mTemplateResource;
  Ref<GameObject> mPlaceholder;
  Ref<UIModuleGridAnimation> mGridAnimation;
  Ref<UIModulePageTurner> mPageTurner;
  Ref<GameObject> mHighlightFrame;
  bool mInitialized = false;

  bool mDraggingToTurnPage = false;
  bool mIsAmbiguousDrag = false;
  float mDraggingToTurnPageStartTime = 0.0f;
  glm::vec2 mDraggingToTurnPageStartPos{0.0f};
  glm::vec2 mAmbiguousDragStartPos{0.0f};
  bool mPageTurnedByDragging = false;
  int mPageTurnOffset = 0;
  bool mLayoutMoving = false;
  glm::vec2 mLayoutTargetPosition{0.0f};
  glm::vec2 mLayoutOrigPosition{0.0f};

  FilterFunction mFilter;
  FilterFunction mPreProcessSelectEntryCallback;
  SelectEntryFunction mSelectEntryCallback;
  SelectEntryFunction mTapEntryCallback;
  SortComparer mSortComparer;
  PageTurnFunction mPageTurnCallback;
  std::vector<ItemPtr> mFilteredList;
  std::vector<std::unique_ptr<ItemEntry>> mEntries;
  std::vector<ItemEntry*> mSelectedEntries;
  std::vector<Ref<GameObject>> mWiredCells;
};
