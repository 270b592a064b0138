#pragma once
// SkillOfferTable: the shape the map modes' skill-offer tables share (Maze and Explore
// each have their own text and rows): the skills offered after a battle, each shown as
// its gear at its quality; the server names skills by their row id. A list in text
// order; a repeated key stays in the list and lookups find the first row.
//
// Columns (i32): offer id, quality, gear kind of the skill, weight, uniqueness flag
// (both kept, read by nothing).

#include <cstdint>
#include <memory>
#include <vector>

#include "tables/KeyedTable.h"

template <class Derived>
class SkillOfferTable : public ListTable<Derived> {
 public:
  struct Data {
    int32_t mKeyId = 0;
    int32_t mQuality = 0;
    int32_t mSkillId = 0;
    int32_t mWeight = 0;
    int32_t mUnique = 0;
  };

  using Rows = std::vector<std::shared_ptr<Data>>;

  static std::shared_ptr<Data> ReadRow(TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mKeyId = row.ReadInt32();
    data->mQuality = row.ReadInt32();
    data->mSkillId = row.ReadInt32();
    data->mWeight = row.ReadInt32();
    data->mUnique = row.ReadInt32();
    return data;
  }

  static const Rows& AllData() { return ListTable<Derived>::storage(); }
  // The first offer of the id; null when none has it.
  static std::shared_ptr<Data> Get(int32_t id) {
    for (const auto& row : AllData()) {
      if (row->mKeyId == id) return row;
    }
    return nullptr;
  }
};
