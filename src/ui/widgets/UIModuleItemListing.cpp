/*
 * Shows a list of items as cells and tracks which of them are chosen. A refresh filters and sorts
 * the items into mFilteredList, and GenerateEntries turns that list, or one page of it, into
 * cells, reusing those made from the right template. An ItemEntry fills its cell and answers its
 * taps, while the chosen amount lives on the item and so outlasts the entry. mEntries owns the
 * entries and mSelectedEntries only points at them, so it must be rebuilt or cleared whenever
 * entries go. Screen callbacks may refresh the list, which replaces entries under the code that
 * called them.
 */
#include "ui/widgets/UIModuleItemListing.h"

#include <algorithm>

#include "core/ExtensionFunctions.h"
#include "model/GearView.h"
#include "model/ItemData.h"
#include "model/ItemHelper.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "ui/framework/Tweeners.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIInfoFillerShard.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// The template an item's cell is made from: gear and gear shards on the gear card,
// merchandise on the resource card; any other item gets no cell.
enum class CellKind { None, Gear, Resource };

// Gear and shards share a kind, so a cell that showed one can be refilled with the other instead
// of being rebuilt.
CellKind CellKindOf(const ItemData& item) {
  switch (item.mItemType) {
    case ItemType::Gear:
    case ItemType::GearShard:
      return CellKind::Gear;
    case ItemType::Resource:
      return CellKind::Resource;
    default:
      return CellKind::None;
  }
}

}  // namespace

// ---- ItemEntry

UIModuleItemListing::ItemEntry::ItemEntry(GameObject& cell, UIModuleItemListing& owner, bool gearCell)
    : mRoot(cell.GetComponent<RectTransform>()), mOwner(&owner), mGearCell(gearCell) {}

// Defined here, where the filler types are complete, as a unique_ptr needs that to destroy what it
// owns.
UIModuleItemListing::ItemEntry::~ItemEntry() = default;

// Null once the cell has been destroyed, which can happen while its entry still exists.
GameObject* UIModuleItemListing::ItemEntry::root() const {
  RectTransform* rect = mRoot.Get();
  return rect ? &rect->gameObject() : nullptr;
}

void UIModuleItemListing::ItemEntry::Setup(ItemPtr item) {
  mItemData = std::move(item);
  GameObject* cell = root();
  const UIRuntimeSpriteHolder* sprites = mOwner->runtimeSprites.Get();
  if (!cell || !mItemData) return;
  // When the sprites or the item's payload are missing, nothing is filled, but the selection below
  // is still shown.
  if (!sprites) {
    Log::Error("UIModuleItemListing {0}: no runtimeSprites, cell left unfilled", mOwner->gameObject().name());
  } else if (mItemData->mItemType == ItemType::Gear && mItemData->mGear) {
    // Fillers are made on first use and kept with the entry, so refilling the cell does not build
    // new ones.
    if (!mGearInfoFiller) mGearInfoFiller = std::make_unique<UIInfoFiller::Gear>(cell, false);
    mGearInfoFiller->Refresh(mItemData->mGear, *sprites);
  } else if (mItemData->mItemType == ItemType::GearShard && mItemData->mGearShard) {
    if (!mGearInfoFiller) mGearInfoFiller = std::make_unique<UIInfoFiller::Gear>(cell, false);
    // The card may have shown a gear before, so the gear filler first runs with no gear and the
    // shard filler writes after it.
    mGearInfoFiller->Refresh(nullptr, *sprites);
    if (!mInfoFillerShard) mInfoFillerShard = std::make_unique<UIInfoFiller::Shard>(cell);
    mInfoFillerShard->Refresh(mItemData->mGearShard, *sprites);
  } else if (mItemData->mItemType == ItemType::Resource && mItemData->mMerchInfo && mItemData->mMerchInfo->mData1 > 0) {
    if (!mMerchFiller) mMerchFiller = std::make_unique<UIInfoFiller::Merchandise>(cell, false);
    mMerchFiller->Refresh(*mItemData->mMerchInfo, true, *sprites);
  }
  // A cell filled anew shows the choice its item carries.
  mIsSelected = mItemData->mSeletedAmount > 0;
  // Redraws without going through SetSelectedAmount, so filling cells does not call the screen
  // back; a screen that refreshes from its select callback would otherwise loop.
  ShowSelection();
}

