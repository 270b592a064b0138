/*
 * Collects gear or shard stacks into one of two lists, sorts it, and shows the current page, or
 * the whole list when scrolling, on a pool of reused cards. Each public Refresh of the panel sets
 * mMode, fills the matching list and empties the other, then runs GenerateEntries and
 * FinishRefresh in that order. mMode also decides which callbacks a tap reaches. Entries can be
 * destroyed by any rebuild, even one started from a callback, so pointer handlers keep the card's
 * reference and look its entry up when they run.
 */
#include "ui/widgets/UIModuleGearListing.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/ExtensionFunctions.h"
#include "model/GearView.h"
#include "model/ShardInstance.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/EventTrigger.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "ui/framework/UIStatics.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIInfoFillerShard.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

void ShowPart(const Ref<GameObject>& o, bool on) {
  if (GameObject* object = o.Get()) object->SetActive(on);
}

// The sort is stable, so items the comparer calls equal keep their incoming order and do not swap
// places between refreshes. Without a comparer the list stays as collected.
template <class T, class Comparer>
void SortGearListing(std::vector<T>& list, const Comparer& comparer) {
  if (comparer)
    std::stable_sort(list.begin(), list.end(), [&comparer](const T& a, const T& b) { return comparer(a, b) < 0; });
}

// Each inventory refresh makes new copies of the stacks, so pointers alone would not recognise the
// same stack; the mID does. Null matches nothing, not even null.
bool SameShardStack(const UIModuleGearListing::ShardPtr& a, const UIModuleGearListing::ShardPtr& b) {
  return a && b && (a == b || a->mID == b->mID);
}

}  // namespace

// ---- GearEntry

UIModuleGearListing::GearEntry::GearEntry(GameObject& card, UIModuleGearListing& owner)
    : mRoot(card.GetComponent<RectTransform>()),
      mOwner(&owner),
      mGearFiller(std::make_unique<UIInfoFiller::Gear>(&card, false)),
      mShardFiller(std::make_unique<UIInfoFiller::Shard>(&card)) {}

// Defined here, where the filler types are complete: the header only declares them, and unique_ptr
// needs the full type to delete them.
UIModuleGearListing::GearEntry::~GearEntry() = default;

GameObject* UIModuleGearListing::GearEntry::root() const {
  RectTransform* rect = mRoot.Get();
  return rect ? &rect->gameObject() : nullptr;
}

void UIModuleGearListing::GearEntry::Setup(const GearPtr& gear) {
  // The same gear unchanged since its last fill keeps its card as it is.
  if (gear && mGear == gear && gear->ChangeCheck() == false) return;
  mGear = gear;
  mShard.reset();
  const UIRuntimeSpriteHolder* sprites = mOwner->runtimeSprites.Get();
  if (!sprites) {
    Log::Error("UIModuleGearListing {0}: no runtimeSprites, card left unfilled", mOwner->gameObject().name());
    return;
  }
  // Both fillers work on the same card, so the one not in use is refreshed with null before the
  // other fills it.
  mShardFiller->Refresh(nullptr, *sprites);
  mGearFiller->Refresh(mGear, *sprites);
  ++mFillCount;
}

void UIModuleGearListing::GearEntry::Setup(const ShardPtr& shard) {
  // Compares with the amount at the last fill, not with mShard's own, which may be the same object
  // and have changed along with it. A stack filled at 5 and now at 8 is filled again.
  if (shard && SameShardStack(mShard, shard) && mShardAmount == shard->mAmount) return;
  mGear.reset();
  mShard = shard;
  const UIRuntimeSpriteHolder* sprites = mOwner->runtimeSprites.Get();
  if (!sprites) {
    Log::Error("UIModuleGearListing {0}: no runtimeSprites, card left unfilled", mOwner->gameObject().name());
    return;
  }
  mGearFiller->Refresh(nullptr, *sprites);
  mShardFiller->Refresh(mShard, *sprites);
  // A null stack never takes the early return above, so an empty slot is filled anew on each call.
  mShardAmount = mShard ? mShard->mAmount : 0;
  ++mFillCount;
}

// ---- Panel

void UIModuleGearListing::Register() {
  auto r = ComponentRegistry::Register<UIModuleGearListing>("UIModuleGearListing");
  AddNavigateMode(AddProperties(r), "UIModuleGearListing");
}

