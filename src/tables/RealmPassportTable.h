#pragma once
// RealmPassportTable ("RealmPassportData"): the reward tracks of the Realm season
// passport, a list per passport type in file order. A reward kind given twice keeps
// the first row: the later one is dropped with an error log and loading goes on.
//
// Columns: reward kind (i32); passport type (RealmPassportType, i32); passport progress
// needed (i32); the reward (merchandise triple).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "tables/MerchInfo.h"
#include "tables/RealmPassportType.h"
#include "tables/Table.h"
#include "tables/TableRows.h"

class RealmPassportTable : public Table {
 public:
  struct Data {
    int32_t mKind = 0;
    RealmPassportType mPassportType = RealmPassportType::Normal;
    int32_t mRequirement = 0;
    std::shared_ptr<MerchInfo> mReward;
  };

  using Map = TableRows<int32_t, Data>;
  using Track = std::vector<std::shared_ptr<Data>>;

  std::string_view assetname() const override { return "RealmPassportData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static std::shared_ptr<Data> GetData(int32_t kind) { return mDataList.Get(kind); }
  // A new list of the track's rows in file order; empty for a type without rows.
  static Track GetDataByPassport(RealmPassportType passportType);
  static const Map& GetAll() { return mDataList; }

  static void Clear() {
    mDataList.Clear();
    mPassports.clear();
  }

 private:
  static inline Map mDataList;
  static inline tsl::ordered_map<RealmPassportType, Track> mPassports;
};
