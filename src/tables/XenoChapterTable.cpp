/*
 * Turns text rows into chapter records and answers lookups on the stored rows by scanning them
 * from the start. ReadRow takes the columns strictly in file order and, as a side effect, notes
 * the row's catalog under its event in the static mCatalogs, so that list is complete once the
 * last row has been read. GetCatalogs answers from that list alone, while the other lookups filter
 * the row storage. Clear has to empty both.
 */
#include "tables/XenoChapterTable.h"

#include <algorithm>

#include "tables/ChapterDesc.h"
#include "tables/TableReader.h"

std::shared_ptr<XenoChapterTable::Data> XenoChapterTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mXeno = row.ReadInt32();
  data->mPrerequisite = row.ReadInt32();
  data->mCatalog = row.ReadInt32();
  data->mDifficulty = row.ReadInt16();
  data->mStaminaCost = row.ReadInt16();
  data->mAccountExperience = row.ReadInt32();
  data->mOrderKey = row.ReadString();
  data->mNameKey = row.ReadString();
  data->mStageDesc.Read(row);
  data->mDescAssetName = row.ReadString();
  // A bad description must not cost the event its chapters.
  data->mDesc = ChapterDesc::FromBundle(data->mDescAssetName);
  // The reader moves forward field by field, so these reads must keep the order of the columns;
  // swapping two of them shifts what each later field receives.
  data->mRaritySumRequirement = row.ReadInt16();
  data->mTeamPowerRequirement = row.ReadInt32();
  data->mTeamClassRequirement = row.ReadGroup<PawnClassRequirement>({}, [](TableReader& r) {
    PawnClassRequirement requirement;
    requirement.mBaseClass = r.ReadInt32();
    requirement.mRequirement = r.ReadInt16();
    return requirement;
  });

  // operator[] creates the event's list at its first row. Rows of one event with catalogs 2, 1, 2
  // leave the list 2, 1, because the third is found and not added again.
  std::vector<int32_t>& catalogs = mCatalogs[data->mXeno];
  if (std::find(catalogs.begin(), catalogs.end(), data->mCatalog) == catalogs.end()) {
    catalogs.push_back(data->mCatalog);
  }
  return data;
}

void XenoChapterTable::Clear() {
  storage().Clear();
  // Without this a reload would still list catalogs of events whose rows are gone.
  mCatalogs.clear();
}

std::vector<int32_t> XenoChapterTable::GetCatalogs(int32_t xeno) {
  // Looked up with find, so that asking about an unknown event does not add an empty list to the
  // map.
  const auto it = mCatalogs.find(xeno);
  return it == mCatalogs.end() ? std::vector<int32_t>() : it->second;
}

XenoChapterTable::List XenoChapterTable::GetChapterOfCatalog(int32_t xeno, int32_t catalog) {
  List chapters;
  for (const auto& [kind, row] : storage()) {
    if (row->mXeno == xeno && row->mCatalog == catalog) chapters.push_back(row);
  }
  return chapters;
}

XenoChapterTable::List XenoChapterTable::GetChapterByCatalogAndDifficulty(int32_t xeno, int32_t catalog,
                                                                          int16_t difficulty) {
  List chapters;
  for (const auto& [kind, row] : storage()) {
    if (row->mXeno == xeno && row->mCatalog == catalog && row->mDifficulty == difficulty) chapters.push_back(row);
  }
  return chapters;
}

bool XenoChapterTable::HasDifficulty(int32_t xeno, int16_t difficulty) {
  for (const auto& [kind, row] : storage()) {
    if (row->mXeno == xeno && row->mDifficulty == difficulty) return true;
  }
  return false;
}

std::shared_ptr<XenoChapterTable::Data> XenoChapterTable::GetFirstChapter(int32_t xeno) {
  for (const auto& [kind, row] : storage()) {
    if (row->mXeno == xeno) return row;
  }
  return nullptr;
}
