#pragma once
// QuestChainTable ("QuestChainData"): the steps of the quest chains (the achievement
// road), grouped by chain. Columns: row number (not a key), chain id, step, quest
// kind (i32 each), open flag. Each chain's list is sorted by step once the whole text
// is read; any number of rows per chain is accepted.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class QuestChainTable : public ListTable<QuestChainTable> {
 public:
  struct Data {
    int32_t mID = 0;
    int32_t mChain = 0;
    int32_t mStep = 0;
    int32_t mQuestKind = 0;
    bool mIsOpen = false;  // closed steps take no part in the player's chains
  };

  using Steps = std::vector<std::shared_ptr<Data>>;
  using Map = TableRows<int32_t, Steps>;

  static constexpr std::string_view kAsset = "QuestChainData";
  // The chains stored before a bad line are sorted too.
  static constexpr bool kLoadedOnError = true;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static const Map& GetAll() { return mDataList; }
  // The chain's steps by step; null when the chain has none.
  static std::shared_ptr<Steps> Get(int32_t chain) { return mDataList.Get(chain); }
  static void Clear() {
    ListTable::Clear();
    mDataList.Clear();
  }

 private:
  friend class TableBase<QuestChainTable>;
  static void Added(const std::shared_ptr<Data>& row);
  static void Loaded();

  static inline Map mDataList;
};
