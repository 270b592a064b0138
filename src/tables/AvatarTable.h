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

#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class TableReader;

class AvatarTable : public KeyedTable<AvatarTable, int32_t> {
 public:
  struct Data {
    int32_t mKind = 0;
    int32_t mReferencePawn = 0;
    int32_t mSKinKind = 0;
    std::string mAssetName;
  };

  static constexpr std::string_view kAsset = "AvatarData";
  static constexpr auto kKey = &Data::mKind;
  static constexpr bool kHotfix = true;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
};
