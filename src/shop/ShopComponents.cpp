#include "shop/ShopComponents.h"

#include "hub/UISystemCastle.h"
#include "shop/UISystemBundleFirstRecharge.h"
#include "shop/UISystemMarketshop.h"
#include "shop/UISystemMerchant.h"
#include "shop/UISystemMerchantSimple.h"
#include "shop/UISystemMerchantXarena.h"
#include "shop/UISystemMerchantXeno.h"
#include "shop/UISystemMissionShop.h"
#include "shop/UISystemMonthCardTask.h"
#include "shop/UISystemMonthFund.h"
#include "shop/UISystemPurchaseArenaStaminaPopup.h"
#include "shop/UISystemPurchaseGoldPopup.h"
#include "shop/UISystemPurchaseSilverPopup.h"
#include "shop/UISystemPurchaseStaminaPopup.h"
#include "shop/UISystemPurchaseSummonPopup.h"
#include "shop/UISystemPurchaseTicketPopup.h"
#include "shop/UISystemSelectableProduct.h"
#include "shop/UISystemSelectableProductsTiming.h"
#include "shop/UISystemVIP.h"
#include "state/LocalShop.h"
#include "ui/framework/MissionShopBadge.h"

void RegisterShopComponents() {
  // The currency merchants and the Xeno event shop.
  UISystemMerchant::Register();
  UISystemMerchantXarena::Register();
  UISystemMerchantXeno::Register();
  // The summon shop.
  UISystemMerchantSimple::Register();
  // The currency purchase popups.
  UISystemPurchaseStaminaPopup::Register();
  UISystemPurchaseArenaStaminaPopup::Register();
  UISystemPurchaseTicketPopup::Register();
  UISystemPurchaseSilverPopup::Register();
  UISystemPurchaseSummonPopup::Register();
  // The market shop.
  UISystemMarketshop::Register();
  // The month fund screen.
  UISystemMonthFund::Register();
  // The month-card task screen.
  UISystemMonthCardTask::Register();
  // The gold purchase popup.
  UISystemPurchaseGoldPopup::Register();
  // The first-recharge bonus screen.
  UISystemBundleFirstRecharge::Register();
  // The mission shop.
  UISystemMissionShop::Register();
  // The VIP screen.
  UISystemVIP::Register();
  // The selectable product chooser.
  UISystemSelectableProduct::Register();
  // The timed selectable products carousel.
  UISystemSelectableProductsTiming::Register();
}

void InstallShopHooks() {
  // The mission shop's badge in the bubble manager.
  MissionShopBadge::canAcceptReward = [](RechargeMissionSubType subType) {
    return UISystemMissionShop::CanAcceptReward(subType);
  };
  // Every selectable products load rebuilds the timed carousel and the castle's button.
  LocalShop::selectableProductsListener = [] { UISystemSelectableProductsTiming::ReloadProducts(); };
  // The castle's carousel button.
  UISystemCastle::timingProducts = [](int64_t& minEndTime) {
    const int32_t count = UISystemSelectableProductsTiming::GetTimingProducts();
    minEndTime = UISystemSelectableProductsTiming::MinEndTime();
    return count;
  };
  UISystemCastle::showTimingProducts = [] { (void)UISystemSelectableProductsTiming::Show(); };
}
