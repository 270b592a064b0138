#pragma once
// UIModuleDispatchAll: the dispatch-all confirmation of the bounty board
// ("DispatchAllModule"). The board plans a complete automatic team for every open slot
// when its button is pressed and hands the plan over; the panel lists one row per
// planned slot (the plan's last slot first) with its task, heroes and a toggle, and
// confirming sends one BountyTaskDispatch (6064) covering every toggled row. It never
// plans again: what was planned is what it shows and sends. Rows, once made for a slot,
// stay and are reused while the board lives. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <tsl/ordered_map.h>

#include "hub/BountyPanel.h"
#include "hub/BountyTaskCard.h"
#include "platform/Ref.h"

class GameObject;
class Image;
class Text;
class Toggle;
class UISystemBountyTask;
namespace UIInfoFiller {
class Pawn;
}
namespace Wrapper {
class Pawn;
}

class UIModuleDispatchAll : public BountyPanel {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  using Plan = tsl::ordered_map<int32_t, std::vector<PawnPtr>>;

  // One planned slot.
  class TaskCell {
   public:
    TaskCell(UIModuleDispatchAll& owner, GameObject& object, int32_t index);
    ~TaskCell();
    void Refresh();
    void RefreshPawnList(const std::vector<PawnPtr>& pawns);
    // Shown and toggled on.
    bool selected() const;
    GameObject* object() const { return mObject.Get(); }
    Toggle* toggle() const { return mToggleSelect.Get(); }

   private:
    UIModuleDispatchAll* mOwner;
    int32_t mIndex;
    Ref<GameObject> mObject;
    BountyTaskCard mCard;
    Ref<Image> mRarityIcon;
    Ref<Text> mRarityCount;
    Ref<Toggle> mToggleSelect;
    std::array<Ref<GameObject>, 3> mPawnRoots;
    std::array<std::unique_ptr<UIInfoFiller::Pawn>, 3> mGamePawns;
    std::array<Ref<Image>, 3> mFactions;
  };

  void SetOwner(UISystemBountyTask* board);
  void SetDispatchList(Plan plan) { mDispatchList = std::move(plan); }
  void Refresh() override;
  void OnButtonDispatch();
  void OnButtonClose() { TransitionOut(); }

  const Plan& dispatchList() const { return mDispatchList; }
  // The row of a slot; null when none was made.
  const TaskCell* taskCell(int32_t index) const;
  const UISystemBountyTask* owner() const { return mOwner.Get(); }

  UIModuleDispatchAll();
  ~UIModuleDispatchAll() override;
  static void Register();

 protected:
  void Init() override;

 private:
  Ref<UISystemBountyTask> mOwner;
  Plan mDispatchList;
  tsl::ordered_map<int32_t, std::unique_ptr<TaskCell>> mTaskCells;
  Ref<GameObject> mScrollRoot;
  Ref<GameObject> mTaskTemplate;
  bool mInitialized = false;
};
