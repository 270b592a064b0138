#pragma once
// MerchantRealmTable ("MerchantRealmData"): the goods of the Realm shop, priced in
// Realm credits (RealmCredit). The shop lists every row offered at the account's
// current chapter; the Realm cache subtracts what the player bought from the stock.
// A kind given twice, in the text or from a hot-fix row, replaces the earlier row
// with a "Hot-fixing" warning and keeps its place.
//
// Columns: kind, price, stock, merchandise triple, lowest and highest campaign
// chapter id at which the goods are offered (both inclusive).

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/MerchInfo.h"
#include "tables/MerchantTableBase.h"

class TableReader;

struct MerchantRealmTableData {
  int32_t mKind = 0;
  int32_t mPrice = 0;
  int32_t mStock = 0;  // stock of the goods; what remains is the stock minus the count bought
  std::shared_ptr<MerchInfo> mMerchandise = std::make_shared<MerchInfo>();
  int32_t mMinChapter = 0;
  int32_t mMaxChapter = 0;  // kMerchantNoChapterBound or more: no upper bound

  bool IsOfferedAt(int32_t chapter) const { return MerchantOfferedAt(mMinChapter, mMaxChapter, chapter); }

  static std::shared_ptr<MerchantRealmTableData> Read(TableReader& row);
};

class MerchantRealmTable : public MerchantTableBase<MerchantRealmTable, MerchantRealmTableData> {
 public:
  using Data = MerchantRealmTableData;
  static constexpr std::string_view kAsset = "MerchantRealmData";
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::ReplaceWithWarning;
  static constexpr bool kHotfix = true;
};
