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

#include "tables/Table.h"

class LoadingTable : public Table {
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

  std::string_view assetname() const override { return "LoadingData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  // The first LoginDays entry whose condition is above the player's daily-login claim
  // count; otherwise a Normal entry drawn on the engine's generator; otherwise none.
  static std::shared_ptr<Data> GetRandomData(int32_t dailyLoginClaimCount);
  static std::shared_ptr<Data> Get(int32_t keyId);
  static const List& AllData() { return mData; }
  static void Clear() {
    mData.clear();
    mDataMap.clear();
  }

 private:
  static inline List mData;
  static inline tsl::ordered_map<Type, List> mDataMap;
};
