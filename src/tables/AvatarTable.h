#pragma once
// AvatarTable ("AvatarData"): the avatars a player may choose for the account portrait,
// by kind, each showing a hero in one of its looks. A kind given twice in the text
// fails the load; a hot-fix row replaces the row of its kind (or adds one) silently.
// Columns: kind, hero kind, skin kind (below 1: the hero's default look) (i32 each),
// icon asset name (text as written) in the bundle "icons/avatar".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tables/Table.h"
#include "tables/TableRows.h"

class TableReader;

class AvatarTable : public Table {
 public:
  struct Data {
    int32_t mKind = 0;
    int32_t mReferencePawn = 0;
    int32_t mSKinKind = 0;
    std::string mAssetName;
  };

  std::string_view assetname() const override { return "AvatarData"; }
  void Load(std::string_view text, bool ignoreMeta) override;
  bool takesHotfix() const override { return true; }
  void Hotfix(std::string_view line, bool ignoreMeta) override;

  static std::shared_ptr<Data> Get(int32_t kind) { return mDataList.Get(kind); }
  // Every row, in the order their kinds were first added.
  static const TableRows<int32_t, Data>& GetAll() { return mDataList; }
  static void Clear() { mDataList.Clear(); }

 private:
  static std::shared_ptr<Data> Parse(TableReader& row);

  static inline TableRows<int32_t, Data> mDataList;
};
