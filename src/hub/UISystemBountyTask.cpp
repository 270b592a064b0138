#include "hub/UISystemBountyTask.h"

#include <algorithm>
#include <array>
#include <map>

#include "core/Defines.h"
#include "model/BountyTaskData.h"
#include "model/PawnView.h"
#include "state/LocalPlayer.h"
#include "tables/BountyTaskTable.h"
#include "tables/PawnTable.h"
#include "tables/UnlockableFeature.h"

namespace {

using Slot = DataStructure::BountyTaskData;

const std::array<glm::vec4, 4> kLevelColors = {
    glm::vec4(1.0f, 0.93f, 0.84f, 1.0f),
    glm::vec4(0.86f, 1.0f, 0.84f, 1.0f),
    glm::vec4(0.84f, 0.99f, 1.0f, 1.0f),
    glm::vec4(0.88f, 0.84f, 1.0f, 1.0f),
};

// A hero's faction, kind and class group come from its table row; a hero without a row
// has no faction (it fills no column) and keeps its own kind.
int32_t FactionOf(const Wrapper::Pawn& pawn) {
  return pawn.data() ? static_cast<int32_t>(pawn.data()->mFaction) : 0;
}
int32_t KindOf(const Wrapper::Pawn& pawn) { return pawn.data() ? pawn.data()->mKind : pawn.kind(); }
int32_t BaseClassOf(const Wrapper::Pawn& pawn) { return pawn.data() ? pawn.data()->mBaseClass : 0; }

int32_t StarLevelOf(const Slot& slot) {
  const auto row = BountyTaskTable::Get(slot.mTaskId);
  return row ? row->mStarLv : 0;
}

std::vector<int32_t> DispatchableTaskIds() {
  std::vector<int32_t> ids;
  for (const auto& [index, slot] : LocalPlayer::bountyTasks())
    if (slot.IsCanDispatch()) ids.push_back(slot.mTaskId);
  return ids;
}

}  // namespace

bool UISystemBountyTask::IsNeedBubble() {
  if (!LocalPlayer::FeatureCheck(UnlockableFeature::BountyTask, 0)) return false;
  return IsCanReceived() || IsCanDispatched();
}

bool UISystemBountyTask::IsCanReceived() {
  for (const auto& [index, slot] : LocalPlayer::bountyTasks())
    if (slot.IsCanReceived()) return true;
  return false;
}

bool UISystemBountyTask::IsAllFinished() {
  for (const auto& [index, slot] : LocalPlayer::bountyTasks())
    if (slot.IsActived()) return false;
  return true;
}

int32_t UISystemBountyTask::GetRefreshCount() {
  int32_t count = 0;
  for (const auto& [index, slot] : LocalPlayer::bountyTasks()) count += slot.IsCanDispatch() ? 1 : 0;
  return count;
}

glm::vec4 UISystemBountyTask::GetLevelColor(int32_t level) {
  const bool known = level >= 1 && level <= Defines::MaxBountyStarLv;
  return kLevelColors[known ? static_cast<size_t>((level - 1) / 2) : 0];
}

bool UISystemBountyTask::IsCanDispatched() {
  std::vector<int32_t> tasks = DispatchableTaskIds();
  if (tasks.empty()) return false;
  bool stale = false;
  const int32_t freePawns =
      static_cast<int32_t>(LocalPlayer::pawns().size()) - static_cast<int32_t>(GetDispatchedList().size());
  if (freePawns != mPawnsCount) {
    mPawnsCount = freePawns;
    stale = true;
  }
  if (tasks == mCheckTasks && !stale) return mNeedRemind;
  if (tasks != mCheckTasks) mCheckTasks = std::move(tasks);
  mNeedRemind = !GetDispatchAllList().empty();
  return mNeedRemind;
}

void UISystemBountyTask::ResetNotificationCache() {
  mNeedRemind = false;
  mPawnsCount = 0;
  mCheckTasks.clear();
}

