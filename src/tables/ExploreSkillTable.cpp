/*
 * Reads the skill offer rows and looks one up by its key id.
 */
#include "tables/ExploreSkillTable.h"

#include "tables/TableReader.h"

std::shared_ptr<ExploreSkillTable::Data> ExploreSkillTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKeyId = row.ReadInt32();
  data->mQuality = row.ReadInt32();
  data->mSkillId = row.ReadInt32();
  data->mWeight = row.ReadInt32();
  data->mUnique = row.ReadInt32();
  return data;
}

// Walks the rows in order and hands out the stored row itself, not a copy; null when the id is
// absent.
std::shared_ptr<ExploreSkillTable::Data> ExploreSkillTable::Get(int32_t id) {
  for (const auto& row : storage()) {
    if (row->mKeyId == id) return row;
  }
  return nullptr;
}