void UIModuleItemListing::ItemEntry::OnTapped() {
  if (!mItemData) return;
  // The screen's callbacks may refresh the list, which replaces this entry: what runs
  // after them holds the panel and the item, never the entry.
  const Ref<UIModuleItemListing> owner(mOwner);
  const ItemPtr item = mItemData;
  // A false result refuses the tap before any amount changes.
  if (owner->mPreProcessSelectEntryCallback && !owner->mPreProcessSelectEntryCallback(item)) return;
  // With 3 held, successive taps choose 1, 2, 3 and then 0.
  const int32_t held = item->mAmount;
  const int32_t chosen = item->mSeletedAmount;
  // A tap on a cell whose whole stock is chosen clears it.
  SetSelectedAmount(chosen < held ? std::min(chosen + 1, held) : 0);
  // The select callback inside SetSelectedAmount may have destroyed the panel, hence the test.
  // This also runs when the tap cleared the choice.
  if (owner && owner->mTapEntryCallback) owner->mTapEntryCallback(item);
}

// Going from 1 to 0 clears the selection. The select callback runs, the tap callback does not.
void UIModuleItemListing::ItemEntry::OnDecreaseAmount() {
  if (mItemData) SetSelectedAmount(std::max(mItemData->mSeletedAmount - 1, 0));
}

// Brings the amount, the flag, the cell and the selection list into step before calling the
// screen, so the callback can already read GetSelectedItems. Asking for 8 of 5 held chooses 5;
// anything below 1 clears the choice.
void UIModuleItemListing::ItemEntry::SetSelectedAmount(int32_t amount) {
  if (!mItemData) return;
  if (amount < 1) {
    mItemData->mSeletedAmount = 0;
    mIsSelected = false;
  } else {
    mItemData->mSeletedAmount = std::min(amount, mItemData->mAmount);
    mIsSelected = true;
  }
  if (mMerchFiller && mItemData->mItemType == ItemType::Resource)
    mMerchFiller->SetSelectedAmount(mItemData->mSeletedAmount);
  if (GameObject* cell = root())
    if (GameObject* decrease = cell->Find("DecreaseBtn")) decrease->SetActive(mIsSelected);
  mOwner->RebuildSelection();
  // Last: the callback may refresh the list, which replaces this entry.
  const ItemPtr item = mItemData;
  // Called through a copy, since the callback may replace mSelectEntryCallback while it runs.
  if (const SelectEntryFunction callback = mOwner->mSelectEntryCallback) callback(item);
}

void UIModuleItemListing::ItemEntry::ShowSelection() {
  if (mMerchFiller && mItemData && mItemData->mItemType == ItemType::Resource)
    mMerchFiller->SetSelectedAmount(mItemData->mSeletedAmount);
  if (GameObject* cell = root())
    if (GameObject* decrease = cell->Find("DecreaseBtn")) decrease->SetActive(mIsSelected);
}

// ---- Panel

void UIModuleItemListing::Register() {
  auto r = ComponentRegistry::Register<UIModuleItemListing>("UIModuleItemListing");
  AddNavigateMode(AddProperties(r), "UIModuleItemListing");
}

void UIModuleItemListing::Init() {
  // The flag is set before the search, so a layout that is not found is not looked for again.
  if (mInitialized) return;
  mInitialized = true;
  const bool paging = navigateMode == NavigateMode::Paging;
  GameObject* layout = InitLayout(paging, "UIModuleItemListing", "cells");
  if (!layout) return;
  // The templates are objects in the layout itself. They are switched off here, which is why
  // GenerateEntries switches each copy on.
  const auto hidden = [](GameObject* o) {
    if (o) o->SetActive(false);
    return Ref<GameObject>(o);
  };
  mTemplateGear = hidden(ExtensionFunctions::FindInChildren(layout, "TemplateGear"));
  mTemplateResource = hidden(ExtensionFunctions::FindInChildren(layout, "TemplateResource"));
  mHighlightFrame = hidden(ExtensionFunctions::FindInHierarchy(layout, "HighlightFrame"));
  // With paging the placeholder is searched under the layout, otherwise under the Scroll child.
  GameObject* placeholderParent = paging ? layout : gameObject().Find("Scroll");
  mPlaceholder = hidden(ExtensionFunctions::FindInChildren(placeholderParent, "Placeholder"));
}

