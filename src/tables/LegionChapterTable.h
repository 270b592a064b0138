#pragma once
// LegionChapterTable ("LegionChapterData"): the chapters of every Legion catalog, in
// file order, with their prerequisite, where their enemies come from and their
// rewards. The Legion map addresses chapter n (from 1) of catalog c as
// 3000000 + c * 1000 + n. A kind given twice keeps the first row: the later one is
// dropped with an error log and loading goes on.
//
// Columns: kind, catalog, prerequisite (0 = none) (i32); enemy source (EnemySource,
// i32); highest and lowest enemy rank (i32, kept, read by nothing); order key and name
// key (text); reward count n (i32) and n merchandise triples (a count below 1 reads
// no further column).

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TableRows.h"

class LegionChapterTable : public KeyedTable<LegionChapterTable, int32_t> {
 public:
  enum class EnemySource : int32_t {
    fromDesc = 0,    // the enemies described for the chapter, sent with the battle start
    fromPlayer = 1,  // another player's team, scaled by the chapter's LegionEnemyBuffTable row
  };

  struct Data {
    int32_t mKind = 0;
    int32_t mCatalog = 0;
    int32_t mPrerequisite = 0;
    EnemySource mEnemySource = EnemySource::fromDesc;
    int32_t mEnemyRankHighest = 0;
    int32_t mEnemyRankLowest = 0;
    std::string mOrderKey;
    std::string mNameKey;
    std::vector<std::shared_ptr<MerchInfo>> mRewards;
  };

  using Chapters = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "LegionChapterData";
  static constexpr auto kKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // A new list of the catalog's chapters in file order; empty for an unknown catalog.
  static Chapters GetChaptersByCatalog(int32_t catalog);

  static void Clear() {
    storage().Clear();
    mCatalogs.clear();
  }

 private:
  friend TableBase<LegionChapterTable>;
  static void Added(const std::shared_ptr<Data>& data);
  static inline tsl::ordered_map<int32_t, Chapters> mCatalogs;
};