std::vector<int32_t> UISystemBountyTask::GetDispatchedList() {
  std::vector<int32_t> ids;
  for (const auto& [index, slot] : LocalPlayer::bountyTasks()) {
    if (slot.mState != Slot::State::Accepted) continue;
    const std::vector<int32_t> team = slot.GetPawnList();
    ids.insert(ids.end(), team.begin(), team.end());
  }
  return ids;
}

bool UISystemBountyTask::Comparer(const PawnPtr& a, const PawnPtr& b) {
  if (a->rarity() != b->rarity()) return a->rarity() < b->rarity();
  if (a->level() != b->level()) return a->level() < b->level();
  if (a->limitBreakLevel() != b->limitBreakLevel()) return a->limitBreakLevel() < b->limitBreakLevel();
  if (BaseClassOf(*a) != BaseClassOf(*b)) return BaseClassOf(*a) > BaseClassOf(*b);
  return KindOf(*a) > KindOf(*b);
}

std::vector<UISystemBountyTask::PawnPtr> UISystemBountyTask::GetBestDispatchList(int32_t taskId,
                                                                                const std::vector<int32_t>* exclusion) {
  std::vector<int32_t> used = GetDispatchedList();
  if (exclusion) used.insert(used.end(), exclusion->begin(), exclusion->end());
  std::vector<PawnPtr> candidates;
  for (const PawnPtr& pawn : LocalPlayer::pawns())
    if (pawn && std::find(used.begin(), used.end(), pawn->id()) == used.end()) candidates.push_back(pawn);
  std::sort(candidates.begin(), candidates.end(), &UISystemBountyTask::Comparer);

  std::vector<PawnPtr> selection;
  const auto row = BountyTaskTable::Get(taskId);
  if (!row) return selection;

  // One place per nonzero faction column, counted up to the task's team size.
  std::map<int32_t, int32_t> quota;
  int32_t columns = 0;
  for (const int32_t faction : {row->mFaction1, row->mFaction2, row->mFaction3}) {
    if (columns >= row->mTotalCount) break;
    if (faction == 0) continue;
    ++quota[faction];
    ++columns;
  }
  auto kindTaken = [&selection](const Wrapper::Pawn& pawn) {
    return std::any_of(selection.begin(), selection.end(),
                       [&pawn](const PawnPtr& taken) { return KindOf(*taken) == KindOf(pawn); });
  };
  auto take = [&](const PawnPtr& pawn) {
    auto place = quota.find(FactionOf(*pawn));
    if (place == quota.end() || place->second < 1 || kindTaken(*pawn)) return false;
    --place->second;
    selection.push_back(pawn);
    return true;
  };

  // First the rarity requirement, from the weakest hero that meets it.
  for (const PawnPtr& pawn : candidates) {
    if (pawn->rarity() < row->mRarity) continue;
    if (take(pawn) && static_cast<int32_t>(selection.size()) >= row->mRarityCount) break;
  }
  if (static_cast<int32_t>(selection.size()) < row->mRarityCount) return selection;
  // Then the remaining places, of any rarity.
  for (const PawnPtr& pawn : candidates) {
    if (static_cast<int32_t>(selection.size()) >= row->mTotalCount) break;
    (void)take(pawn);
  }
  return selection;
}

UISystemBountyTask::Plan UISystemBountyTask::GetDispatchAllList() {
  std::vector<const Slot*> slots;
  for (const auto& [index, slot] : LocalPlayer::bountyTasks())
    if (slot.IsCanDispatch()) slots.push_back(&slot);
  // Highest star level first; a slot whose task has no row goes last.
  std::sort(slots.begin(), slots.end(), [](const Slot* a, const Slot* b) { return StarLevelOf(*a) > StarLevelOf(*b); });

  Plan plan;
  std::vector<int32_t> exclusion;
  for (const Slot* slot : slots) {
    const auto row = BountyTaskTable::Get(slot->mTaskId);
    if (!row) continue;
    std::vector<PawnPtr> team = GetBestDispatchList(slot->mTaskId, &exclusion);
    if (static_cast<int32_t>(team.size()) < row->mTotalCount) continue;
    for (const PawnPtr& pawn : team) exclusion.push_back(pawn->id());
    plan.insert_or_assign(slot->mIndex, std::move(team));
  }
  return plan;
}
