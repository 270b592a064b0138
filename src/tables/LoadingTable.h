#pragma once
// LoadingTable ("LoadingData"): what the loading screen shows: background picture,
// hero portrait and tip, with special entries for the first days of play. Columns:
// key id, background (1-based), hero kind (0 none), tip key (0 none), type, condition
// (for LoginDays entries: offered while the daily-login claim count is below it).

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class LoadingTable : public ListTable<LoadingTable> {
 public:
  enum class Type : int32_t {
    Normal = 0,
    LoginDays = 1,
  };

  struct Data {
    int32_t mKeyId = 0;
    int32_t mBGId = 0;
    int32_t mPawnId = 0;
    int32_t mTipKey = 0;
    Type mType = Type::Normal;
    int32_t mCondition = 0;
  };

  using List = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "LoadingData";
  static constexpr auto kLookupKey = &Data::mKeyId;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The first LoginDays entry whose condition is above the player's daily-login claim
  // count; otherwise a Normal entry drawn on the engine's generator; otherwise none.
  static std::shared_ptr<Data> GetRandomData(int32_t dailyLoginClaimCount);
  static void Clear() {
    storage().clear();
    mDataMap.clear();
  }

 private:
  friend TableBase<LoadingTable>;
  static void Added(const std::shared_ptr<Data>& data);
  static inline tsl::ordered_map<Type, List> mDataMap;
};
