#pragma once
// ChapterLayoutTable ("ChapterLayoutData"): one row per chapter id of any mode (its
// category, its stage and which side advances), and the arithmetic of chapter ids.
//
// A chapter id: campaign catalog x 1000 + index (the first is 1001); paralogue
// 1000000 + catalog x 1000 + index; Legion 3000000 + ...; challenge tower 6000000 +
// tower kind x 10000 + floor. The millions part is the CategoryFlag.
//
// Columns: kind, category (ChapterCategory, i32), the five stage asset names, side
// (OffensiveOrDefensive, i32). A repeated kind, in the text or from a hot-fix row,
// replaces the earlier row in its place with a warning. At the end of a load the
// Campaign rows are numbered 1, 2, ... in table order (mPresetOrder); rows added by a
// hot fix keep 0 until the next load.

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/ChapterCategory.h"
#include "tables/ChapterStageDesc.h"
#include "tables/KeyedTable.h"
#include "tables/OffensiveOrDefensive.h"
#include "tables/TableRows.h"

class TableReader;

class ChapterLayoutTable : public KeyedTable<ChapterLayoutTable, int32_t> {
 public:
  enum class CategoryFlag : int32_t {
    Campaign = 0,
    Paralogue = 1,
    Ranging = 2,
    Legion = 3,
    GuildRaid = 4,
    ChallengeTower = 6,
  };

  static constexpr int32_t categoryDivisor = 1000000;
  static constexpr int32_t catalogDivisor = 1000;
  static constexpr int32_t challengeTowerCatalogDivisor = 10000;
  static constexpr int32_t invalidChapter = 0;

  struct Data {
    int32_t mKind = 0;
    ChapterCategory mCategory = ChapterCategory::Nothing;
    ChapterStageDesc mStageDesc;
    OffensiveOrDefensive mOffsensiveOrDefensive = OffensiveOrDefensive::Unknown;
    int32_t mPresetOrder = 0;  // 1-based among the Campaign rows; 0 for the others
  };

  static constexpr std::string_view kAsset = "ChapterLayoutData";
  static constexpr auto kKey = &Data::mKind;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  static constexpr bool kHotfix = true;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // Id arithmetic; sums wrap instead of overflowing for parts no table holds.
  static int32_t GetCampaignChapter(int32_t catalog, int32_t index) {
    return Compose(0, catalog, catalogDivisor, index);
  }
  static int32_t GetParalogueChapter(int32_t catalog, int32_t index) {
    return Compose(1 * categoryDivisor, catalog, catalogDivisor, index);
  }
  static int32_t GetLegionChapter(int32_t catalog, int32_t index) {
    return Compose(3 * categoryDivisor, catalog, catalogDivisor, index);
  }
  static int32_t GetChallengeTowerChapter(int32_t floor, int16_t towerKind) {
    return Compose(6 * categoryDivisor, towerKind, challengeTowerCatalogDivisor, floor);
  }
  static int32_t GetCatalog(int32_t id) { return (id % categoryDivisor) / catalogDivisor; }
  static int32_t GetIndex(int32_t id) { return (id % categoryDivisor) % catalogDivisor; }
  static int32_t GetChallengeTowerFloor(int32_t id) { return (id % categoryDivisor) % challengeTowerCatalogDivisor; }
  static int16_t GetChallengeTowerKind(int32_t id) {
    return static_cast<int16_t>((id % categoryDivisor) / challengeTowerCatalogDivisor);
  }

  // True when the id has a row of that category.
  static bool IsValidChapter(int32_t id, ChapterCategory category);
  // 0 -> 1001; else id + 1 when it is a Campaign row, else the first chapter of the
  // next catalog when it is one, else 0.
  static int32_t GetNextCampaignChapter(int32_t id);
  // False for 0; else true when id + 1 is no Campaign row.
  static bool IsCurChapterLastOfCatalog(int32_t id);
  // How many of catalog x 1000 + 1, + 2, ... have a row, up to the first gap.
  static int32_t GetCampaignChapterCountByCatalog(int32_t catalog);
  // The first Arena row's id, or 0.
  static int32_t GetArenaChapter();

 private:
  static int32_t Compose(int64_t base, int64_t part, int64_t divisor, int64_t index) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(base + part * divisor + index)));
  }
  friend TableBase<ChapterLayoutTable>;
  static void Replacing(const Data& data);
  static void Loaded();
  static void PresetChapterOrder();
};
