/*
 * Filters, sorts and shows a list of heroes as entries over grid objects, a page at a time or
 * through a sliding window. A refresh fills mFilteredList, sorts it, builds or refills mEntries,
 * and ends with the placeholder and the post-refresh callback. Paged entries start at the page
 * index times entriesPerPage; cloned Scroll entries start at mStartCursor, which Tick moves in
 * blocks through SlideUp and SlideDown. Entries hold a pointer back to the panel, and
 * mSelectedEntry points into mEntries, so entries must be released through ReleaseEntries or
 * DestroyEntries.
 */
#include "ui/widgets/UIModulePawnListing.h"

#include <algorithm>
#include <cstdlib>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "model/PawnView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "state/LocalPawnAid.h"
#include "state/LocalPlayer.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UIStateBubble.h"

// ---- PawnEntry ------------------------------------------------------------------------

UIModulePawnListing::PawnEntry::PawnEntry(UIModulePawnListing& owner, GameObject& object, int32_t index,
                                          bool dropTarget)
    : mOwner(&owner), mIndex(index), mDropTarget(dropTarget) {
  mRoot = Ref<RectTransform>(object.GetComponent<RectTransform>());
  mFrameGraphic = Ref<Graphic>(object.GetComponent<Graphic>());
  mAnimator = Ref<Animator>(object.GetComponent<Animator>());
  mTeamStatus = Ref<Graphic>(ExtensionFunctions::FindInChildren<Graphic>(&object, "Equipped"));
  mNicknameBG = Ref<GameObject>(object.Find("NicknameBG"));
  if (mNicknameBG) mNicknameBG->SetActive(false);
  // In Scroll mode mCollider stays null and eventTarget falls back to the entry's own object.
  if (owner.viewMode == PawnSelectViewMode::Page) mCollider = Ref<GameObject>(object.Find("Collider"));
  mFiller = std::make_unique<UIInfoFiller::Pawn>(&object, true, owner.showTooltips, false);
  // The name is hashed once here, so SetHighlighted can use the number each time.
  mHighlightedParameterID = Animator::StringToHash("IsHighlighted");
}

UIModulePawnListing::PawnEntry::~PawnEntry() {
  // The entry's object may outlive the entry (entries over existing children).
  mOwner->UnwireEntry(*this);
  // The bubble's check holds a bare pointer to this entry (see ShowEmptyBubble), so the bubble
  // must be gone before the entry is.
  if (mBubble) Object::DestroyImmediate(mBubble.Get());
}

GameObject* UIModulePawnListing::PawnEntry::object() const { return mRoot ? &mRoot->gameObject() : nullptr; }

GameObject* UIModulePawnListing::PawnEntry::eventTarget() const { return mCollider ? mCollider.Get() : object(); }

void UIModulePawnListing::PawnEntry::SetActiveDropbox(bool active) {
  mDropboxActive = active;
  if (!mAnimator) return;
  mAnimator->SetBool("OpenForDrop", active);
  // Closing also clears DragOver, since an entry closed while a drag hovers over it would
  // otherwise keep that state.
  if (!active) mAnimator->SetBool("DragOver", false);
}

// Null is a valid hero here: RefreshEntries passes it to empty an entry. The hero is stored before
// the filling, so taps and lookups use the new one even when there are no sprites to fill with.
void UIModulePawnListing::PawnEntry::SetPawn(PawnPtr pawn) {
  mPawn = std::move(pawn);
  if (UIRuntimeSpriteHolder* sprites = mOwner->runtimeSprites.Get()) mFiller->Refresh(mPawn, *sprites);
  else Log::Error("UIModulePawnListing {0}: no runtimeSprites, entry left unfilled", mOwner->gameObject().name());
  if (mNicknameBG) mNicknameBG->SetActive(mOwner->selectMode == PawnSelectMode::AidPawn);
}

void UIModulePawnListing::PawnEntry::SetHighlighted(bool highlighted) {
  if (mAnimator) mAnimator->SetBool(mHighlightedParameterID, highlighted);
}

// ---- Set-up ---------------------------------------------------------------------------

void UIModulePawnListing::EnsureInit() {
  // The refreshes call this first, so a panel can be given heroes before its own Init has run.
  if (!mInitialized) Init();
}