void UIModuleItemListing::Refresh(FilterFunction filter, bool resetPage) {
  (void)resetPage;
  // Kept in the panel because Rebuild takes no arguments and reads the filter from here.
  mFilter = std::move(filter);
  Rebuild();
}

void UIModuleItemListing::Refresh(FilterFunction filter, const ItemPtr& preselected, bool resetPage) {
  (void)preselected;
  Refresh(std::move(filter), resetPage);
}

namespace {

// A negative result puts a before b. The sort is stable, so items that compare equal keep their
// incoming order, and without a comparer the whole list does.
void SortItems(std::vector<UIModuleItemListing::ItemPtr>& list, const UIModuleItemListing::SortComparer& comparer) {
  if (comparer)
    std::stable_sort(list.begin(), list.end(),
                     [&comparer](const auto& a, const auto& b) { return comparer(a, b) < 0; });
}

}  // namespace

void UIModuleItemListing::Rebuild() {
  Init();
  mFilteredList.clear();
  // An empty filter lets every item in.
  for (ItemPtr& item : ItemHelper::GetAllItems())
    if (!mFilter || mFilter(item)) mFilteredList.push_back(std::move(item));
  SortItems(mFilteredList, mSortComparer);
  // This path starts at page 0, so the cells need nothing from the page turner, which is set up
  // afterwards.
  GenerateEntries(0, 0);
  if (UIModulePageTurner* turner = mPageTurner.Get())
    turner->Setup(0, static_cast<int>(mFilteredList.size()), entriesPerPage);
  // The test is on the list, not on the cells: a list holding only items of an unsupported type
  // does not count as empty.
  ShowRefreshed(mFilteredList.empty());
}

void UIModuleItemListing::Refresh(std::span<const ItemPtr> items, bool resetPage) {
  Init();
  mFilteredList.clear();
  // Null items are dropped here because GenerateEntries dereferences each one.
  for (const ItemPtr& item : items)
    if (item) mFilteredList.push_back(item);
  SortItems(mFilteredList, mSortComparer);
  int page = 0;
  if (UIModulePageTurner* turner = mPageTurner.Get()) {
    // Must come before GenerateEntries: the page to show is read back from the turner after Setup,
    // with a negative page taken as 0.
    turner->Setup(resetPage ? 0 : turner->currentPage(), static_cast<int>(mFilteredList.size()), entriesPerPage);
    page = std::max(turner->currentPage(), 0);
  }
  GenerateEntries(page, 0);
  ShowRefreshed(mFilteredList.empty());
}

