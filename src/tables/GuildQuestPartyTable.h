#pragma once
// GuildQuestPartyTable ("GuildQuestPartyData"): the cost of unlocking each further
// delegation team. A list in file order with no key check.
//
// Columns: team number (1 = the first), cost (i32 each).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/Table.h"

class GuildQuestPartyTable : public Table {
 public:
  struct Data {
    int32_t mIndex = 0;
    int32_t mCost = 0;
  };

  std::string_view assetname() const override { return "GuildQuestPartyData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  // The cost of the first row of the team number; 0 without one.
  static int32_t GetCost(int32_t index);
  static const std::vector<std::shared_ptr<Data>>& GetAll() { return mData; }
  static void Clear() { mData.clear(); }

 private:
  static inline std::vector<std::shared_ptr<Data>> mData;
};