void UIModuleGearListing::Init() {
  // Refreshing calls Init too, so it may run before or after the panel's own start; the set-up
  // happens once.
  if (mInitialized) return;
  mInitialized = true;
  // A page size below 1 would divide by zero or list nothing.
  if (entriesPerPage < 1) {
    Log::Warning("UIModuleGearListing {0}: {1} entries per page, 1 used", gameObject().name(), entriesPerPage);
    entriesPerPage = 1;
  }
  const bool paging = navigateMode == NavigateMode::Paging;
  GameObject* layout = InitLayout(paging, "UIModuleGearListing", "cards");
  if (!layout) return;
  // Switches a part off and keeps a reference to it; a part that was not found gives an empty
  // reference.
  const auto hidden = [](GameObject* o) {
    if (o) o->SetActive(false);
    return Ref<GameObject>(o);
  };
  mTemplate = hidden(layout->Find("Template"));
  mHighlightFrame = hidden(layout->Find("HighlightFrame"));
  if (GameObject* frame = mHighlightFrame.Get()) mHighlightAnimator = frame->GetComponent<Animator>();
  GameObject* placeholderParent = paging ? layout : gameObject().Find("Scroll");
  mPlaceholder = hidden(placeholderParent ? placeholderParent->Find("Placeholder") : nullptr);
}

std::size_t UIModuleGearListing::ItemCount() const {
  return mMode == DisplayMode::Gear ? mFilteredList.size() : mFilteredListShard.size();
}

int UIModuleGearListing::PageCount() const {
  const auto count = static_cast<int64_t>(ItemCount());
  // Rounds up: 21 items at 10 a page make (21 + 9) / 10 = 3 pages, and no items make 0. The sum is
  // done in 64 bits so it cannot overflow, and Init has to have run so that entriesPerPage is at
  // least 1.
  return static_cast<int>((count + entriesPerPage - 1) / entriesPerPage);
}

void UIModuleGearListing::Refresh(FilterFunction filter, bool resetPage) {
  mFilter = std::move(filter);
  mMode = DisplayMode::Gear;
  RefreshFromInventory(resetPage, nullptr);
}

void UIModuleGearListing::Refresh(FilterFunction filter, const GearPtr& preselected, bool resetPage) {
  mFilter = std::move(filter);
  mMode = DisplayMode::Gear;
  RefreshFromInventory(resetPage, preselected);
}

void UIModuleGearListing::Refresh(FilterFunctionShard filter, bool resetPage) {
  mFilterShard = std::move(filter);
  mMode = DisplayMode::Shard;
  RefreshFromInventory(resetPage, nullptr);
}

void UIModuleGearListing::RefreshFromInventory(bool resetPage, const GearPtr& preselected) {
  Init();
  mPreselectedGear = preselected;
  mFilteredList.clear();
  mFilteredListShard.clear();
  if (mMode == DisplayMode::Gear) {
    for (const GearPtr& gear : LocalPlayer::gears())
      if (gear && (!mFilter || mFilter(gear))) mFilteredList.push_back(gear);
    SortGearListing(mFilteredList, mSortComparer);
  } else {
    // The stacks are held by value in the player's cache and move when it grows: the
    // listing shows a snapshot of each, which the next refresh takes anew.
    for (const DataStructure::ShardInstance& stack : LocalPlayer::shards()) {
      auto shard = std::make_shared<DataStructure::ShardInstance>(stack);
      if (!mFilterShard || mFilterShard(shard)) mFilteredListShard.push_back(std::move(shard));
    }
    SortGearListing(mFilteredListShard, mSortComparerShard);
  }
  int page = 0;
  if (mMode == DisplayMode::Gear && preselected) {
    const auto it = std::find(mFilteredList.begin(), mFilteredList.end(), preselected);
    // Index 23 at 10 a page is on page 2. If the filter left the preselected gear out, page 0 is
    // shown, whatever resetPage says.
    if (it != mFilteredList.end()) page = static_cast<int>((it - mFilteredList.begin()) / entriesPerPage);
  } else if (!resetPage && mPageTurner) {
    // The list may have shrunk since: a turner on page 4 of a list that now has 3 pages goes to
    // page 2. The inner max keeps the upper bound from falling to -1 for an empty list, which
    // std::clamp does not allow.
    page = std::clamp(mPageTurner->currentPage(), 0, std::max(PageCount() - 1, 0));
  }
  GenerateEntries(page, 0);
  FinishRefresh(page);
}

