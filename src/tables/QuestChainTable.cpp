/*
 * Groups quest steps by chain as rows arrive, then orders each group by step in one pass at the
 * end. Until Loaded has run, a chain's list is in text order.
 */
#include "tables/QuestChainTable.h"

#include <algorithm>

#include "tables/TableReader.h"

std::shared_ptr<QuestChainTable::Data> QuestChainTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mID = row.ReadInt32();
  data->mChain = row.ReadInt32();
  data->mStep = row.ReadInt32();
  data->mQuestKind = row.ReadInt32();
  data->mIsOpen = row.ReadFlag();
  return data;
}

void QuestChainTable::Added(const std::shared_ptr<Data>& row) {
  auto steps = mDataList.Get(row->mChain);
  if (!steps) {
    steps = std::make_shared<Steps>();
    // The list enters the map still empty; the push below reaches it through the shared pointer.
    mDataList.AddUnique(row->mChain, steps);
  }
  steps->push_back(row);
}

// Stable, so that equal steps keep their text order.
void QuestChainTable::Loaded() {
  for (const auto& [chain, steps] : mDataList) {
    std::stable_sort(steps->begin(), steps->end(), [](const std::shared_ptr<Data>& a, const std::shared_ptr<Data>& b) {
      return a->mStep < b->mStep;
    });
  }
}
