#pragma once
// CharacterGrowthRecommendSquadTable ("CharacterGrowthRecommendSquadData"): one
// recommended squad, for the third tab of the hero growth guide. Columns: id, title
// picture, four hero kinds, description key, title key. Rows are shown in file order.
// Icons are asset names of the growth screen, titles and texts localisation keys, and
// a go-to pair an action type and its data. An id may repeat: Get finds the first.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class CharacterGrowthRecommendSquadTable : public ListTable<CharacterGrowthRecommendSquadTable> {
 public:
  struct Data {
    int32_t mId = 0;
    std::string mRecIcon;
    std::array<int32_t, 4> mPawns{};
    std::string mTeamAdDesc;
    std::string mTeamTitle;
  };

  static constexpr std::string_view kAsset = "CharacterGrowthRecommendSquadData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static std::shared_ptr<Data> Get(int32_t id);
};
