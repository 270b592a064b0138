#pragma once
// Stand-ins for the tests of the shop's paid offers: a device whose payment class is
// present (its calls are the payments the screens asked for) and items of the shop
// catalogue at listed prices.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "model/ShopItemInfo.h"
#include "platform/NativeBridge.h"
#include "platform/NativeStandIns.h"
#include "state/LocalShop.h"

namespace shop_payment_stand_ins {

inline std::shared_ptr<NativeStandIns> InstallPayment() {
  auto standIns = std::make_shared<NativeStandIns>();
  EXPECT_EQ(standIns->Load("class org.squadclient.sdk.Payment\n"), 0);
  NativeBridge::SetRuntime(standIns);
  return standIns;
}

inline void AddCatalogueItem(const std::string& product, double yuan, double dollars) {
  auto item = std::make_shared<DataStructure::ShopItemInfo>();
  item->mProductId = product;
  item->mCNY = yuan;
  item->mUSD = dollars;
  LocalShop::AddShopItem(std::move(item));
}

}  // namespace shop_payment_stand_ins
