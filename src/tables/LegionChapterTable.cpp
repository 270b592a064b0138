/*
 * Reads chapters and files each stored one under its catalog as well, so a catalog's chapters are
 * found without scanning the table. The base calls Added after storing a row, and a null from
 * ReadRow skips both steps.
 */
#include "tables/LegionChapterTable.h"

#include "platform/Log.h"
#include "tables/TableReader.h"

std::shared_ptr<LegionChapterTable::Data> LegionChapterTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mCatalog = row.ReadInt32();
  data->mPrerequisite = row.ReadInt32();
  data->mEnemySource = row.ReadEnum<EnemySource>();
  data->mEnemyRankHighest = row.ReadInt32();
  data->mEnemyRankLowest = row.ReadInt32();
  data->mOrderKey = row.ReadString();
  data->mNameKey = row.ReadString();
  data->mRewards = row.ReadGroup<std::shared_ptr<MerchInfo>>({}, &MerchInfo::Read);
  // The table keeps the default Fail rule, so a repeated kind reaching Store would throw and end
  // the load; null drops this line alone.
  if (storage().Contains(data->mKind)) {
    Log::Error("duplicated chapter kind {0} found in LegionChapterData", data->mKind);
    return nullptr;
  }
  return data;
}

void LegionChapterTable::Added(const std::shared_ptr<Data>& data) { mCatalogs[data->mCatalog].push_back(data); }

LegionChapterTable::Chapters LegionChapterTable::GetChaptersByCatalog(int32_t catalog) {
  const auto it = mCatalogs.find(catalog);
  return it == mCatalogs.end() ? Chapters{} : it->second;
}