void UIModulePawnListing::Init() {
  if (mInitialized) return;
  mInitialized = true;
  GameObject& self = gameObject();
  mRoot = Ref<RectTransform>(self.GetComponent<RectTransform>());
  // The page turner is looked up only in Page mode, so viewMode has to be set before Init. In
  // Scroll mode mPageTurner stays null and the refreshes skip their paging steps.
  if (viewMode == PawnSelectViewMode::Page)
    mPageTurner = Ref<UIModulePageTurner>(ExtensionFunctions::FindInChildren<UIModulePageTurner>(&self, "PageTurner"));

  mGridLayout = Ref<GridLayoutGroup>(self.GetComponentInChildren<GridLayoutGroup>(true));
  if (mGridLayout) {
    GameObject& layout = mGridLayout->gameObject();
    mLayout = Ref<RectTransform>(layout.GetComponent<RectTransform>());
    if (mLayout) mLayoutOrigPosition = mLayout->anchoredPosition();
    mLayoutCanvasGroup = Ref<CanvasGroup>(layout.GetComponent<CanvasGroup>());
    mGridAnimation = Ref<UIModuleGridAnimation>(layout.GetComponent<UIModuleGridAnimation>());
    // The distance from one entry to the next is the cell plus the gap: a cell 100 high with a gap
    // of 10 gives 110.
    mItemSize = mGridLayout->cellSize() + mGridLayout->spacing();
  } else {
    Log::Error("UIModulePawnListing {0}: no layout for the entries", self.name());
  }

  // Scroll mode takes its window size from rows times columns, so a zero in either would leave it
  // without entries. Page mode takes its size from entriesPerPage and is not checked.
  if (viewMode == PawnSelectViewMode::Scroll && (defaultCols < 1 || defaultRows < 1)) {
    Log::Error("Please Set defaultCols or defaultRows!!");
    if (defaultRows < 1) defaultRows = DefaultRowsPawnListing;
    if (defaultCols < 1) defaultCols = DefaultColsPawnListing;
  }
  // Computed after the fallbacks above. This is the block by which the scroll window grows and
  // moves: 4 rows of 5 give 20.
  mDefaultEntries = defaultRows * defaultCols;

  mChildScrollRect = Ref<ScrollRect>(self.GetComponentInChildren<ScrollRect>(true));
  GameObject* layout = mLayout ? &mLayout->gameObject() : nullptr;
  // Accepts null and then returns an empty reference, so each of these children may be absent.
  auto hide = [](GameObject* o) {
    if (o) o->SetActive(false);
    return Ref<GameObject>(o);
  };
  mTemplate = hide(layout ? layout->Find("Template") : nullptr);
  mDragTemplate = hide(self.Find("DragTemplate"));
  mPlaceholder = hide(layout ? layout->Find("Placeholder") : nullptr);
  if (Text* empty = mPlaceholder ? mPlaceholder->GetComponent<Text>() : nullptr)
    empty->SetText(Localization::Get(placeholderKey));
  mDropBox = hide(self.Find("DropBox"));
  if (mLayout) mLayout->GetWorldCorners(mLayoutWorldCorners);
  WirePanel();

  if (mPageTurner) mPageTurner->OnPageTurn.AddListener(Ref<Object>(this), [this](int page) { OnPageTurn(page); });
}

// ---- Refreshes ------------------------------------------------------------------------

void UIModulePawnListing::RefreshWithFilter(FilterFunction filter) {
  EnsureInit();
  mFilter = std::move(filter);
  // Puts the page turner back on page 0 with a single page. Refresh below keeps the turner's
  // current page when it sets the real count, so without this a new filter would open on the old
  // page.
  if (mPageTurner) mPageTurner->Setup(0, 0, 1);
  Refresh(false);
}

