#pragma once
// RealmPassportBundleTable ("RealmPassportBundleData"): the store entry of each Realm
// passport type. Types are unique: a second row of a type fails the load. Each row
// registers its product in the product index (shop type RealmPassportBundle, kind 0).
//
// Columns: product identifier (text); passport type (RealmPassportType, i32); name key
// (text).

#include <memory>
#include <string>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/RealmPassportType.h"
#include "tables/TableRows.h"

class RealmPassportBundleTable : public KeyedTable<RealmPassportBundleTable, RealmPassportType> {
 public:
  struct Data {
    RealmPassportType mType = RealmPassportType::Normal;
    std::string mProductId;
    std::string mNameKey;
  };

  using Map = TableRows<RealmPassportType, Data>;

  static constexpr std::string_view kAsset = "RealmPassportBundleData";
  static constexpr auto kKey = &Data::mType;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

 private:
  friend TableBase<RealmPassportBundleTable>;
  static void Added(const std::shared_ptr<Data>& data);
};
