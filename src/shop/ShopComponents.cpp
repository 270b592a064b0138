#include "shop/ShopComponents.h"

#include "hub/UISystemCastle.h"
#include "shop/UIModuleGrowthPlan.h"
#include "shop/UIModuleMonthCard.h"
#include "shop/UIModuleSelectableProducts.h"
#include "shop/UISystemBundleFirstRecharge.h"
#include "shop/UISystemEventsRecharge.h"
#include "shop/UISystemMarketshop.h"
#include "shop/UISystemMerchant.h"
#include "shop/UISystemMerchantSimple.h"
#include "shop/UISystemMerchantXarena.h"
#include "shop/UISystemMerchantXeno.h"
#include "shop/UISystemMissionShop.h"
#include "shop/UISystemMonthCardTask.h"
#include "shop/UISystemMonthFund.h"
#include "shop/UISystemNewEventsRecharge.h"
#include "shop/UISystemPopupBundle.h"
#include "shop/UISystemPromoBundle.h"
#include "shop/UISystemPurchaseArenaStaminaPopup.h"
#include "shop/UISystemPurchaseDisparityBundle.h"
#include "shop/UISystemPurchaseGoldPopup.h"
#include "shop/UISystemPurchaseMonthlyBundle.h"
#include "shop/UISystemPurchasePeriodicalBundle.h"
#include "shop/UISystemPurchaseSilverPopup.h"
#include "shop/UISystemPurchaseStaminaPopup.h"
#include "shop/UISystemPurchaseSummonPopup.h"
#include "shop/UISystemPurchaseTicketPopup.h"
#include "shop/UISystemSelectableProduct.h"
#include "shop/UISystemSelectableProductsTiming.h"
#include "shop/UISystemVIP.h"
#include "state/LocalShop.h"
#include "state/OfferLinks.h"
#include "ui/framework/MissionShopBadge.h"
#include "ui/widgets/GrowthPlanBadge.h"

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
  // The popup offers screen.
  UISystemPopupBundle::Register();
  // The promotion bundles and the classic recharge list that leads to them.
  UISystemPromoBundle::Register();
  UISystemEventsRecharge::Register();
  // The recharge offers hub and its offer module.
  UISystemNewEventsRecharge::Register();
  // The periodical, monthly and disparity bundle lists.
  UISystemPurchasePeriodicalBundle::Register();
  UISystemPurchaseMonthlyBundle::Register();
  UISystemPurchaseDisparityBundle::Register();
  // The recharge offers hub's month card panel.
  UIModuleMonthCard::Register();
  // The recharge offers hub's growth plan panel.
  UIModuleGrowthPlan::Register();
  // The selectable product chooser and the recharge hub's selectable products panel.
  UISystemSelectableProduct::Register();
  UIModuleSelectableProducts::Register();
  // The timed selectable products carousel.
  UISystemSelectableProductsTiming::Register();
}

void InstallShopHooks() {
  // After every selectable products load the open recharge hub redraws its panel, and
  // the timed carousel and the castle's button are rebuilt.
  LocalShop::selectableProductsListener = [] {
    OfferLinks::Tell(OfferLinks::newEventsRecharge.RefreshSelectableProducts);
    UISystemSelectableProductsTiming::ReloadProducts();
  };
  // The mission shop's badge in the bubble manager.
  MissionShopBadge::canAcceptReward = [](RechargeMissionSubType subType) {
    return UISystemMissionShop::CanAcceptReward(subType);
  };
  // The growth plans' part of the resource panel's recharge bubble.
  GrowthPlanBadge::growthPlanFinished = [](int32_t plan) { return UIModuleGrowthPlan::GrowthPlanFinished(plan); };
  // The castle's carousel button.
  UISystemCastle::timingProducts = [](int64_t& minEndTime) {
    const int32_t count = UISystemSelectableProductsTiming::GetTimingProducts();
    minEndTime = UISystemSelectableProductsTiming::MinEndTime();
    return count;
  };
  UISystemCastle::showTimingProducts = [] { (void)UISystemSelectableProductsTiming::Show(); };
}
