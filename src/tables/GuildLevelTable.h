#pragma once
// GuildLevelTable ("GuildLevelData"): per guild level, the experience needed to reach
// the next level and the member capacity. A list in file order with no key check: of
// two rows of one level, lookups find the first.
//
// Columns: level (i16), experience to the next level, member capacity, player-versus-
// player battle count (i32 each; the last is kept, read by nothing).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class GuildLevelTable : public ListTable<GuildLevelTable> {
 public:
  struct Data {
    int16_t lv = 0;
    int32_t exp = 0;    // guild experience from this level to the next
    int32_t count = 0;  // member capacity at this level
    int32_t pvpBattleCount = 0;
  };

  static constexpr std::string_view kAsset = "GuildLevelData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The first row of the level, or null.
  static std::shared_ptr<Data> Get(int16_t lv);
};
