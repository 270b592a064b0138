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

#include "tables/Table.h"

class CharacterGrowthQAndATable : public Table {
 public:
  struct Data {
    int32_t mId = 0;
    std::string mQustion;
    std::string mAnswer;
  };

  using List = std::vector<std::shared_ptr<Data>>;

  std::string_view assetname() const override { return "CharacterGrowthQAndAData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static const List& GetAll() { return mDataList; }
  static std::shared_ptr<Data> Get(int32_t id);
  static void Clear() { mDataList.clear(); }

 private:
  static inline List mDataList;
};