void UIModuleGearListing::Refresh(std::span<const GearPtr> gears, bool resetPage) {
  Init();
  mMode = DisplayMode::Gear;
  mFilteredListShard.clear();
  // Emptied before the span is read, so the span must not view this panel's own filteredList().
  mFilteredList.clear();
  for (const GearPtr& gear : gears)
    if (gear) mFilteredList.push_back(gear);
  SortGearListing(mFilteredList, mSortComparer);
  const int page = resetPage || !mPageTurner ? 0 : std::max(mPageTurner->currentPage(), 0);
  GenerateEntries(page, 0);
  FinishRefresh(page);
}

void UIModuleGearListing::Refresh(std::span<const ShardPtr> shards, bool resetPage) {
  Init();
  mMode = DisplayMode::Shard;
  mFilteredList.clear();
  // As with gear, the span must not view filteredListShard(), which is emptied here.
  mFilteredListShard.clear();
  for (const ShardPtr& shard : shards) mFilteredListShard.push_back(shard);  // a null entry shows as an empty slot
  // Null entries were kept, so a shard comparer used with this overload has to accept null on
  // either side.
  SortGearListing(mFilteredListShard, mSortComparerShard);
  const int page = resetPage || !mPageTurner ? 0 : std::max(mPageTurner->currentPage(), 0);
  GenerateEntries(page, 0);
  FinishRefresh(page);
}

void UIModuleGearListing::FinishRefresh(int page) {
  if (UIModulePageTurner* turner = mPageTurner.Get())
    turner->Setup(page, static_cast<int>(ItemCount()), entriesPerPage);
  ShowRefreshed(ItemCount() == 0);
}

// Fills the cards slot by slot, reusing those there are, adding missing ones and destroying the
// surplus. A card may therefore show a different item after each call.
void UIModuleGearListing::GenerateEntries(int32_t pageIndex, int32_t pageTurnOffset) {
  // Points into mEntries, whose tail may be destroyed below, so it is dropped first.
  mSelectedEntry = nullptr;
  GameObject* layout = mLayout ? &mLayout->gameObject() : nullptr;
  if (!layout) return;
  const bool paging = navigateMode == NavigateMode::Paging;
  const auto count = static_cast<int64_t>(ItemCount());
  const int64_t limit = paging ? entriesPerPage : count;
  // Page 2 at 10 a page starts at item 20; with 23 items the loop fills slots 0 to 2 and stops.
  // Scrolling starts at 0 and takes everything.
  const int64_t first = paging ? int64_t{std::max(pageIndex, 0)} * entriesPerPage : 0;
  std::size_t slot = 0;
  for (int64_t i = 0; i < limit && first + i < count; ++i, ++slot) {
    if (slot >= mEntries.size()) {
      const GameObject* source = mTemplate.Get();
      GameObject* card = source ? Instantiate(*source, layout) : nullptr;
      if (!card) {
        Log::Error("UIModuleGearListing {0}: no \"Template\" card", gameObject().name());
        break;
      }
      card->SetActive(true);
      // Wired before its GearEntry exists, which works because the handlers look the entry up only
      // when an event arrives.
      WireCard(*card);
      mEntries.push_back(std::make_unique<GearEntry>(*card, *this));
    }
    const auto index = static_cast<std::size_t>(first + i);
    if (mMode == DisplayMode::Gear) mEntries[slot]->Setup(mFilteredList[index]);
    else mEntries[slot]->Setup(mFilteredListShard[index]);
  }
  // Destroyed at once rather than later, so that the surplus cards are gone before the layout
  // group is rebuilt below.
  for (std::size_t k = slot; k < mEntries.size(); ++k)
    if (GameObject* card = mEntries[k]->root()) Object::DestroyImmediate(card);
  if (mEntries.size() > slot) mEntries.resize(slot);
  if (LayoutGroup* group = layout->GetComponent<LayoutGroup>()) group->Rebuild();
  // New cards join the layout after the frame, so it is moved behind them again in sibling order.
  if (GameObject* frame = mHighlightFrame.Get()) frame->SetAsLastSibling();
  PlayGridAnimation(pageTurnOffset);
}