void UIModuleItemListing::GenerateEntries(int32_t pageIndex, int32_t pageTurnOffset) {
  GameObject* layout = mLayout ? &mLayout->gameObject() : nullptr;
  if (!layout) return;
  const bool paging = navigateMode == NavigateMode::Paging;
  const auto count = static_cast<int64_t>(mFilteredList.size());
  const int64_t limit = paging ? entriesPerPage : count;
  // Computed in 64 bits so that a large page index cannot overflow. With 20 items and 8 per page,
  // page 2 starts at item 16 and gives 4 cells; a page past the end gives none, and the old cells
  // are removed below.
  const int64_t first = paging ? int64_t{pageIndex} * entriesPerPage : 0;
  // Falls behind i when an item has no cell kind: such an item uses up a place on the page but
  // makes no cell.
  std::size_t cellIndex = 0;
  for (int64_t i = 0; i < limit && first + i < count; ++i) {
    const ItemPtr& item = mFilteredList[static_cast<std::size_t>(first + i)];
    const CellKind kind = CellKindOf(*item);
    if (kind == CellKind::None) continue;
    const bool gearCell = kind == CellKind::Gear;
    // An existing cell of the right template shows the item; one of the other
    // template is replaced in its place.
    if (cellIndex < mEntries.size() && mEntries[cellIndex]->gearCell() != gearCell) {
      GameObject* old = mEntries[cellIndex]->root();
      // Read before the old cell is destroyed. DestroyImmediate takes that cell away at once, so
      // the new one can move into its index.
      const int sibling = old ? old->GetSiblingIndex() : -1;
      if (old) Object::DestroyImmediate(old);
      const GameObject* source = (gearCell ? mTemplateGear : mTemplateResource).Get();
      GameObject* cell = source ? Instantiate(*source, layout) : nullptr;
      if (!cell) {
        // Without a new cell the entry has nothing to show and is dropped. cellIndex stays, so the
        // next item meets the entry that moved up.
        mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(cellIndex));
        continue;
      }
      if (sibling >= 0) cell->SetSiblingIndex(sibling);
      cell->SetActive(true);
      WireCell(*cell);
      // Frees the old entry. mSelectedEntries may still point at it until RebuildSelection runs
      // below, so nothing in between may read that list.
      mEntries[cellIndex] = std::make_unique<ItemEntry>(*cell, *this, gearCell);
    } else if (cellIndex >= mEntries.size()) {
      const GameObject* source = (gearCell ? mTemplateGear : mTemplateResource).Get();
      GameObject* cell = source ? Instantiate(*source, layout) : nullptr;
      if (!cell) continue;
      cell->SetActive(true);
      WireCell(*cell);
      mEntries.push_back(std::make_unique<ItemEntry>(*cell, *this, gearCell));
    }
    mEntries[cellIndex]->Setup(item);
    ++cellIndex;
  }
  // Cells past the last position go at the end of the frame, out of the layout now.
  for (std::size_t k = cellIndex; k < mEntries.size(); ++k)
    if (GameObject* cell = mEntries[k]->root()) {
      cell->SetActive(false);
      Object::Destroy(cell);
    }
  // The surplus cells exist until the end of the frame but have no entry any more, so a late tap
  // finds nothing in EntryOfCell.
  mEntries.resize(cellIndex);
  RebuildSelection();
  // Laid out only after the surplus cells are inactive, and before the animation starts on the
  // cells.
  if (LayoutGroup* group = layout->GetComponent<LayoutGroup>()) group->Rebuild();
  if (GameObject* frame = mHighlightFrame.Get()) frame->SetAsFirstSibling();
  PlayGridAnimation(pageTurnOffset);
}

// Called once for each new cell, not when a cell is refilled: a second call would add a second
// listener and one tap would count twice.
void UIModuleItemListing::WireCell(GameObject& cell) {
  std::erase_if(mWiredCells, [](const Ref<GameObject>& c) { return !c.Get(); });
  mWiredCells.emplace_back(&cell);
  // The listeners hold the cell, not its entry, because the entry can be replaced or removed
  // before the click. The entry is looked up when the click comes.
  const Ref<GameObject> cellRef(&cell);
  const Ref<Object> owner(this);
  if (Button* button = cell.GetComponent<Button>())
    button->onClick().AddListener(owner, [this, cellRef] {
      if (ItemEntry* entry = EntryOfCell(cellRef.Get())) entry->OnTapped();
    });
  if (Button* decrease = ExtensionFunctions::FindInChildren<Button>(&cell, "DecreaseBtn"))
    decrease->onClick().AddListener(owner, [this, cellRef] {
      if (ItemEntry* entry = EntryOfCell(cellRef.Get())) entry->OnDecreaseAmount();
    });
}

UIModuleItemListing::ItemEntry* UIModuleItemListing::EntryOfCell(const GameObject* cell) const {
  // An entry whose cell is destroyed has a null root, so a null argument would wrongly match it.
  if (!cell) return nullptr;
  for (const auto& entry : mEntries)
    if (entry->root() == cell) return entry.get();
  return nullptr;
}

