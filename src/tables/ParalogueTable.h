#pragma once
// ParalogueTable ("ParalogueData"): the side-story chapters by chapter id, and the
// chapters of each catalog in text order, with the unlock queries of the Paralogue
// screen. Chapter ids are 1000000 + catalog * 1000 + index (both from 1).
//
// Columns: chapter, prerequisite (the campaign chapter that unlocks it), drop id
// (i32 each); three reward triples (a triple of type 0 is not stored); order key,
// name key (texts); presenter (i32); presenter animation, description key (texts).
//
// A repeated chapter id, in the text or from a hot-fix row, replaces the chapter's
// row with a warning. Hot-fix rows touch only the chapter dictionary: the catalog
// lists keep the rows they were loaded with.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TableRows.h"

class ParalogueTable : public KeyedTable<ParalogueTable, int32_t> {
 public:
  static constexpr int32_t RewardNum = 3;

  struct Data {
    int32_t mChapter = 0;
    int32_t mPrerequisite = 0;
    int32_t mDropID = 0;
    std::vector<std::shared_ptr<MerchInfo>> mRewards;  // 0 to 3, in column order
    std::string mOrderKey;
    std::string mNameKey;
    int32_t mPresenter = 0;
    std::string mPresenterAnimation;
    std::string mDescKey;
  };

  using Rows = std::vector<std::shared_ptr<Data>>;
  using CatalogMap = TableRows<int32_t, Rows>;

  static constexpr std::string_view kAsset = "ParalogueData";
  static constexpr auto kKey = &Data::mChapter;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  static constexpr bool kHotfix = true;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
  // Its own rule: each line of the text, not of a hot-fix, joins its catalog's list.
  void Load(std::string_view text, bool ignoreMeta) override;

  // The catalog's rows in text order; null when the catalog has none.
  static std::shared_ptr<Rows> GetChaptersByCatalog(int32_t catalog) { return mCatalogs.Get(catalog); }
  // The highest catalog present, at least 1.
  static int32_t GetMaxCatalog();
  // The row of catalog 1, index 1; null when absent.
  static std::shared_ptr<Data> GetFirstChapter();
  // Walks the chapters in first-stored order and stops at the first whose
  // prerequisite exceeds `prerequisite`: the chapter id of the last row passed (of
  // the last row when none stops the walk); 0 when the first row stops it or there
  // are none. A chapter id, not a catalog.
  static int32_t GetMaxCatalogAvailiable(int32_t prerequisite);
  // Whether the catalog has a row and `prerequisite` reaches its first row's.
  static bool IsCatalogUnLock(int32_t catalog, int32_t prerequisite);
  // The prerequisite of the catalog's first row; 0 when the catalog has none.
  static int32_t GetCatalogUnlock(int32_t catalog);
  // The chapter's prerequisite; 0 when absent.
  static int32_t GetChapterUnlock(int32_t chapter);
  // (chapter - 1000000) / 1000, truncating toward zero.
  static int32_t GetCatalogFromChapter(int32_t chapter);

  static void Clear() {
    KeyedTable::Clear();
    mCatalogs.Clear();
  }

 private:
  friend TableBase<ParalogueTable>;
  static void Replacing(const Data& data);

  static inline CatalogMap mCatalogs;
};
