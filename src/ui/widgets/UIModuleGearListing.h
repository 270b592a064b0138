#pragma once
// UIModuleGearListing: lists the player's gear or shard stacks as cards, in pages of
// entriesPerPage turned by a page turner (and, with turnPageWithSwipe, by swiping) or as
// one scrolled strip, through the screen's filter, order, tap and selection callbacks.
// One card at a time is selected and framed by "HighlightFrame"; "Placeholder" shows
// for an empty list. The cards keep references to the records and never change them.
//
//   listing->SetSelectEntryCallback([](const GearPtr& gear) { ... });
//   listing->Refresh([](const GearPtr& gear) { return gear->rarity() > 1; }, nullptr, true);
//
// Children: paging: "Layout" and "PageTurner"; scrolling: "Scroll" and
// "Scroll/Viewport/Content". Under the layout "Template" (a card with a gear and a shard
// filler and a button), "HighlightFrame" (with an animator) and, when paging,
// "Placeholder"; when scrolling "Placeholder" sits under the scroll view. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Ref.h"
#include "ui/widgets/PagedListingPanel.h"

class Animator;
class GameObject;
class RectTransform;
namespace DataStructure {
class ShardInstance;
}
namespace Wrapper {
class Gear;
}
namespace UIInfoFiller {
class Gear;
class Shard;
}  // namespace UIInfoFiller

class UIModuleGearListing : public PagedListingPanel {
 public:
  enum class DisplayMode : int32_t { Gear = 0, Shard = 1 };

  using GearPtr = std::shared_ptr<Wrapper::Gear>;
  using ShardPtr = std::shared_ptr<DataStructure::ShardInstance>;
  using FilterFunction = std::function<bool(const GearPtr&)>;
  using FilterFunctionShard = std::function<bool(const ShardPtr&)>;
  // Below 0 when the first goes first.
  using SortComparer = std::function<int(const GearPtr&, const GearPtr&)>;
  using SortComparerShard = std::function<int(const ShardPtr&, const ShardPtr&)>;
  using SelectEntryFunction = std::function<void(const GearPtr&)>;
  using SelectEntryFunctionShard = std::function<void(const ShardPtr&)>;
  using CustomForeachFunctionGeneric = std::function<void(GameObject*)>;
  using CustomForeachFunction = std::function<void(const GearPtr&, GameObject*)>;
  using CustomForeachFunctionShard = std::function<void(const ShardPtr&, GameObject*)>;

  // A tap travels less than this (squared) in less than kTapSeconds.
  static constexpr float kTapSquaredDistance = 100.0f;
  static constexpr float kTapSeconds = 0.5f;

  // One card, showing one gear or one shard stack.
  class GearEntry {
   public:
    GearEntry(GameObject& card, UIModuleGearListing& owner);
    ~GearEntry();
    GearEntry(const GearEntry&) = delete;
    GearEntry& operator=(const GearEntry&) = delete;

    void Setup(const GearPtr& gear);
    void Setup(const ShardPtr& shard);
    GameObject* root() const;

    Ref<RectTransform> mRoot;
    UIModuleGearListing* mOwner;
    std::unique_ptr<UIInfoFiller::Gear> mGearFiller;
    std::unique_ptr<UIInfoFiller::Shard> mShardFiller;
    GearPtr mGear;
    ShardPtr mShard;
    bool mPointerDown = false;
    glm::vec2 mPointerDownPosition{0.0f};
    float mPointerDownTime = 0.0f;
    bool mTurnPageDrag = false;
    int32_t mShardAmount = 0;
    // Gear fills so far; a card left alone keeps its count.
    int32_t mFillCount = 0;
  };

  // ---- Settings (set by the panel's template; the others are the base's) -------------
  NavigateMode navigateMode = NavigateMode::Scrolling;

  void Init() override;

  // The inventory's gear that passes the filter (all for none), sorted.
  void Refresh(FilterFunction filter, bool resetPage);
  // The same, on the page of the preselected gear (resetPage only applies without one).
  void Refresh(FilterFunction filter, const GearPtr& preselected, bool resetPage);
  // The player's shard stacks that pass the filter, sorted.
  void Refresh(FilterFunctionShard filter, bool resetPage);
  // Exactly these items, sorted; the page turner keeps its page unless resetPage.
  void Refresh(std::span<const GearPtr> gears, bool resetPage);
  void Refresh(std::span<const ShardPtr> shards, bool resetPage);

  void SetSelectEntryCallback(SelectEntryFunction fn) { mSelectEntryCallback = std::move(fn); }
  void SetTapEntryCallback(SelectEntryFunction fn) { mTapEntryCallback = std::move(fn); }
  void SetSortComparer(SortComparer fn) { mSortComparer = std::move(fn); }
  void SetSelectEntryCallbackShard(SelectEntryFunctionShard fn) { mSelectEntryCallbackShard = std::move(fn); }
  void SetTapEntryCallbackShard(SelectEntryFunctionShard fn) { mTapEntryCallbackShard = std::move(fn); }
  void SetSortComparerShard(SortComparerShard fn) { mSortComparerShard = std::move(fn); }

  void Foreach(const CustomForeachFunctionGeneric& fn) const;
  void Foreach(const CustomForeachFunction& fn) const;
  void Foreach(const CustomForeachFunctionShard& fn) const;
  std::vector<GameObject*> GetEntries() const;
  std::vector<GearPtr> GetGearsInPage() const;
  GearPtr GetSelectedGear() const;
  ShardPtr GetSelectedShard() const;
  void ClearSelection();

  DisplayMode mode() const { return mMode; }
  const std::vector<GearPtr>& filteredList() const { return mFilteredList; }
  const std::vector<ShardPtr>& filteredListShard() const { return mFilteredListShard; }
  const std::vector<std::unique_ptr<GearEntry>>& entries() const { return mEntries; }
  GameObject* highlightFrame() const { return mHighlightFrame.Get(); }

  // A card was tapped (its button, or a pointer up that is a tap).
  void SelectEntry(GearEntry* entry);

  static void Register();

 private:
  void RefreshFromInventory(bool resetPage, const GearPtr& preselected);
  void FinishRefresh(int page);
  int PageCount() const;
  std::size_t ItemCount() const;
  void GenerateEntries(int32_t pageIndex, int32_t pageTurnOffset) override;
  // With swipe paging a card is a tap target and a handle of the swipe.
  void WireCard(GameObject& card);
  GearEntry* EntryOfCard(const GameObject* card) const;

  Ref<GameObject> mTemplate;
  Ref<Animator> mHighlightAnimator;

  DisplayMode mMode = DisplayMode::Gear;
  FilterFunction mFilter;
  SortComparer mSortComparer;
  SelectEntryFunction mSelectEntryCallback;
  SelectEntryFunction mTapEntryCallback;
  FilterFunctionShard mFilterShard;
  SortComparerShard mSortComparerShard;
  SelectEntryFunctionShard mSelectEntryCallbackShard;
  SelectEntryFunctionShard mTapEntryCallbackShard;
  std::vector<GearPtr> mFilteredList;
  std::vector<ShardPtr> mFilteredListShard;
  std::vector<std::unique_ptr<GearEntry>> mEntries;
  GearEntry* mSelectedEntry = nullptr;
  GearPtr mPreselectedGear;
};