// Compares by Equal, not by pointer, and returns the first match in cell order.
UIModuleItemListing::ItemEntry* UIModuleItemListing::FindEntry(const ItemData& item) const {
  for (const auto& entry : mEntries)
    if (entry->mItemData && entry->mItemData->Equal(item)) return entry.get();
  return nullptr;
}

// Puts the selection in cell order, whatever order the cells were chosen in. Needed after every
// change that frees entries, as the list holds raw pointers.
void UIModuleItemListing::RebuildSelection() {
  mSelectedEntries.clear();
  for (const auto& entry : mEntries)
    if (entry->mIsSelected) mSelectedEntries.push_back(entry.get());
}

// Holds null for an entry whose cell has been destroyed.
std::vector<GameObject*> UIModuleItemListing::GetEntries() const {
  std::vector<GameObject*> roots;
  for (const auto& entry : mEntries) roots.push_back(entry->root());
  return roots;
}

std::vector<GameObject*> UIModuleItemListing::GetSelectedEntries() const {
  std::vector<GameObject*> roots;
  for (const auto& entry : mEntries)
    if (entry->mIsSelected) roots.push_back(entry->root());
  return roots;
}

// Covers the items that have a cell now, so with paging other pages are left out.
std::vector<UIModuleItemListing::ItemPtr> UIModuleItemListing::GetItemsInPage() const {
  std::vector<ItemPtr> items;
  for (const auto& entry : mEntries) items.push_back(entry->mItemData);
  return items;
}

// Choices on other pages are not returned, although their amounts remain on the items.
std::vector<UIModuleItemListing::ItemPtr> UIModuleItemListing::GetSelectedItems() const {
  std::vector<ItemPtr> items;
  for (const ItemEntry* entry : mSelectedEntries) items.push_back(entry->mItemData);
  return items;
}

void UIModuleItemListing::Foreach(const std::function<void(GameObject*)>& fn) const {
  if (!fn) return;
  // GetEntries returns a fresh vector, so the function may change the entries during the walk.
  for (GameObject* root : GetEntries()) fn(root);
}

void UIModuleItemListing::Foreach(const std::function<void(const ItemPtr&, GameObject*)>& fn) const {
  if (!fn) return;
  // A copy: the function may change the cells.
  std::vector<std::pair<ItemPtr, Ref<GameObject>>> cells;
  // The cells are held as references: one destroyed by an earlier call reaches the function as
  // null.
  for (const auto& entry : mEntries) cells.emplace_back(entry->mItemData, Ref<GameObject>(entry->root()));
  for (const auto& [item, root] : cells) fn(item, root.Get());
}

void UIModuleItemListing::SelectItem(const ItemData& item, int32_t amount) {
  // Each choice tells the screen, which may refresh the cells: the items to choose are
  // taken first and their cells looked up one at a time.
  std::vector<ItemPtr> matching;
  // Cells already selected are left out, so their amount is not overwritten.
  for (const auto& entry : mEntries)
    if (!entry->mIsSelected && entry->mItemData && entry->mItemData->Equal(item)) matching.push_back(entry->mItemData);
  for (const ItemPtr& target : matching)
    for (const auto& entry : mEntries)
      if (entry->mItemData == target) {
        // Matched by pointer this time, so an item whose cell has gone since is passed over. The
        // callback inside may have changed mEntries, so the loop must be left at once.
        entry->SetSelectedAmount(amount);
        break;
      }
}

// Marks the cell without setting an amount. The next Setup derives the mark from the item's amount
// again, so a mark on an item with amount 0 lasts only until then.
void UIModuleItemListing::SelectEntry(ItemEntry* entry) {
  if (!entry || std::find(mSelectedEntries.begin(), mSelectedEntries.end(), entry) != mSelectedEntries.end()) return;
  mSelectedEntries.push_back(entry);
  entry->mIsSelected = true;
  entry->ShowSelection();
  if (const SelectEntryFunction callback = mSelectEntryCallback) callback(ItemPtr(entry->mItemData));
}

