#include "shop/ShopComponents.h"

#include "shop/UISystemPurchaseArenaStaminaPopup.h"
#include "shop/UISystemPurchaseSilverPopup.h"
#include "shop/UISystemPurchaseStaminaPopup.h"
#include "shop/UISystemPurchaseSummonPopup.h"
#include "shop/UISystemPurchaseTicketPopup.h"

void RegisterShopComponents() {
  UISystemPurchaseStaminaPopup::Register();
  UISystemPurchaseArenaStaminaPopup::Register();
  UISystemPurchaseTicketPopup::Register();
  UISystemPurchaseSilverPopup::Register();
  UISystemPurchaseSummonPopup::Register();
}

void InstallShopHooks() {}
