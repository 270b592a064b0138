#pragma once
// UIModuleTaskDispatch: the dispatch panel of the bounty board ("TaskDispatchModule"), in
// which the player picks up to three heroes for one task slot and sends them. The task
// asks for at most mTotalCount heroes, at least mRarityCount of them of rarity mRarity or
// more, and one hero of each nonzero faction column among the first mTotalCount. The
// panel shows that many hero cells, the rarity count and the faction marks, each mark
// satisfied by one placed hero of its faction; dispatch is enabled once every shown mark
// is satisfied and the rarity count is met, so a team smaller than mTotalCount can go.
// The hero list leaves out heroes on dispatched slots and can be filtered by faction;
// a tap puts a hero in the first shown cell that is empty or holds a hero of its kind,
// or takes it out again. Auto-fill places the board's automatic team. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "hub/BountyPanel.h"
#include "platform/Ref.h"
#include "tables/BountyTaskTable.h"

class Button;
class GameObject;
class Image;
class Text;
class UIModulePawnListing;
class UIModuleTabBar;
class UISystemBountyTask;
namespace UIInfoFiller {
class Merchandise;
class Pawn;
}  // namespace UIInfoFiller
namespace Wrapper {
class Pawn;
}

class UIModuleTaskDispatch : public BountyPanel {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  static constexpr int kCells = 3;

  // One hero place of the team.
  struct PawnCell {
    Ref<GameObject> mObject;
    std::unique_ptr<UIInfoFiller::Pawn> mFiller;
    PawnPtr mPawn;
  };
  // One faction the task asks for.
  struct FactionCell {
    Ref<GameObject> mObject;
    Ref<Image> mIcon;
    Ref<GameObject> mSelectMark;
    int32_t mFactionId = 0;  // 0: hidden
    bool mSelected = false;
  };

  void SetOwner(UISystemBountyTask* board);
  void SetTaskIndex(int32_t index) { mIndex = index; }
  void TransitionIn() override;
  void Refresh() override;
  // Rarity count, faction marks, the dispatch button, then the list without moving it.
  void RefreshCondition();

  // A hero of the list was tapped or long-pressed.
  void OnTapListEntry(const PawnPtr& pawn);
  // A team cell was tapped: a filled one is emptied.
  void OnCellClick(int cell);
  void OnFactionFilter(int index);
  void OnButtonDispatch();
  // Auto-fill: the automatic team of the task in the cells.
  void OnButtonDispatchAll();
  void OnButtonClose() { TransitionOut(); }

  // The list's order: level, rarity and limit break descending, then class group and
  // kind ascending. Negative when a comes first.
  static int Comparer(const PawnPtr& a, const PawnPtr& b);

  int32_t taskIndex() const { return mIndex; }
  const std::array<PawnCell, kCells>& cells() const { return mSelectPawns; }
  const std::array<FactionCell, kCells>& factions() const { return mFactions; }
  Button* dispatchButton() const;
  UIModulePawnListing* pawnListing() const { return mPawnListing.Get(); }
  int32_t filteredFaction() const { return mFilteredFaction; }
  // Highlight copies placed on list entries now.
  int highlightCount() const;

  UIModuleTaskDispatch();
  ~UIModuleTaskDispatch() override;
  static void Register();

 protected:
  void Init() override;

 private:
  bool CellShown(int cell) const;
  // The first shown cell that is empty or holds a hero of the kind; -1 when none.
  int GetPositionIndex(const PawnPtr& pawn) const;
  void SetCell(int cell, PawnPtr pawn);
  bool PawnFilter(const PawnPtr& pawn) const;
  void RefreshSelectionHighlights();

  Ref<UISystemBountyTask> mOwner;
  Ref<Text> mTitle;
  Ref<Text> mDuration;
  Ref<Text> mRarityCount;
  Ref<Image> mRarityIcon;
  std::unique_ptr<UIInfoFiller::Merchandise> mInfoFiller;
  std::array<PawnCell, kCells> mSelectPawns;
  std::array<FactionCell, kCells> mFactions;
  std::vector<Ref<GameObject>> mHighlights;
  int32_t mFilteredFaction = 0;
  Ref<UIModulePawnListing> mPawnListing;
  Ref<UIModuleTabBar> mFactionFilter;
  Ref<GameObject> mHighlightTemplate;
  Ref<Button> mButtonDispatch;
  Ref<Button> mButtonDispatchAll;
  int32_t mIndex = -1;
  std::shared_ptr<BountyTaskTable::Data> mTableData;
  bool mInitialized = false;
};