void UIModulePawnListing::Refresh(bool changeFilter) {
  EnsureInit();
  // With false the scroll window stays where it was.
  if (changeFilter) mStartCursor = 0;
  mFilteredList.clear();
  // An empty filter keeps every hero.
  const auto keep = [this](const std::vector<PawnPtr>& pawns) {
    for (const PawnPtr& pawn : pawns)
      if (!mFilter || mFilter(pawn)) mFilteredList.push_back(pawn);
  };
  keep(LocalPlayer::pawns());
  // Lent heroes follow the own ones in AidPawn mode, before sorting.
  if (selectMode == PawnSelectMode::AidPawn) keep(LocalPawnAid::aidPawns());
  Sort();
  // Setup clamps the kept page to the new count, so the page must be read only afterwards. On page
  // index 4, a list that shrinks to 12 heroes at 10 a page has 2 pages, and page 1 is built.
  if (mPageTurner)
    mPageTurner->Setup(mPageTurner->currentPage(), static_cast<int>(mFilteredList.size()), entriesPerPage);
  const int32_t page = viewMode == PawnSelectViewMode::Page && mPageTurner ? mPageTurner->currentPage() : 0;
  GenerateEntries(page, 0);
  UpdatePlaceholder();
  PostRefresh();
}

void UIModulePawnListing::TakeArray(std::span<const PawnPtr> pawns) {
  EnsureInit();
  // The given heroes replace the list as they are; mFilter is not applied to them.
  mFilteredList.assign(pawns.begin(), pawns.end());
  Sort();
}

void UIModulePawnListing::Refresh(std::span<const PawnPtr> pawns) {
  TakeArray(pawns);
  const int32_t page = mPageTurner ? mPageTurner->currentPage() : 0;
  // Entries that exist are refilled in place, which keeps their objects. Their number does not
  // change here, so a longer list gets no new entries from this call.
  if (!mEntries.empty()) RefreshEntries(page);
  else GenerateEntries(page, 0);
  if (mPageTurner) mPageTurner->Setup(page, static_cast<int>(mFilteredList.size()), entriesPerPage);
  UpdatePlaceholder();
  PostRefresh();
}

void UIModulePawnListing::RefreshWithPageTurner(std::span<const PawnPtr> pawns) {
  TakeArray(pawns);
  int32_t page = 0;
  if (mPageTurner) {
    // Setup runs before the page is read, so the entries are built for a page that exists. Unlike
    // the overload of Refresh that takes heroes, this one rebuilds the entries each time.
    mPageTurner->Setup(mPageTurner->currentPage(), static_cast<int>(mFilteredList.size()), entriesPerPage);
    page = mPageTurner->currentPage();
  } else {
    Log::Warning("UIModulePawnListing {0}: RefreshWithPageTurner without a page turner", gameObject().name());
  }
  GenerateEntries(page, 0);
  UpdatePlaceholder();
  PostRefresh();
}

void UIModulePawnListing::Sort() {
  // The comparer returns a signed number: below zero puts the first hero ahead, and zero leaves
  // the two in list order. Without a comparer the list keeps the order it was filled in.
  if (!mSortComparer) return;
  // Equal heroes may come in any order; a stable sort keeps that order the roster's and
  // stays within the list even for a comparer that is not a strict ordering.
  std::stable_sort(mFilteredList.begin(), mFilteredList.end(),
                   [this](const PawnPtr& a, const PawnPtr& b) { return mSortComparer(a, b) < 0; });
}

void UIModulePawnListing::UpdatePlaceholder() {
  if (mPlaceholder) mPlaceholder->SetActive(mFilteredList.empty());
}

void UIModulePawnListing::PostRefresh() {
  if (mPostRefreshFunction) mPostRefreshFunction();
}

// ---- Entries --------------------------------------------------------------------------

UIModulePawnListing::PawnEntry& UIModulePawnListing::AddEntry(GameObject& object, int32_t index) {
  auto entry = std::make_unique<PawnEntry>(*this, object, index, mIndividualDropbox);
  // The entry lives on the heap, so this pointer and the returned reference stay valid when the
  // vector grows or is rotated, until the entry is released.
  PawnEntry* raw = entry.get();
  raw->mTapButton = Ref<Button>(raw->eventTarget()->GetComponent<Button>());
  WireEntry(*raw);
  mEntries.push_back(std::move(entry));
  return *raw;
}

void UIModulePawnListing::DestroyEntries() {
  // The objects are collected first, because they can no longer be reached through the entries
  // after the release. The entries go before their objects so that each destructor can still
  // unwire from a live object.
  std::vector<Ref<GameObject>> objects;
  for (auto& entry : mEntries) objects.emplace_back(entry->object());
  ReleaseEntries();
  for (auto& o : objects)
    if (o) Object::DestroyImmediate(o.Get());
}

