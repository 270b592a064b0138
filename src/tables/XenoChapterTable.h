#pragma once
// XenoChapterTable ("XenoChapterData"): the chapters of every Xeno event, grouped into
// catalogs and difficulties, with their stage, team requirements and parsed chapter
// description. Keyed by chapter kind; keys are unique (a second row of a kind fails
// the load) and enumerate in text order. Beside the rows the table keeps, per event,
// its catalogs in the order first met; a row's catalog is noted before its key is
// checked, so a duplicate row that fails the load has already added its catalog.
//
// Columns: kind, xeno kind, prerequisite chapter (0: none), catalog (i32); difficulty,
// stamina cost (i16); account experience (i32); order key, name key; the five stage
// asset names; the asset name of the chapter description in the bundle "chapterdesc";
// rarity sum requirement (i16); team power requirement (i32); a class requirement
// count c and c pairs of base class (i32) and heroes needed (i16).
//
// A description the bundle lacks leaves mDesc empty without a message; one that fails
// to parse is logged ("load chapter desc error, ...") and kept as far as it was read.
// Either way the row loads.
//
// Every multi-row lookup walks the rows in text order and returns a new list, so
// callers may sort or trim it.

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/ChapterStageDesc.h"
#include "tables/KeyedTable.h"
#include "tables/PawnClassRequirement.h"
#include "tables/TableRows.h"

class ChapterDesc;

class XenoChapterTable : public KeyedTable<XenoChapterTable, int32_t> {
 public:
  struct Data {
    int32_t mKind = 0;
    int32_t mXeno = 0;
    int32_t mPrerequisite = 0;
    int32_t mCatalog = 0;
    int16_t mDifficulty = 0;
    int16_t mStaminaCost = 0;
    int32_t mAccountExperience = 0;
    std::string mOrderKey;
    std::string mNameKey;
    ChapterStageDesc mStageDesc;
    std::string mDescAssetName;          // the description's text in the bundle "chapterdesc"
    std::shared_ptr<ChapterDesc> mDesc;  // none when the bundle has no such text
    int16_t mRaritySumRequirement = 0;
    int32_t mTeamPowerRequirement = 0;
    std::vector<PawnClassRequirement> mTeamClassRequirement;
  };

  using List = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "XenoChapterData";
  static constexpr auto kKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // A copy of the event's catalogs in the order first met; empty for an event
  // without chapters.
  static std::vector<int32_t> GetCatalogs(int32_t xeno);
  static List GetChapterOfCatalog(int32_t xeno, int32_t catalog);
  static List GetChapterByCatalogAndDifficulty(int32_t xeno, int32_t catalog, int16_t difficulty);
  // Whether any chapter of the event has the difficulty.
  static bool HasDifficulty(int32_t xeno, int16_t difficulty);
  // The event's first chapter in text order; null when it has none.
  static std::shared_ptr<Data> GetFirstChapter(int32_t xeno);
  static void Clear();

 private:
  static inline tsl::ordered_map<int32_t, std::vector<int32_t>> mCatalogs;
};
