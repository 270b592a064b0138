#pragma once
// GuildQuestPartyTable ("GuildQuestPartyData"): the cost of unlocking each further
// delegation team. A list in file order with no key check.
//
// Columns: team number (1 = the first), cost (i32 each).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class GuildQuestPartyTable : public ListTable<GuildQuestPartyTable> {
 public:
  struct Data {
    int32_t mIndex = 0;
    int32_t mCost = 0;
  };

  static constexpr std::string_view kAsset = "GuildQuestPartyData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The cost of the first row of the team number; 0 without one.
  static int32_t GetCost(int32_t index);
};