void UIModulePawnListing::ReleaseEntries() {
  // An entry that goes in the middle of a drag takes its copy with it; the drag count
  // falls for each, after the list is consistent, so the end-drag callback that closes
  // the drop targets sees no half-destroyed entry.
  int endedDrags = 0;
  for (auto& entry : mEntries)
    if (DragEntry* copy = entry->mDragEntry.Get()) {
      Object::DestroyImmediate(&copy->gameObject());
      entry->mDragEntry = nullptr;
      ++endedDrags;
    }
  // The selection points at an entry that is about to go, and a long press in progress belongs to
  // one, so both are reset before the entries are cleared.
  mSelectedEntry = nullptr;
  mLongPress = mLongPressStart = false;
  mLongPressTime = 0.0f;
  mEntries.clear();
  for (int i = 0; i < endedDrags; ++i) DecDrag();
}

UIModulePawnListing::~UIModulePawnListing() {
  // Entries unwire from their objects; no callback runs while the panel goes.
  mEndDragCallback = nullptr;
  // Cleared here and not left to member destruction: each entry's destructor calls back into
  // UnwireEntry, which needs the panel's other members still alive.
  mEntries.clear();
}

void UIModulePawnListing::RebuildLayout() {
  if (mGridLayout) mGridLayout->Rebuild();
}

// Builds mEntries afresh from mFilteredList. With useExistingEntries the entries are laid over the
// layout's own children, which are neither created nor destroyed here; otherwise the old objects
// are destroyed and the template is cloned for each hero shown. When cloning, page index 2 at 10 a
// page starts at hero 20, while Scroll mode starts at mStartCursor and ignores pageIndex.
void UIModulePawnListing::GenerateEntries(int32_t pageIndex, int32_t pageTurnOffset) {
  if (viewMode == PawnSelectViewMode::Scroll) entriesPerPage = mDefaultEntries;
  // A negative size counts as 0; the cast to std::size_t further down would turn it into a huge
  // number.
  const int32_t perPage = std::max(0, entriesPerPage);
  const auto count = static_cast<int64_t>(mFilteredList.size());

  if (useExistingEntries) {
    // A later build starts over on the same children.
    ReleaseEntries();
    if (GameObject* layout = mLayout ? &mLayout->gameObject() : nullptr) {
      int32_t k = 0;
      for (int i = 0; i < layout->childCount(); ++i) {
        GameObject* child = layout->GetChild(i);
        // The template and the placeholder sit among the same children but use up no index, since
        // k advances only for real entries. With 10 a page, the third real child on page index 1
        // gets hero 12.
        if (child == mTemplate.Get() || child == mPlaceholder.Get()) continue;
        const int64_t index = static_cast<int64_t>(pageIndex) * perPage + k++;
        if (index < 0 || index >= count) break;  // children past the list get no entry
        AddEntry(*child, static_cast<int32_t>(index)).SetPawn(mFilteredList[static_cast<std::size_t>(index)]);
      }
    }
  } else {
    DestroyEntries();
    const int64_t first =
        viewMode == PawnSelectViewMode::Scroll ? mStartCursor : static_cast<int64_t>(pageIndex) * perPage;
    if (mTemplate && mTemplate->parent()) {
      for (int32_t i = 0; i < perPage && first + i < count; ++i) {
        // A negative start builds nothing for the indices below 0: page -1 at 10 a page covers -10
        // to -1, and all are skipped.
        if (first + i < 0) continue;
        GameObject* clone = Instantiate(*mTemplate, mTemplate->parent());
        // The template is kept inactive, so its clone has to be switched on.
        clone->SetActive(true);
        AddEntry(*clone, static_cast<int32_t>(first + i));
      }
    } else if (count > 0) {
      Log::Error("UIModulePawnListing {0}: no \"Template\" to build entries from", gameObject().name());
    }
    RebuildLayout();
    const std::size_t shown = std::min(static_cast<std::size_t>(perPage), mEntries.size());
    // The hero comes from the mIndex each entry was given, not from k, which counts from 0 on each
    // page.
    for (std::size_t k = 0; k < shown; ++k)
      mEntries[k]->SetPawn(mFilteredList[static_cast<std::size_t>(mEntries[k]->mIndex)]);
  }
  ComputeDragDirections();

  PlayGridAnimation(pageTurnOffset, true);
}

