#pragma once
// XenoChapterRules: what the Xeno chapters screen decides from the Xeno tables and the
// player's Xeno records alone: which chapters are open, which are newly available (no
// record yet), the chapter the screen opens at, the catalogs it pages through and the
// chapters a catalog's map shows. Catalogs and difficulties are kept apart (never folded
// into one number), so no event, catalog or difficulty can overflow into another.
// Main thread only.

#include <cstdint>
#include <vector>

#include "tables/XenoChapterTable.h"

namespace XenoChapterRules {

// Prerequisite none or cleared.
bool PrerequisiteMet(const XenoChapterTable::Data& row);
// The event's chapters, in table order, that are open and have no record of the player.
XenoChapterTable::List NewlyAvailable(int32_t xeno);

struct Preselection {
  int32_t mChapter = 0;  // 0: the event has no chapters
  int32_t mCatalog = 0;
  int mDifficultyIndex = 0;
  std::vector<int32_t> mInserts;  // the newly available chapters whose records are asked for
};

// The chapter the screen opens at. With newly available chapters, the first of the
// lowest difficulty among them. Otherwise `remembered` (the battle's chapter, or the one
// stored last): below 1 the event's first chapter; else, while the chapter's
// prerequisite is not cleared, its prerequisite instead. A chapter the table lacks, or
// a walk longer than the table has rows (a cycle of prerequisites), ends at the event's
// first chapter.
Preselection Preselect(int32_t xeno, int32_t remembered);

// The event's catalogs in table order that have a chapter whose prerequisite is met.
std::vector<int32_t> UnlockedCatalogs(int32_t xeno);

struct MapChapters {
  XenoChapterTable::List mRows;
  // Whether the map is mixed: the catalog has one chapter at this difficulty, so the map
  // shows its chapters of every difficulty, easiest first. With no chapter at this
  // difficulty mMixedKnown is false and the screen keeps what it had.
  bool mMixed = false;
  bool mMixedKnown = false;
};
MapChapters ChaptersOnMap(int32_t xeno, int32_t catalog, int16_t difficulty);

}  // namespace XenoChapterRules