void UIModuleGearListing::WireCard(GameObject& card) {
  // The handlers capture this reference and not the GearEntry, which a later refresh may have
  // deleted.
  const Ref<GameObject> cardRef(&card);
  const Ref<Object> owner(this);
  if (!turnPageWithSwipe) {
    if (Button* button = card.GetComponent<Button>())
      button->onClick().AddListener(owner, [this, cardRef] { SelectEntry(EntryOfCard(cardRef.Get())); });
    return;
  }
  // With swipe paging a card is a tap target and a handle of the swipe.
  EventTrigger* trigger = card.GetOrAddComponent<EventTrigger>();
  trigger->Add(EventTriggerType::PointerDown).AddListener(owner, [this, cardRef](PointerEventData& d) {
    if (GearEntry* entry = EntryOfCard(cardRef.Get())) {
      entry->mPointerDown = true;
      entry->mPointerDownPosition = d.position;
      // Unscaled time, so a paused or slowed game does not stretch the time allowed for a tap.
      entry->mPointerDownTime = Time::unscaledTime();
    }
  });
  trigger->Add(EventTriggerType::PointerUp).AddListener(owner, [this, cardRef](PointerEventData& d) {
    GearEntry* entry = EntryOfCard(cardRef.Get());
    if (!entry || !entry->mPointerDown) return;
    // Cleared before the test, so one press gives at most one tap.
    entry->mPointerDown = false;
    // Squared lengths save a root: a move of (6, 7) gives 85, under the limit of 100, and is a
    // tap; (8, 8) gives 128 and is not.
    const glm::vec2 moved = d.position - entry->mPointerDownPosition;
    if (glm::dot(moved, moved) < kTapSquaredDistance && Time::unscaledTime() - entry->mPointerDownTime < kTapSeconds)
      SelectEntry(entry);
  });
  trigger->Add(EventTriggerType::BeginDrag).AddListener(owner, [this, cardRef](PointerEventData& d) {
    GearEntry* entry = EntryOfCard(cardRef.Get());
    if (!entry) return;
    const glm::vec2 delta = UIStatics::ScreenToUIVector(d.delta);
    const float length = glm::length(delta);
    // The dot product is the cosine of the angle to the swipe axis when swipeVector has unit
    // length, so 0.7 allows about 45 degrees, and abs accepts both directions. For an axis of (1,
    // 0), a drag of (3, 1) gives 0.95 and turns pages; (1, 2) gives 0.45 and does not. The length
    // test prevents a division by zero.
    entry->mTurnPageDrag = length > 0.0f && std::abs(glm::dot(delta / length, swipeVector)) > 0.7f;
    // Along the swipe: it begins as one on the layout would.
    if (entry->mTurnPageDrag) OnLayoutBeginDrag(d);
  });
  trigger->Add(EventTriggerType::Drag).AddListener(owner, [this, cardRef](PointerEventData& d) {
    GearEntry* entry = EntryOfCard(cardRef.Get());
    if (!entry || !entry->mTurnPageDrag) return;
    // The panel is no longer in a swipe, so the card lets go, and its EndDrag will not be passed
    // on either.
    if (!mDraggingToTurnPage) {
      entry->mTurnPageDrag = false;
      return;
    }
    OnLayoutDrag(d);
  });
  trigger->Add(EventTriggerType::EndDrag).AddListener(owner, [this, cardRef](PointerEventData& d) {
    GearEntry* entry = EntryOfCard(cardRef.Get());
    if (!entry || !entry->mTurnPageDrag) return;
    // Cleared before the call, since a page turn can destroy the entry.
    entry->mTurnPageDrag = false;
    OnLayoutEndDrag(d);
  });
}

UIModuleGearListing::GearEntry* UIModuleGearListing::EntryOfCard(const GameObject* card) const {
  // An entry whose card is destroyed has a null root, so a null card would match it without this
  // test.
  if (!card) return nullptr;
  for (const auto& entry : mEntries)
    if (entry->root() == card) return entry.get();
  return nullptr;
}

