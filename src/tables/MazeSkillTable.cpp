/*
 * Loads the skill rows in text order and looks them up by id with a linear scan.
 */
#include "tables/MazeSkillTable.h"

#include "tables/TableReader.h"

void MazeSkillTable::Load(std::string_view text, bool ignoreMeta) {
  // Emptied first, so a reload replaces the earlier rows instead of adding to them.
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mKeyId = row.ReadInt32();
    data->mQuality = row.ReadInt32();
    data->mSkillId = row.ReadInt32();
    data->mWeight = row.ReadInt32();
    data->mUnique = row.ReadInt32();
    mData.push_back(std::move(data));
  });
}

std::shared_ptr<MazeSkillTable::Data> MazeSkillTable::Get(int32_t id) {
  for (const auto& row : mData) {
    // The first match wins, so a repeated id is hidden behind its earlier row.
    if (row->mKeyId == id) return row;
  }
  return nullptr;
}
