#pragma once
// PopupBundleTable ("PopupBundleData"): the time-limited offers that pop up for a
// player, a list in text order (duplicates kept; searches find the first). The
// server names the offers a player gets; the table gives their texts, looks and
// rewards.
//
// Columns: kind, trigger type, trigger value, trigger sub id, time limit, pop limit
// (i32); one f32 not kept; item kind (i32); product identifier, name key,
// description key (texts); discount, background (i32); reward count N (i32) and N
// triples (none when N is 0 or less).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/PopupBundleType.h"

class PopupBundleTable : public ListTable<PopupBundleTable> {
 public:
  struct Data {
    int32_t mKind = 0;
    PopupBundleType mType = PopupBundleType::AccountLevel;
    int32_t mValue = 0;
    int32_t mSubId = 0;
    int32_t mTimeLimit = 0;
    int32_t mPopLmit = 0;
    int32_t mItemKind = 0;
    std::string mProductId;
    std::string mNameKey;
    std::string mDescKey;
    int32_t mDiscount = 0;
    int32_t mBackground = 0;  // from 1
    std::vector<std::shared_ptr<MerchInfo>> mRewardInfos;
  };

  static constexpr std::string_view kAsset = "PopupBundleData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The first row of the offer kind; null when none has it.
  static std::shared_ptr<Data> GetKind(int32_t kind);
  // The first row of the shop item kind; null when none has it.
  static std::shared_ptr<Data> Get(int32_t itemKind);
  static void Clear();
};