void UIModuleGearListing::SelectEntry(GearEntry* entry) {
  if (!entry) return;
  // The callbacks may refresh the list, which rebuilds the cards: what runs after them
  // looks the card up again.
  const GearPtr gear = entry->mGear;
  const ShardPtr shard = entry->mShard;
  const GameObject* card = entry->root();
  const DisplayMode mode = mMode;
  // The tap callback runs on every tap, even on the selected card; the selection callback further
  // down runs only when the selection changes. Both are copied before the call, so a callback that
  // replaces itself does not destroy the function being run.
  if (mode == DisplayMode::Gear) {
    if (const SelectEntryFunction tap = mTapEntryCallback) tap(gear);
  } else if (const SelectEntryFunctionShard tap = mTapEntryCallbackShard) {
    tap(shard);
  }
  entry = EntryOfCard(card);
  // The same card may show another item after the tap callback refreshed the list, so the records
  // are compared too; a card that changed hands is not selected.
  if (!entry || entry == mSelectedEntry || entry->mGear != gear || entry->mShard != shard) return;
  mSelectedEntry = entry;
  if (GameObject* frame = mHighlightFrame.Get()) {
    RectTransform* frameRect = frame->GetComponent<RectTransform>();
    // The grid places the cards by their own anchors: the frame takes them with the position.
    if (RectTransform* cardRect = entry->mRoot.Get(); frameRect && cardRect) {
      frameRect->SetAnchorMin(cardRect->anchorMin());
      frameRect->SetAnchorMax(cardRect->anchorMax());
      frameRect->SetPivot(cardRect->pivot());
      frameRect->SetAnchoredPosition(cardRect->anchoredPosition());
    }
    frame->SetActive(true);
    if (Animator* animator = mHighlightAnimator.Get()) animator->SetTrigger("Activate");
  }
  // Uses the mode read before the tap callback, to go with the gear and shard taken at that time.
  // It comes last because the callback may rebuild the cards, and nothing here touches the entry
  // afterwards.
  if (mode == DisplayMode::Gear) {
    if (const SelectEntryFunction select = mSelectEntryCallback) select(gear);
  } else if (const SelectEntryFunctionShard select = mSelectEntryCallbackShard) {
    select(shard);
  }
}

// Silent: no callback is told that the selection is gone.
void UIModuleGearListing::ClearSelection() {
  mSelectedEntry = nullptr;
  ShowPart(mHighlightFrame, false);
}

UIModuleGearListing::GearPtr UIModuleGearListing::GetSelectedGear() const {
  return mSelectedEntry && mMode == DisplayMode::Gear ? mSelectedEntry->mGear : nullptr;
}

UIModuleGearListing::ShardPtr UIModuleGearListing::GetSelectedShard() const {
  return mSelectedEntry && mMode == DisplayMode::Shard ? mSelectedEntry->mShard : nullptr;
}

std::vector<GameObject*> UIModuleGearListing::GetEntries() const {
  std::vector<GameObject*> roots;
  for (const auto& entry : mEntries) roots.push_back(entry->root());
  return roots;
}

// Covers only the items that have a card now: one page when paging, the whole list when scrolling.
std::vector<UIModuleGearListing::GearPtr> UIModuleGearListing::GetGearsInPage() const {
  std::vector<GearPtr> gears;
  for (const auto& entry : mEntries)
    if (entry->mGear) gears.push_back(entry->mGear);
  return gears;
}

void UIModuleGearListing::Foreach(const CustomForeachFunctionGeneric& fn) const {
  if (!fn) return;
  for (GameObject* root : GetEntries()) fn(root);
}

void UIModuleGearListing::Foreach(const CustomForeachFunction& fn) const {
  if (!fn || mMode != DisplayMode::Gear) return;
  // A copy: the function may change the cards.
  std::vector<std::pair<GearPtr, Ref<GameObject>>> cards;
  for (const auto& entry : mEntries) cards.emplace_back(entry->mGear, Ref<GameObject>(entry->root()));
  // A card destroyed by an earlier call arrives as null, so the function has to allow for that.
  for (const auto& [gear, root] : cards) fn(gear, root.Get());
}

void UIModuleGearListing::Foreach(const CustomForeachFunctionShard& fn) const {
  if (!fn || mMode != DisplayMode::Shard) return;
  std::vector<std::pair<ShardPtr, Ref<GameObject>>> cards;
  for (const auto& entry : mEntries) cards.emplace_back(entry->mShard, Ref<GameObject>(entry->root()));
  // The shard may be null as well, for an empty slot.
  for (const auto& [shard, root] : cards) fn(shard, root.Get());
}
