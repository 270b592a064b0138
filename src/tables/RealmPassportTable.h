#pragma once
// RealmPassportTable ("RealmPassportData"): the reward tracks of the Realm season
// passport, a list per passport type in file order. A reward kind given twice keeps
// the first row: the later one is dropped with an error log and loading goes on.
//
// Columns: reward kind (i32); passport type (RealmPassportType, i32); passport progress
// needed (i32); the reward (merchandise triple).

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/RealmPassportType.h"
#include "tables/TableRows.h"

class RealmPassportTable : public KeyedTable<RealmPassportTable, int32_t> {
 public:
  struct Data {
    int32_t mKind = 0;
    RealmPassportType mPassportType = RealmPassportType::Normal;
    int32_t mRequirement = 0;
    std::shared_ptr<MerchInfo> mReward;
  };

  using Track = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "RealmPassportData";
  static constexpr auto kKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static std::shared_ptr<Data> GetData(int32_t kind) { return storage().Get(kind); }
  // A new list of the track's rows in file order; empty for a type without rows.
  static Track GetDataByPassport(RealmPassportType passportType);

  static void Clear() {
    storage().Clear();
    mPassports.clear();
  }

 private:
  friend TableBase<RealmPassportTable>;
  static void Added(const std::shared_ptr<Data>& data);
  static inline tsl::ordered_map<RealmPassportType, Track> mPassports;
};