void UIModulePawnListing::RefreshEntries(int32_t pageIndex) {
  const auto count = static_cast<int64_t>(mFilteredList.size());
  // Without a page turner the callers pass page 0, so in Scroll mode the base is just the cursor:
  // with the cursor at 20, the entry at position 3 shows hero 23.
  const int64_t base =
      static_cast<int64_t>(pageIndex) * entriesPerPage + (viewMode == PawnSelectViewMode::Scroll ? mStartCursor : 0);
  // Entries past the end of a shorter list are emptied: they would show heroes that are
  // no longer in it (and a tap would report them).
  for (int64_t k = 0; k < entriesPerPage && k < static_cast<int64_t>(mEntries.size()); ++k) {
    const int64_t index = base + k;
    const bool inside = index >= 0 && index < count;
    mEntries[static_cast<std::size_t>(k)]->SetPawn(inside ? mFilteredList[static_cast<std::size_t>(index)] : nullptr);
  }
  // The selected entry may show another hero now, so the selection is dropped.
  DeselectEntry();
}

void UIModulePawnListing::Foreach(const CustomForeachFunction& fn) const {
  if (!fn) return;
  // The callback has to accept a null hero, which is what an emptied entry holds.
  for (const auto& entry : mEntries) fn(entry->mPawn, entry->mRoot.Get());
}

UIModulePawnListing::PawnEntry* UIModulePawnListing::GetEntry(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < mEntries.size()
             ? mEntries[static_cast<std::size_t>(index)].get()
             : nullptr;
}

// The result runs parallel to the entries, with null for emptied ones, so a position in it is also
// the index for GetEntry.
std::vector<UIModulePawnListing::PawnPtr> UIModulePawnListing::GetPawnsInPage() const {
  std::vector<PawnPtr> pawns;
  pawns.reserve(mEntries.size());
  for (const auto& entry : mEntries) pawns.push_back(entry->mPawn);
  return pawns;
}

RectTransform* UIModulePawnListing::GetTransformOfPawn(const PawnPtr& pawn) const {
  for (const auto& entry : mEntries)
    if (entry->mPawn == pawn) return entry->mRoot.Get();
  return nullptr;
}

UIModuleGridAnimation* UIModulePawnListing::gridAnimation() const { return mGridAnimation.Get(); }
GameObject* UIModulePawnListing::placeholder() const { return mPlaceholder.Get(); }
RectTransform* UIModulePawnListing::layoutRoot() const { return mLayout.Get(); }

// ---- Selection ------------------------------------------------------------------------

void UIModulePawnListing::SelectEntry(PawnEntry* entry) {
  if (entry == mSelectedEntry) return;
  if (mSelectedEntry) mSelectedEntry->SetHighlighted(false);
  mSelectedEntry = entry;
  if (mSelectedEntry) mSelectedEntry->SetHighlighted(true);
}

void UIModulePawnListing::TrySelectEntry(const PawnPtr& pawn) {
  PawnEntry* found = nullptr;
  // If several entries show the hero, the last one is selected, whereas GetTransformOfPawn returns
  // the first. A hero that is not shown clears the selection.
  for (const auto& entry : mEntries)
    if (entry->mPawn == pawn) found = entry.get();
  if (found) SelectEntry(found);
  else DeselectEntry();
}

void UIModulePawnListing::DeselectEntry() {
  if (mSelectedEntry) mSelectedEntry->SetHighlighted(false);
  mSelectedEntry = nullptr;
}

void UIModulePawnListing::OnLongPressSelectEntry(PawnEntry* entry) { mSelectedEntry = entry; }

void UIModulePawnListing::OnTapEntry(PawnEntry* entry) {
  if (!entry) return;
  // Selecting comes first, so the callback sees the new selection. Tapping the entry that is
  // already selected changes no highlight but is still reported.
  SelectEntry(entry);
  if (mTapEntryCallback) mTapEntryCallback(entry->mPawn);
}

void UIModulePawnListing::ShowEmptyBubble(bool show) {
  for (const auto& entry : mEntries) {
    if (show) {
      // Repeated calls with true add no second bubble. The check given to the bubble reads mPawn
      // each time it is asked, so it follows later SetPawn calls.
      if (!entry->mBubble) {
        PawnEntry* raw = entry.get();
        GameObject* root = entry->object() ? entry->object()->Find("BubbleRoot") : nullptr;
        entry->mBubble = Ref<UIStateBubble>(UIStateBubble::AddBubble(root, {[raw] { return raw->mPawn == nullptr; }}));
      }
    } else if (entry->mBubble) {
      Object::DestroyImmediate(entry->mBubble.Get());
      entry->mBubble = nullptr;
    }
  }
}

