#pragma once
// UISystemBountyTask: the bounty board's questions about the player's task slots, which
// other screens ask without opening it: whether something waits on the board (the mode
// map's and the tray's red dot), whether a slot can be received, how many slots a refresh
// would replace, the colour of a level, and the automatic team planning (the best team
// for one task, a plan of complete teams for every open slot).
//
// Everything here reads the bounty caches of LocalPlayer (slots and level) and the
// roster; nothing changes them. The red-dot check is polled every 0.3 s, so it keeps its
// last answer with its key (the ordered dispatchable task ids and the number of heroes
// off task) and plans again only when the key changes. That cache lives for the process.
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>
#include <tsl/ordered_map.h>

namespace Wrapper {
class Pawn;
}

class UISystemBountyTask {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  using Plan = tsl::ordered_map<int32_t, std::vector<PawnPtr>>;  // slot index -> team, in planning order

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

  // Back to a fresh process's cache; for tests.
  static void ResetNotificationCache();

 private:
  static inline bool mNeedRemind = false;
  static inline int32_t mPawnsCount = 0;
  static inline std::vector<int32_t> mCheckTasks;
};
