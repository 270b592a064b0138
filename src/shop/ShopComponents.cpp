#include "shop/ShopComponents.h"

#include "shop/UISystemMerchant.h"
#include "shop/UISystemMerchantXarena.h"
#include "shop/UISystemMerchantXeno.h"

void RegisterShopComponents() {
  UISystemMerchant::Register();
  UISystemMerchantXarena::Register();
  UISystemMerchantXeno::Register();
}

void InstallShopHooks() {}