// ---- Scroll window --------------------------------------------------------------------

void UIModulePawnListing::Tick(float deltaTime) {
  TickLayoutMotion(deltaTime);
  TickLongPress(deltaTime);
  // A press of the primary pointer clears the pending check, a release sets it.
  const bool held = Input::GetMouseButton(0);
  // Only a change of the held state is passed on, not each frame of a long hold.
  if (held != mPrimaryHeld) OnPrimaryPointer(held);
  mPrimaryHeld = held;
  // The layout motion and the press handling above run in both modes; only the window check is
  // limited to Scroll. Each branch below clears the flag before it slides, so one pending check
  // moves the window once at most, even if the position stays in the zone.
  if (viewMode != PawnSelectViewMode::Scroll || !mChildScrollRect || !mClicked) return;
  const float position = mChildScrollRect->verticalNormalizedPosition();
  if (position > scrollTopZone) {
    mClicked = false;
    SlideUp();
  } else if (position < scrollBottomZone) {
    mClicked = false;
    SlideDown();
  }
}

// Moves the window one block down. It first grows by cloning a block at the end, and once it holds
// more than mDefaultEntries times mExtendMultiple entries it moves the first block to the end
// instead. With blocks of 20, a multiple of 2 and 100 heroes, the entries grow from 20 to 40 and
// 60; the next slide sets the cursor to 20 and the window covers heroes 20 to 79.
void UIModulePawnListing::SlideDown() {
  const auto count = static_cast<int64_t>(mFilteredList.size());
  const int64_t blocks = static_cast<int64_t>(mDefaultEntries) * mExtendMultiple;
  // No hero lies beyond the first block of the window, so nothing moves and no callback runs.
  if (mStartCursor + static_cast<int64_t>(mDefaultEntries) >= count) return;
  float shift = 0.0f;
  if (static_cast<int64_t>(mEntries.size()) > blocks) {
    if (mStartCursor + blocks < count) {
      mStartCursor += mDefaultEntries;
      RotateEntries(mDefaultEntries);
      // Taking a block off the top pulls the remaining rows up by its height. The layout moves the
      // other way by the same amount, so the heroes in view stay put: an item height of 110 and 4
      // rows give -440.
      shift = -(itemHeight() * static_cast<float>(defaultRows));
    }
  } else if (mTemplate && mTemplate->parent()) {
    const auto existing = static_cast<int64_t>(mEntries.size());
    for (int64_t i = 0; i < mDefaultEntries && mStartCursor + existing + i < count; ++i) {
      GameObject* clone = Instantiate(*mTemplate, mTemplate->parent());
      clone->SetActive(true);
      // The new entry has no hero yet; AfterSlide notices the difference and fills it. Growing at
      // the end moves none of the rows above, so shift stays 0.
      AddEntry(*clone, static_cast<int32_t>(mStartCursor + existing + i));
    }
    RebuildLayout();
  }
  AfterSlide(shift);
}

void UIModulePawnListing::SlideUp() {
  if (mStartCursor < 1) return;
  // With the cursor at 40, 60 entries and blocks of 20, the cursor becomes 20 and the last 20
  // entries move to the front. A window smaller than a block steps back by its own size.
  const int32_t step = std::min(static_cast<int32_t>(mEntries.size()), mDefaultEntries);
  mStartCursor -= step;
  RotateEntries(-step);
  AfterSlide(itemHeight() * static_cast<float>(defaultRows));
}

