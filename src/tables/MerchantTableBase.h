#pragma once
// MerchantTableBase: what the seven currency-shop goods tables share. Each keeps one
// dictionary from goods kind to its Data row; a line of fewer than 2 fields is
// skipped and every other line is read by its table's column layout (Data::Read, the
// only part the tables differ in). Six tables insert plainly, so a kind given twice
// fails the load; the Realm table replaces the earlier row with a warning and takes
// hot-fix rows through the same add-or-update. The other tables keep the base
// Hotfix, which drops the row.
//
// Derived supplies kAsset (its asset name) and kReplaces (the add-or-update rule) and
// names its row type Data; the row type has `mKind` and
// `static std::shared_ptr<Row> Read(TableReader&)`, which reads one line's columns.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/Log.h"
#include "tables/MerchInfo.h"
#include "tables/Table.h"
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
class MerchantTableBase : public Table {
 public:
  using Map = TableRows<int32_t, Row>;

  std::string_view assetname() const override { return Derived::kAsset; }

  void Load(std::string_view text, bool ignoreMeta) override {
    Clear();
    TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) { Add(Row::Read(row)); });
  }

  bool takesHotfix() const override { return Derived::kReplaces; }
  void Hotfix(std::string_view line, bool ignoreMeta) override {
    if constexpr (Derived::kReplaces) {
      TableReader::ForEachRow(line, ignoreMeta, [](TableReader& row) { Add(Row::Read(row)); });
    }
  }

  static std::shared_ptr<Row> Get(int32_t kind) { return mDataList.Get(kind); }
  static const Map& GetAll() { return mDataList; }
  static void Clear() { mDataList.Clear(); }

 private:
  static void Add(const std::shared_ptr<Row>& row) {
    if constexpr (Derived::kReplaces) {
      const int32_t kind = row->mKind;
      if (mDataList.Contains(kind)) {
        Log::Warning("Hot-fixing {0} {1}, if this is not intended, then there is probably an issue within the table. ",
                     Derived::kAsset, kind);
      }
      mDataList.AddOrUpdate(kind, row);
    } else {
      mDataList.AddUnique(row->mKind, row);
    }
  }

  static inline Map mDataList;
};
