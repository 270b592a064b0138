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

#include "tables/Table.h"

class CharacterGrowthRecommendSquadTable : public Table {
 public:
  struct Data {
    int32_t mId = 0;
    std::string mRecIcon;
    std::array<int32_t, 4> mPawns{};
    std::string mTeamAdDesc;
    std::string mTeamTitle;
  };

  using List = std::vector<std::shared_ptr<Data>>;

  std::string_view assetname() const override { return "CharacterGrowthRecommendSquadData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static const List& GetAll() { return mDataList; }
  static std::shared_ptr<Data> Get(int32_t id);
  static void Clear() { mDataList.clear(); }

 private:
  static inline List mDataList;
};
