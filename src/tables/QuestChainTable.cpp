#include "tables/QuestChainTable.h"

#include <algorithm>

#include "tables/TableReader.h"

namespace {

// Stable, so that equal steps keep their text order.
void SortSteps(const QuestChainTable::Map& chains) {
  for (const auto& [chain, steps] : chains) {
    std::stable_sort(steps->begin(), steps->end(),
                     [](const std::shared_ptr<QuestChainTable::Data>& a,
                        const std::shared_ptr<QuestChainTable::Data>& b) { return a->mStep < b->mStep; });
  }
}

}  // namespace

void QuestChainTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  // The chains stored before a bad line stay sorted too.
  try {
    Gather(text, ignoreMeta);
  } catch (...) {
    SortSteps(mDataList);
    throw;
  }
  SortSteps(mDataList);
}

void QuestChainTable::Gather(std::string_view text, bool ignoreMeta) {
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mID = row.ReadInt32();
    data->mChain = row.ReadInt32();
    data->mStep = row.ReadInt32();
    data->mQuestKind = row.ReadInt32();
    data->mIsOpen = row.ReadFlag();
    auto steps = mDataList.Get(data->mChain);
    if (!steps) {
      steps = std::make_shared<Steps>();
      mDataList.AddUnique(data->mChain, steps);
    }
    steps->push_back(std::move(data));
  });
}
