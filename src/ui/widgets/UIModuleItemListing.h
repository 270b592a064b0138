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
#include "ui/widgets/PagedListingPanel.h"

class GameObject;
class ItemData;
class RectTransform;
namespace UIInfoFiller {
class Gear;
class Merchandise;
class Shard;
}  // namespace UIInfoFiller

class UIModuleItemListing : public PagedListingPanel {
 public:
  using ItemPtr = std::shared_ptr<ItemData>;
  using FilterFunction = std::function<bool(const ItemPtr&)>;
  using SelectEntryFunction = std::function<void(const ItemPtr&)>;
  // Below 0 when the first item goes first.
  using SortComparer = std::function<int(const ItemPtr&, const ItemPtr&)>;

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

  // ---- Settings (set by the panel's template; the others are the base's) -------------
  NavigateMode navigateMode = NavigateMode::Scrolling;

  // ---- Operations --------------------------------------------------------------------
  void Init() override;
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
  void SetSortComparer(SortComparer fn) { mSortComparer = std::move(fn); }

  // Roots of all cells / of the selected cells, in display order.
  std::vector<GameObject*> GetEntries() const;
  std::vector<GameObject*> GetSelectedEntries() const;
  std::vector<ItemPtr> GetItemsInPage() const;
  std::vector<ItemPtr> GetSelectedItems() const;
  void Foreach(const std::function<void(GameObject*)>& fn) const;
  void Foreach(const std::function<void(const ItemPtr&, GameObject*)>& fn) const;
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

  static void Register();

 private:
  void Rebuild();
  void GenerateEntries(int32_t pageIndex, int32_t pageTurnOffset) override;
  void RebuildSelection();
  void RemoveEntry(const ItemEntry* entry);
  void WireCell(GameObject& cell);
  ItemEntry* EntryOfCell(const GameObject* cell) const;

  Ref<GameObject> mTemplateGear;
  Ref<GameObject> mTemplateResource;

  FilterFunction mFilter;
  FilterFunction mPreProcessSelectEntryCallback;
  SelectEntryFunction mSelectEntryCallback;
  SelectEntryFunction mTapEntryCallback;
  SortComparer mSortComparer;
  std::vector<ItemPtr> mFilteredList;
  std::vector<std::unique_ptr<ItemEntry>> mEntries;
  std::vector<ItemEntry*> mSelectedEntries;
  std::vector<Ref<GameObject>> mWiredCells;
};