void UIModuleItemListing::CancelEntry(ItemEntry* entry) {
  // Null and unselected entries are ignored, so the callback runs only for a real change. The
  // item's amount is left as it is.
  const auto it = std::find(mSelectedEntries.begin(), mSelectedEntries.end(), entry);
  if (!entry || it == mSelectedEntries.end()) return;
  mSelectedEntries.erase(it);
  entry->mIsSelected = false;
  entry->ShowSelection();
  if (const SelectEntryFunction callback = mSelectEntryCallback) callback(ItemPtr(entry->mItemData));
}

// Uses ShowSelection because SetSelectedAmount would rebuild mSelectedEntries during this loop.
// The screen is not called back.
void UIModuleItemListing::ClearSelection() {
  for (ItemEntry* entry : mSelectedEntries) {
    if (entry->mItemData) entry->mItemData->mSeletedAmount = 0;
    entry->mIsSelected = false;
    entry->ShowSelection();
  }
  mSelectedEntries.clear();
}

// The pointer leaves the selection first, then the entry is freed, so the caller must not use it
// afterwards. The cell object is not touched and has to be destroyed separately.
void UIModuleItemListing::RemoveEntry(const ItemEntry* entry) {
  std::erase(mSelectedEntries, entry);
  std::erase_if(mEntries, [entry](const auto& e) { return e.get() == entry; });
}

void UIModuleItemListing::DeleteGears(std::span<const int32_t> gearIds) {
  for (const int32_t id : gearIds) {
    const auto it = std::find_if(mEntries.begin(), mEntries.end(), [id](const auto& entry) {
      const ItemData* item = entry->mItemData.get();
      return item && item->mItemType == ItemType::Gear && item->mGear && item->mGear->id() == id;
    });
    if (it == mEntries.end()) continue;
    if (GameObject* cell = (*it)->root()) {
      // The cell fades and is destroyed later, while its entry goes at once: the fading cell no
      // longer answers taps or appears in GetEntries.
      if (CanvasGroup* group = cell->GetOrAddComponent<CanvasGroup>())
        Tweeners::TweenAlpha(*group, 0.0f, deleteFadeSeconds, 0.0f);
      Object::Destroy(cell, deleteDestroySeconds);
    }
    RemoveEntry(it->get());
  }
  RebuildSelection();
}

// The index in counts is matched with the oil's mData0. With counts {0, 3}, the oil whose mData0
// is 1 goes from 5 to 2, and one holding exactly 3 loses its cell.
void UIModuleItemListing::UseReforceOil(std::span<const int32_t> counts) {
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  for (std::size_t k = 0; k < counts.size(); ++k) {
    // A negative count would add oil the player does not hold.
    if (counts[k] < 0) continue;
    const auto it = std::find_if(mEntries.begin(), mEntries.end(), [k](const auto& entry) {
      const ItemData* item = entry->mItemData.get();
      return item && item->mItemType == ItemType::Resource && item->mMerchInfo &&
             item->mMerchInfo->mType == MerchType::ReinforceOil && item->mMerchInfo->mData0 == static_cast<int32_t>(k);
    });
    if (it == mEntries.end()) continue;
    ItemEntry* entry = it->get();
    ItemData& item = *entry->mItemData;
    const int64_t left = int64_t{item.mAmount} - counts[k];
    if (left < 1) {
      if (GameObject* cell = entry->root()) Object::Destroy(cell);
      // Frees the entry, so the rest of the loop body, which uses it, must be skipped.
      RemoveEntry(entry);
      continue;
    }
    item.mAmount = static_cast<int32_t>(left);
    // mData1 repeats the amount and must be updated before the filler reads the merchandise info.
    item.mMerchInfo->mData1 = item.mAmount;
    if (entry->mMerchFiller && sprites) entry->mMerchFiller->Refresh(*item.mMerchInfo, true, *sprites);
    // Runs the select callback, which may replace entries, so it comes last; the next count
    // searches mEntries afresh.
    entry->SetSelectedAmount(0);
  }
  RebuildSelection();
}

void UIModuleItemListing::ClearEntries() {
  // Cleared first, so that no pointer to a freed entry remains. mFilteredList is kept.
  mSelectedEntries.clear();
  for (const auto& entry : mEntries)
    if (GameObject* cell = entry->root()) Object::DestroyImmediate(cell);
  mEntries.clear();
}
