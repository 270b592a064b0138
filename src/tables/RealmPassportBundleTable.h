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

#include "tables/RealmPassportType.h"
#include "tables/Table.h"
#include "tables/TableRows.h"

class RealmPassportBundleTable : public Table {
 public:
  struct Data {
    RealmPassportType mType = RealmPassportType::Normal;
    std::string mProductId;
    std::string mNameKey;
  };

  using Map = TableRows<RealmPassportType, Data>;

  std::string_view assetname() const override { return "RealmPassportBundleData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static std::shared_ptr<Data> Get(RealmPassportType type) { return mDataList.Get(type); }
  static const Map& GetAll() { return mDataList; }
  static void Clear() { mDataList.Clear(); }

 private:
  static inline Map mDataList;
};
