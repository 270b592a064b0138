#pragma once
// UIHelperTable ("UIHelperData"): the go-to entries that lead from an item or a hero
// shard to the place where it is earned. Columns: type, merchandise type and data0 of
// the item served, guide text key, locked text key, action type and data, the feature
// that must be open and its parameter. A list in file order.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class UIHelperTable : public ListTable<UIHelperTable> {
 public:
  enum class UIHelperType : int32_t {
    None = 0,
    ItemHelper = 1,
    PawnGachaShardHelper = 2,
  };

  struct Data {
    UIHelperType mType = UIHelperType::None;
    int32_t mMerchType = 0;
    int32_t mMerchData = 0;
    int32_t mGuideID = 0;
    int32_t mLockedDescID = 0;
    int32_t mActionType = 0;
    int32_t mActionData = 0;
    int32_t mUnlockFeature = 0;
    int32_t mUnlockParam = 0;
  };

  using List = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "UIHelperData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static std::shared_ptr<Data> Get(UIHelperType type, int32_t merchType, int32_t merchData);
  // The rows of a type and merchandise type in file order, in one list the table
  // reuses: read it before the next call.
  static const List& GetList(UIHelperType type, int32_t merchType);
  static void Clear() {
    storage().clear();
    mReturnList.clear();
  }

 private:
  static inline List mReturnList;
};
