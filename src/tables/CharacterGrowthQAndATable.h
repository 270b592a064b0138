#pragma once
// CharacterGrowthQAndATable ("CharacterGrowthQAndAData"): one question with its
// answer, for the last tab of the hero growth guide. Columns: id, question key, answer
// key. Rows are shown in file order. Icons are asset names of the growth screen,
// titles and texts localisation keys, and a go-to pair an action type and its data. An
// id may repeat: Get finds the first.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class CharacterGrowthQAndATable : public ListTable<CharacterGrowthQAndATable> {
 public:
  struct Data {
    int32_t mId = 0;
    std::string mQustion;
    std::string mAnswer;
  };

  static constexpr std::string_view kAsset = "CharacterGrowthQAndAData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static std::shared_ptr<Data> Get(int32_t id);
};
