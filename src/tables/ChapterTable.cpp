/*
 * Parses chapter rows and answers queries by category, catalog and difficulty with linear scans
 * over the stored rows. Two templates do the scanning: one gathers all matches, the other stops at
 * the first, so results follow the order in which the rows are walked. The campaign and paralogue
 * catalogs are collected separately from the rows, through the Added hook, and have to be emptied
 * together with them.
 */
#include "tables/ChapterTable.h"

#include <algorithm>
#include <exception>

#include "platform/Log.h"
#include "tables/ChapterDesc.h"
#include "tables/TableReader.h"

namespace {

// The list is a snapshot that shares the row objects: replacing or clearing rows later does not
// change which rows it holds. No match gives an empty list.
template <class Pred>
ChapterTable::List Collect(const ChapterTable::Map& rows, Pred&& pred) {
  ChapterTable::List list;
  for (const auto& [kind, row] : rows) {
    if (pred(*row)) list.push_back(row);
  }
  return list;
}

template <class Pred>
std::shared_ptr<ChapterTable::Data> First(const ChapterTable::Map& rows, Pred&& pred) {
  for (const auto& [kind, row] : rows) {
    if (pred(*row)) return row;
  }
  return nullptr;
}

// Adds a catalog only on first sight: 2, 1, 2 leaves the list as 2, 1.
void Note(std::vector<int32_t>& catalogs, int32_t catalog) {
  if (std::find(catalogs.begin(), catalogs.end(), catalog) == catalogs.end()) catalogs.push_back(catalog);
}

}  // namespace

// The catalog lists are static and live outside the row storage; if they were left filled, they
// would still name catalogs of the rows just dropped.
void ChapterTable::Clear() {
  storage().Clear();
  mCampaignCatalogs.clear();
  mParalogueCatalogs.clear();
}

std::shared_ptr<ChapterTable::Data> ChapterTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mMaxChallengeLevel = row.ReadInt32();
  data->mPrerequisite = row.ReadInt32();
  data->mCategory = row.ReadEnum<ChapterCategory>();
  data->mCatalog = row.ReadInt32();
  data->mDifficulty = row.ReadInt16();
  data->mStaminaCost = row.ReadInt16();
  data->mBattleTicketCost = row.ReadInt16();
  data->mAccountExperience = row.ReadInt32();
  data->mOrderKey = row.ReadString();
  data->mNameKey = row.ReadString();
  data->mPresenter = row.ReadInt32();
  data->mPresenterAnimation = row.ReadString();
  data->mDescKey = row.ReadString();
  data->mChapterIconBundleName = row.ReadString();
  data->mChapterIconAssetName = row.ReadString();
  data->mStageDesc.Read(row);
  // This has to come last, because the description name is the column after the stage names.
  LoadDesc(*data, row);
  return data;
}

void ChapterTable::LoadDesc(Data& data, TableReader& row) {
  std::string assetName;
  try {
    assetName = row.ReadString();
  } catch (const std::exception& e) {
    // The row stays usable without its description.
    Log::Error("load chapter desc error, {0}, {1}", e.what(), assetName);
    // mDesc is still null on this path, so users of a row must test it before use.
    return;
  }
  data.mDesc = ChapterDesc::FromBundle(assetName);
}

// Categories other than these two, such as Challenge and Ranging, leave both lists unchanged.
void ChapterTable::Added(const std::shared_ptr<Data>& data) {
  if (data->mCategory == ChapterCategory::Campaign) Note(mCampaignCatalogs, data->mCatalog);
  if (data->mCategory == ChapterCategory::Paralogue) Note(mParalogueCatalogs, data->mCatalog);
}

ChapterTable::List ChapterTable::GetCampaignChapterOfCatalog(int32_t catalog) {
  return Collect(storage(),
                 [&](const Data& d) { return d.mCategory == ChapterCategory::Campaign && d.mCatalog == catalog; });
}

ChapterTable::List ChapterTable::GetParalogueChapterOfCatalog(int32_t catalog) {
  return Collect(storage(),
                 [&](const Data& d) { return d.mCategory == ChapterCategory::Paralogue && d.mCatalog == catalog; });
}

std::shared_ptr<ChapterTable::Data> ChapterTable::GetFirstCampaignChapter() {
  return First(storage(), [](const Data& d) { return d.mCategory == ChapterCategory::Campaign; });
}

// If the campaign rows are walked with difficulties 1, 1, 2, asking for 2 returns the third row; a
// difficulty without a campaign row gives null.
std::shared_ptr<ChapterTable::Data> ChapterTable::GetFirstCampaignChapterOfDifficulty(int16_t difficulty) {
  return First(storage(),
               [&](const Data& d) { return d.mCategory == ChapterCategory::Campaign && d.mDifficulty == difficulty; });
}

std::shared_ptr<ChapterTable::Data> ChapterTable::GetFirstParalogueChapter() {
  return First(storage(), [](const Data& d) { return d.mCategory == ChapterCategory::Paralogue; });
}

// Expedition chapters are the rows of category Challenge, so this is the first entry of
// GetListOfChallengeChapter, or null when that list is empty.
std::shared_ptr<ChapterTable::Data> ChapterTable::GetFirstExpeditionChapter() {
  return First(storage(), [](const Data& d) { return d.mCategory == ChapterCategory::Challenge; });
}

ChapterTable::List ChapterTable::GetListOfChallengeChapter() {
  return Collect(storage(), [](const Data& d) { return d.mCategory == ChapterCategory::Challenge; });
}

ChapterTable::List ChapterTable::GetListOfRangingChapter() {
  return Collect(storage(), [](const Data& d) { return d.mCategory == ChapterCategory::Ranging; });
}
