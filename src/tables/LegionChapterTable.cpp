#include "tables/LegionChapterTable.h"

#include "platform/Log.h"
#include "tables/TableReader.h"

void LegionChapterTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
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
    if (mDataList.Contains(data->mKind)) {
      Log::Error("duplicated chapter kind {0} found in LegionChapterData", data->mKind);
      return;
    }
    mDataList.AddUnique(data->mKind, data);
    mCatalogs[data->mCatalog].push_back(data);
  });
}

LegionChapterTable::Chapters LegionChapterTable::GetChaptersByCatalog(int32_t catalog) {
  const auto it = mCatalogs.find(catalog);
  return it == mCatalogs.end() ? Chapters{} : it->second;
}
