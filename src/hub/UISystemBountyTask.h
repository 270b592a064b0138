#pragma once
// UISystemBountyTask: the bounty board, the additive scene "BountyTask". It lists the
// task slots the server offers (one row per slot, built from the slot cache), lets the
// player dispatch a team into a slot, receive a finished task or every finished task at
// once, and opens its four panels: the level panel, the paid refresh, the dispatch panel
// and the dispatch-all confirmation. The board changes no state itself: every change
// comes back from the server as a new slot list (6062) before the reply that triggers a
// refresh. While open it asks once for the day update (6066) when the level record names
// an older day of service than the server's.
//
// The static part answers questions other screens ask without opening it: whether
// something waits on the board (the mode map's and the tray's red dot), whether a slot
// can be received, how many slots a refresh would replace, the colour of a level, and
// the automatic team planning (the best team for one task, a plan of complete teams for
// every open slot). It reads the bounty caches of LocalPlayer and the roster. The red-dot
// check is polled every 0.3 s, so it keeps its last answer with its key (the ordered
// dispatchable task ids and the number of heroes off task) and plans again only when the
// key changes; that cache is cleared at logout. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>
#include <glm/vec4.hpp>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class NetReader;
class Text;
class UIModuleBountyLevel;
class UIModuleBountyRefresh;
class UIModuleDispatchAll;
class UIModuleTaskDispatch;
class UIRuntimeSpriteHolder;

namespace Wrapper {
class Pawn;
}

class UISystemBountyTask : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  using Plan = tsl::ordered_map<int32_t, std::vector<PawnPtr>>;  // slot index -> team, in planning order

  static constexpr const char* kSceneName = "BountyTask";
  static constexpr float kCloseLinger = 2.0f;
  // The guide type of the board's instruction screen.
  static constexpr int32_t kInstructionGuide = 1067;

  // One task row of the board: a copy of the list's template for one slot index.
  class TaskCell;

  // Loads the board's scene additively.
  static void Show();

  // ---- Static questions ----------------------------------------------------------------
  // False unless the bounty feature is unlocked; then some slot can be received, or the
  // dispatch-all plan would send at least one team.
  static bool IsNeedBubble();
  // Some open, dispatched slot whose hours have passed.
  static bool IsCanReceived();
  // No slot is open and not yet received.
  static bool IsAllFinished();
  // The slots a refresh would replace: open and waiting for heroes.
  static int32_t GetRefreshCount();
  // Levels and star levels 1 to 7 take a colour by pairs; any other value the first.
  static glm::vec4 GetLevelColor(int32_t level);
  // Whether dispatch all would send a team now; answered from the cache while its key holds.
  static bool IsCanDispatched();

  // The ids of the heroes on dispatched slots, finished or not, in slot order.
  static std::vector<int32_t> GetDispatchedList();
  // The automatic team for a task: the weakest heroes that meet the rarity count, then the
  // faction columns, one hero per kind; off-task heroes not in the exclusion list only.
  static std::vector<PawnPtr> GetBestDispatchList(int32_t taskId, const std::vector<int32_t>* exclusion);
  // Complete teams for the dispatchable slots, highest star level first, no hero twice.
  static Plan GetDispatchAllList();
  // The planning order of heroes: rarity, level and limit break ascending, then class
  // group and kind descending (weakest first).
  static bool Comparer(const PawnPtr& a, const PawnPtr& b);

  // Back to a fresh process's cache; at logout, and for tests.
  static void ResetNotificationCache();

  // ---- The open board ------------------------------------------------------------------
  float tickInterval() const override { return 1.0f; }
  // Opens the dispatch panel for the slot.
  void TaskDispatch(int32_t index);
  // Sends the receive request for the slot when it can be received.
  void TaskReceived(int32_t index);
  // The level label, the list or the all-done panel, every row, the buttons, the times.
  void Refresh();
  // Every row's remaining time, the day's countdown, and the day update request.
  void RefreshTime();

  void OnButtonClose();
  void OnButtonExplain();
  void OnButtonRefresh();
  void OnButtonLevel();
  void OnButtonDispatchAll();
  void OnButtonReceiveAll();

  UIModuleBountyLevel* levelModule() const;
  UIModuleBountyRefresh* refreshModule() const;
  UIModuleTaskDispatch* taskDispatchModule() const;
  UIModuleDispatchAll* dispatchAllModule() const;
  // The row of a slot index; null when the board has none.
  const TaskCell* taskCell(int32_t index) const;
  // The row's root object; null when the board has none.
  GameObject* taskRow(int32_t index) const;
  bool isUpdating() const { return mIsUpdating; }
  const UIRuntimeSpriteHolder* sprites() const;

  // The sprite holder the scene's panels and rows use; set in the scene.
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemBountyTask();
  ~UISystemBountyTask() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  // The board covers the hub: the hub's side menus stay hidden while it is shown, and
  // follow the tray's tab again when it leaves.
  void TransitionIn() override;
  void TransitionOut() override;

 private:
  // Rows for the cached slots, in the cache's order; the old rows go.
  void BuildRows();
  bool RowsMatchSlots() const;
  void HandleRefresh(NetReader& reader);
  void HandleDispatch(NetReader& reader);
  void HandleReceived(NetReader& reader);
  void HandleDaysUpdate(NetReader& reader);

  static inline bool mNeedRemind = false;
  static inline int32_t mPawnsCount = 0;
  static inline std::vector<int32_t> mCheckTasks;

  Ref<GameObject> mMainGroup;
  Ref<Button> mButtonDispatchAll;
  Ref<Text> mLevelName;
  Ref<Text> mRefreshTime;
  Ref<GameObject> mLayoutScroll;
  Ref<GameObject> mLayoutFinished;
  Ref<GameObject> mLayout;
  Ref<GameObject> mTemplate;
  Ref<UIModuleBountyRefresh> mRefreshModule;
  Ref<UIModuleBountyLevel> mLevelModule;
  Ref<UIModuleTaskDispatch> mTaskDispatchModule;
  Ref<UIModuleDispatchAll> mDispatchAllModule;
  tsl::ordered_map<int32_t, std::unique_ptr<TaskCell>> mTaskGroup;
  bool mIsUpdating = false;
};
