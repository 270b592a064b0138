/*
 * Works out what is open in a Xeno event by testing rows of the chapter table against the player's
 * records. Everything is computed afresh on each call and nothing is stored here, so results
 * follow the records as they stand. The same prerequisite test decides new chapters, the opening
 * chapter and the unlocked catalogs.
 */
#include "modes/xeno/XenoChapterRules.h"

#include <algorithm>

#include "hub/ChapterMapParts.h"
#include "state/LocalXeno.h"

namespace XenoChapterRules {

bool PrerequisiteMet(const XenoChapterTable::Data& row) { return LocalXeno::IsXenoChapterCleared(row.mPrerequisite); }

XenoChapterTable::List NewlyAvailable(int32_t xeno) {
  XenoChapterTable::List found;
  for (const auto& [kind, row] : XenoChapterTable::GetAll())
    if (row && row->mXeno == xeno && PrerequisiteMet(*row) && !LocalXeno::GetXenoChapterRecord(row->mKind))
      found.push_back(row);
  return found;
}

Preselection Preselect(int32_t xeno, int32_t remembered) {
  Preselection result;
  std::shared_ptr<XenoChapterTable::Data> chosen;
  for (const auto& row : NewlyAvailable(xeno)) {
    result.mInserts.push_back(row->mKind);
    // The strict comparison keeps the earlier row on a tie: difficulties 2, 1, 1 choose the second
    // row.
    if (!chosen || row->mDifficulty < chosen->mDifficulty) chosen = row;
  }
  if (!chosen && remembered >= 1) {
    chosen = XenoChapterTable::Get(remembered);
    // Each step moves to a row of the table, so a walk longer than the table is a loop.
    std::size_t steps = 0;
    while (chosen && !PrerequisiteMet(*chosen)) {
      // With 3 rows in the table, the fourth step gives up and leaves the choice to the fallback
      // below.
      if (++steps > XenoChapterTable::GetAll().size()) {
        chosen = nullptr;
        break;
      }
      chosen = XenoChapterTable::Get(chosen->mPrerequisite);
    }
  }
  if (!chosen) chosen = XenoChapterTable::GetFirstChapter(xeno);
  // mInserts is empty here too, since any new row would have been chosen.
  if (!chosen) return result;
  result.mChapter = chosen->mKind;
  result.mCatalog = chosen->mCatalog;
  result.mDifficultyIndex = ChapterMapParts::DifficultyIndex(chosen->mDifficulty);
  return result;
}

std::vector<int32_t> UnlockedCatalogs(int32_t xeno) {
  std::vector<int32_t> unlocked;
  for (int32_t catalog : XenoChapterTable::GetCatalogs(xeno)) {
    const auto rows = XenoChapterTable::GetChapterOfCatalog(xeno, catalog);
    // One open chapter at any difficulty unlocks the whole catalog.
    if (std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row && PrerequisiteMet(*row); }))
      unlocked.push_back(catalog);
  }
  return unlocked;
}

MapChapters ChaptersOnMap(int32_t xeno, int32_t catalog, int16_t difficulty) {
  MapChapters map;
  map.mRows = XenoChapterTable::GetChapterByCatalogAndDifficulty(xeno, catalog, difficulty);
  if (map.mRows.empty()) return map;
  map.mMixedKnown = true;
  map.mMixed = map.mRows.size() == 1;
  if (!map.mMixed) return map;
  // The loop adds the single row again at its own difficulty, so keeping it would list it twice.
  map.mRows.clear();
  for (const ChapterMapParts::Difficulty each : ChapterMapParts::kDifficulties) {
    const auto rows = XenoChapterTable::GetChapterByCatalogAndDifficulty(xeno, catalog, static_cast<int16_t>(each));
    map.mRows.insert(map.mRows.end(), rows.begin(), rows.end());
  }
  return map;
}

}  // namespace XenoChapterRules
