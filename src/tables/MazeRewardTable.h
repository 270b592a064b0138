#pragma once
// MazeRewardTable ("MazeRewardData"): the rewards of the Maze, grouped into pools; the
// server names a reward by its row id. A list in text order; a repeated key stays in
// the list and lookups find the first row.
//
// Columns: row id, reward pool, group within the pool (i32); the reward triple;
// weight (i32, kept, read by nothing).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class MazeRewardTable : public ListTable<MazeRewardTable> {
 public:
  struct Data {
    int32_t mKeyId = 0;
    int32_t mRewardId = 0;
    int32_t mGroupId = 0;
    std::shared_ptr<MerchInfo> mMerch;
    int32_t mWeight = 0;
  };

  using Rows = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "MazeRewardData";
  static constexpr auto kLookupKey = &Data::mKeyId;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // A new list of the pool's rewards in text order; empty when it has none.
  static Rows GetRewardList(int32_t rewardId);
};
