#pragma once
// QuestChain: the player's quest chains (the achievement road). Per chain of the chain
// table, a queue of the open steps whose quest reward is not yet taken; the front step
// is the chain's current one. Owned by the quest cache, which rebuilds it on each quest
// load and hands it every quest update. Main thread only.
//
// A step holds the quest record it was given: the quest cache's own record (shared, so
// the cache's in-place updates show through), the record an update brought, or none
// when the player had no record of that quest yet.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include <tsl/ordered_map.h>

namespace DataStructure {
class QuestInstance;
}  // namespace DataStructure

class QuestChain {
 public:
  using Record = std::shared_ptr<const DataStructure::QuestInstance>;

  struct ChainStep {
    int32_t mQuestKind = 0;
    Record mInstance;  // none: no record of the quest yet
  };

  // Rebuilds every queue from the chain table and the quest cache's records, then the
  // reward flag.
  void SetupChains();
  // The chains whose front step is the record's quest: a rewarded record drops the
  // step, any other becomes the step's record. Then the reward flag. Nothing for none.
  void UpdateChainsByQuest(const Record& record);
  // The front step of every non-empty chain, in chain order.
  std::vector<const ChainStep*> GetAllChainsFrontStep() const;
  void Clear();
  // Some chain's front step has a record not yet rewarded whose progression reaches
  // its quest row's requirement.
  bool HasRewardToAccept() const { return mHasRewardToAccept; }

 private:
  void UpdateRewardStatus();

  tsl::ordered_map<int32_t, std::deque<ChainStep>> mChains;  // in chain table order
  bool mHasRewardToAccept = false;
};
