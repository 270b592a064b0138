#pragma once
// ShopType: which shop sells a product, the shop-type half of an entry of the product
// index (ShopBundlesTable). Written as its i16 value.

#include <cstdint>

enum class ShopType : int16_t {
  GoldShop = 0,
  MonthlyBundle = 1,
  DisparityBundle = 2,
  PeriodicalBundle = 3,
  RealmPassportBundle = 4,
  Skinshop = 5,
  FestivalEventBundle = 6,
  PopupBundle = 7,
  GrowthPlanBundle = 8,
  MonthFundBundle = 9,
  MaterialBundle = 10,
  DailyBundle = 11,
  SelectableBundle = 12,
  Count = 13,
};
