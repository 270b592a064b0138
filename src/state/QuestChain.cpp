/*
 * Turns the chain table and the player's quest records into one queue of unrewarded steps per
 * chain, and caches whether some front step can be collected. Rebuilds and updates both end by
 * recomputing that flag from the front steps, since readers get the stored value.
 */
#include "state/QuestChain.h"

#include "model/QuestInstance.h"
#include "state/LocalQuests.h"
#include "tables/QuestChainTable.h"
#include "tables/QuestTable.h"

namespace {

bool Rewarded(const DataStructure::QuestInstance& record) { return record.Rewarded(); }

}  // namespace

void QuestChain::SetupChains() {
  mChains.clear();
  for (const auto& [chain, steps] : QuestChainTable::GetAll()) {
    // Made before the steps are checked, so a chain without steps still has an entry, with an
    // empty queue.
    std::deque<ChainStep>& queue = mChains[chain];
    if (!steps) continue;
    for (const auto& step : *steps) {
      if (!step || !step->mIsOpen) continue;
      Record record = LocalQuests::GetQuestRecord(step->mQuestKind);
      if (record && Rewarded(*record)) continue;
      queue.push_back({step->mQuestKind, std::move(record)});
    }
  }
  UpdateRewardStatus();
}

void QuestChain::UpdateChainsByQuest(const Record& record) {
  if (!record) return;
  for (auto it = mChains.begin(); it != mChains.end(); ++it) {
    // The ordered map's iterator gives only const access to the pair; value() is the way to change
    // the queue.
    std::deque<ChainStep>& queue = it.value();
    if (queue.empty() || queue.front().mQuestKind != record->mKind) continue;
    if (Rewarded(*record)) {
      queue.pop_front();
    } else {
      queue.front().mInstance = record;
    }
  }
  UpdateRewardStatus();
}

// The pointers lead into the queues themselves, so use them before the next rebuild, update or
// Clear.
std::vector<const QuestChain::ChainStep*> QuestChain::GetAllChainsFrontStep() const {
  std::vector<const ChainStep*> fronts;
  for (const auto& [chain, queue] : mChains)
    if (!queue.empty()) fronts.push_back(&queue.front());
  return fronts;
}

void QuestChain::Clear() {
  mChains.clear();
  mHasRewardToAccept = false;
}

void QuestChain::UpdateRewardStatus() {
  mHasRewardToAccept = false;
  for (const auto& [chain, queue] : mChains) {
    if (queue.empty() || !queue.front().mInstance) continue;
    const DataStructure::QuestInstance& record = *queue.front().mInstance;
    const auto row = QuestTable::Get(record.mKind);
    // With a requirement of 10, progression 10 raises the flag and 9 does not.
    if (row && !Rewarded(record) && record.mProgression >= row->mConditionReq) {
      mHasRewardToAccept = true;
      return;
    }
  }
}