void UIModulePawnListing::RotateEntries(int32_t delta) {
  // The block that leaves one end of the window moves, object and entry, to the other
  // end: the entries in between keep their heroes and need no refill.
  const auto n = static_cast<int32_t>(mEntries.size());
  // A step as large as the window would leave no entry to keep, so nothing is moved and AfterSlide
  // refills the entries where they are.
  if (delta == 0 || n == 0 || std::abs(delta) >= n) return;
  if (delta > 0) {
    // Sending the objects to the end one by one from the front keeps their order: A B C D with a
    // delta of 2 becomes C D A B. The vector is rotated the same way, so mEntries stays in the
    // order of the objects on screen.
    for (int32_t k = 0; k < delta; ++k)
      if (GameObject* o = mEntries[static_cast<std::size_t>(k)]->object()) o->SetAsLastSibling();
    std::rotate(mEntries.begin(), mEntries.begin() + delta, mEntries.end());
  } else {
    GameObject* first = mEntries.front()->object();
    // The block goes in at the first entry's own sibling index and not at 0, because the template
    // or placeholder may come before the entries. With A B C D and a delta of -2, C lands on the
    // target and D one after it.
    const int target = first ? first->GetSiblingIndex() : 0;
    for (int32_t k = 0; k < -delta; ++k)
      if (GameObject* o = mEntries[static_cast<std::size_t>(n + delta + k)]->object()) o->SetSiblingIndex(target + k);
    std::rotate(mEntries.begin(), mEntries.end() + delta, mEntries.end());
  }
  RebuildLayout();
}

void UIModulePawnListing::AfterSlide(float shift) {
  const auto count = static_cast<int64_t>(mFilteredList.size());
  for (std::size_t k = 0; k < mEntries.size(); ++k) {
    PawnEntry& entry = *mEntries[k];
    const int64_t index = mStartCursor + static_cast<int64_t>(k);
    // After a move each entry stands for a different list position, so the index is set again for
    // all, including those that keep their hero.
    entry.mIndex = static_cast<int32_t>(index);
    const bool inside = index >= 0 && index < count;
    GameObject* o = entry.object();
    // An entry that already shows its hero (kept by the rotation) is not filled again.
    if (inside && (entry.mPawn != mFilteredList[static_cast<std::size_t>(index)] || (o && !o->activeSelf())))
      entry.SetPawn(mFilteredList[static_cast<std::size_t>(index)]);
    // Entries past the end of the list are hidden, not destroyed, and keep their last hero. When
    // such an entry comes back into range it is filled again, even if the hero is the same,
    // because its object was inactive.
    if (o) o->SetActive(inside);
    if (inside) ComputeDragDirections(entry);
  }
  if (mLayout) {
    Transform& t = mLayout->transform();
    glm::vec3 p = t.localPosition();
    // Added to the current position, so the scroll offset reached so far is kept.
    p.y += shift;
    t.SetLocalPosition(p);
  }
  PostRefresh();
}

// ---- Registration ---------------------------------------------------------------------

namespace {

// The two modes are 0 and 1; any other value from data is logged and the field kept.
template <class E, E UIModulePawnListing::*Field>
void SetChoice(UIModulePawnListing& l, const int& v) {
  if (v == 0 || v == 1) l.*Field = static_cast<E>(v);
  else Log::Warning("UIModulePawnListing: mode {0} is unknown, kept", v);
}
template <class E, E UIModulePawnListing::*Field>
int GetChoice(const UIModulePawnListing& l) {
  // Gives back the same number that SetChoice accepts, so a value read here can be set again.
  return static_cast<int>(l.*Field);
}

}  // namespace

void UIModulePawnListing::Register() {
  using L = UIModulePawnListing;
  auto r = ComponentRegistry::Register<L>("UIModulePawnListing");
  // Init reads viewMode, the rows and columns and the placeholder key once. Changing them after
  // that does not look up a page turner, resize the scroll block or change the placeholder's text.
  AddProperties(r)
      .Property<int>("selectMode", &SetChoice<PawnSelectMode, &L::selectMode>,
                     &GetChoice<PawnSelectMode, &L::selectMode>)
      .Property<int>("viewMode", &SetChoice<PawnSelectViewMode, &L::viewMode>,
                     &GetChoice<PawnSelectViewMode, &L::viewMode>)
      .Property("useExistingEntries", &L::useExistingEntries)
      .Property("allowEntryDragging", &L::allowEntryDragging)
      .Property("entryDragAtAnyDirection", &L::entryDragAtAnyDirection)
      .Property("entryDragVector", &L::entryDragVector)
      .Property("showTooltips", &L::showTooltips)
      .Property("defaultRows", &L::defaultRows)
      .Property("defaultCols", &L::defaultCols)
      .Property("placeholderKey", &L::placeholderKey);
}
