#pragma once
// CharacterGrowthObtainResourcesTable ("CharacterGrowthObtainResourcesData"): one
// resource and the places that give it, for the second tab of the hero growth guide.
// Columns: id, icon, title key, description key, count n, then n groups of description
// key, go-to action type and data; later columns are ignored and a count below 1 reads
// none. Rows are shown in file order. Icons are asset names of the growth screen,
// titles and texts localisation keys, and a go-to pair an action type and its data. An
// id may repeat: Get finds the first.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class CharacterGrowthObtainResourcesTable : public ListTable<CharacterGrowthObtainResourcesTable> {
 public:
  // One place that gives the resource: its text and go-to action.
  struct Data0 {
    std::string mSubDesc;
    int32_t mPageTo0 = 0;
    int32_t mPageTo1 = 0;
  };

  struct Data {
    int32_t mId = 0;
    std::string mResIcon;
    std::string mResTitle;
    std::string mResDesc;
    int32_t mCounts = 0;
    std::vector<Data0> mSubDatas;  // none for a count below 1
  };

  static constexpr std::string_view kAsset = "CharacterGrowthObtainResourcesData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static std::shared_ptr<Data> Get(int32_t id);
};
