#pragma once
// MazeSkillTable ("MazeSkillData"): the skills offered after Maze battles, each shown
// as its gear at its quality. A list in text order; a repeated key stays in the list
// and lookups find the first row.
//
// Columns (i32): offer id, quality (up to MazeEnemyTable::MaxSkillQuality), gear kind
// of the skill, weight, uniqueness flag (both kept, read by nothing).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class MazeSkillTable : public ListTable<MazeSkillTable> {
 public:
  struct Data {
    int32_t mKeyId = 0;
    int32_t mQuality = 0;
    int32_t mSkillId = 0;
    int32_t mWeight = 0;
    int32_t mUnique = 0;
  };

  using Rows = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "MazeSkillData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static const Rows& AllData() { return storage(); }
  // The first offer of the id; null when none has it.
  static std::shared_ptr<Data> Get(int32_t id);
};
