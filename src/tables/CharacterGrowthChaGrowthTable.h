#pragma once
// CharacterGrowthChaGrowthTable ("CharacterGrowthChaGrowthData"): one way to make
// heroes stronger, for the first tab of the hero growth guide. Columns: id, icon,
// title key, description key, go-to action type and data. Rows are shown in file
// order. Icons are asset names of the growth screen, titles and texts localisation
// keys, and a go-to pair an action type and its data. An id may repeat: Get finds the
// first.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class CharacterGrowthChaGrowthTable : public ListTable<CharacterGrowthChaGrowthTable> {
 public:
  struct Data {
    int32_t mId = 0;
    std::string mBoostIcon;
    std::string mBoostTitle;
    std::string mBoostDesc;
    int32_t mPageTo0 = 0;
    int32_t mPageTo1 = 0;
  };

  static constexpr std::string_view kAsset = "CharacterGrowthChaGrowthData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static std::shared_ptr<Data> Get(int32_t id);
};
