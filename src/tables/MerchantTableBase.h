#pragma once
// MerchantTableBase: what the seven currency-shop goods tables share. Each keeps one
// dictionary from goods kind to its Data row; a line of fewer than 2 fields is
// skipped and every other line is read by its table's column layout (Data::Read, the
// only part the tables differ in). Six tables insert plainly, so a kind given twice
// fails the load; the Realm table replaces the earlier row with a warning and takes
// hot-fix rows through the same add-or-update. The other tables keep the base
// Hotfix, which drops the row.
//
// Derived supplies kAsset (its asset name) and, for the Realm table, the
// add-or-update rule (kDuplicates, kHotfix), and names its row type Data; the row type
// has `mKind` and `static std::shared_ptr<Row> Read(TableReader&)`, which reads one
// line's columns. Storage, Load, Hotfix, Get, GetAll and Clear are KeyedTable's.

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TableReader.h"
#include "tables/TableRows.h"

// The chapter bound at or above which a goods row has no upper chapter limit.
inline constexpr int32_t kMerchantNoChapterBound = 999999999;

// Whether goods with the inclusive range [minChapter, maxChapter] are offered at a
// campaign chapter id; a maximum of kMerchantNoChapterBound or more is open-ended.
inline bool MerchantOfferedAt(int32_t minChapter, int32_t maxChapter, int32_t chapter) {
  return chapter >= minChapter && (maxChapter >= kMerchantNoChapterBound || chapter <= maxChapter);
}

// The layout of the Legion, summon and Realm goods: kind, price, one shop-specific
// count (`Middle`), merchandise triple, lowest and highest chapter.
template <class Row, int32_t Row::*Middle>
std::shared_ptr<Row> ReadCountedGoods(TableReader& row) {
  auto data = std::make_shared<Row>();
  data->mKind = row.ReadInt32();
  data->mPrice = row.ReadInt32();
  (*data).*Middle = row.ReadInt32();
  data->mMerchandise = MerchInfo::Read(row);
  data->mMinChapter = row.ReadInt32();
  data->mMaxChapter = row.ReadInt32();
  return data;
}

template <class Derived, class Row>
class MerchantTableBase : public KeyedTable<Derived, int32_t> {
 public:
  using Map = TableRows<int32_t, Row>;

  static constexpr auto kKey = &Row::mKind;
  static std::shared_ptr<Row> ReadRow(TableReader& row) { return Row::Read(row); }
};
