#pragma once
// GrowthPlanTypeTable ("GrowthPlanTypeData"): the growth plans that can be bought, as
// a list in text order (repeated ids kept; lookups return the first). Hot-fix rows
// are dropped. Each row registers its product in the product index (shop type
// GrowthPlanBundle, its id), replacing an entry already held.
//
// Columns: plan id, multiplier figure, Money1 given on purchase, second reward
// figure, store product identifier, price, name key.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class GrowthPlanTypeTable : public ListTable<GrowthPlanTypeTable> {
 public:
  // The two plan ids.
  enum class Type : int32_t {
    Level = 1,    // rewards follow the account level
    Chapter = 2,  // rewards follow the campaign chapter
  };

  struct Data {
    int32_t mKeyId = 0;
    int32_t mMultiple = 0;  // kept with the row; nothing reads it
    int32_t mReward1 = 0;
    int32_t mReward2 = 0;  // kept with the row; nothing reads it
    std::string mProductId;
    int32_t mPrice = 0;
    std::string mNameKey;
  };

  static constexpr std::string_view kAsset = "GrowthPlanTypeData";
  static constexpr auto kLookupKey = &Data::mKeyId;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

 private:
  friend TableBase<GrowthPlanTypeTable>;
  static void Added(const std::shared_ptr<Data>& data);
};
