/*
 * Fills the hub's rows with one-time paid offers and starts their payment. Each call looks the
 * entry's index up in DisparityBundleTable again, so a kind without a row leaves the entry
 * untouched. RefreshEntry writes the fixed content and the tap, RefreshEntryAvailability only the
 * sold state, and that state and the tap both rest on CanPurchase.
 */
#include "shop/ModuleEventsRechargeDisparityBundle.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/RechargeRecord.h"
#include "platform/Log.h"
#include "shop/UIModuleEventsRechargeGeneral.h"
#include "state/LocalPlayer.h"
#include "tables/ShopBundlesVipPointTable.h"
#include "ui/framework/UISystemPopupBox.h"

void ModuleEventsRechargeDisparityBundle::Refresh() {
  mModuleEventsRechargeGeneral.UpdateTitle(Localization::Get("disparity_bundle"));
  mModuleEventsRechargeGeneral.SetRefreshTimeActive(false);
  mModuleEventsRechargeGeneral.SetCatagoryItems(nullptr, -1);
}

void ModuleEventsRechargeDisparityBundle::RefreshEntry(OptionEntry& entry) {
  const auto row = DisparityBundleTable::Get(entry.index());
  if (!row) return;
  // The bonus is named also when the offer grants no VIP points.
  entry.SetTitle(
      Localization::Get(row->mNameKey) +
      TextFormat::Format(Localization::Get("vip_recharge_bonus"), ShopBundlesVipPointTable::GetPoint(row->mProductId)));
  entry.SetItems(row->mItems);
  entry.SetDiscount(row->mMultiply);
  entry.SetLimit(1);
  entry.SetPaidAction(row->mProductId);
  // Subscribe appends, so this runs once per entry: a second run would make one tap call
  // OnButtonClick twice.
  entry.Subscribe([this](int32_t index) { OnButtonClick(index); });
}

bool ModuleEventsRechargeDisparityBundle::CanPurchase(const std::string& productId) {
  // The record serves the log line only; the answer comes from CanBuyOneTimeBundle.
  if (const DataStructure::RechargeRecord* record = LocalPlayer::GetRechargeRecord(productId))
    Log::Info("buy '{0}' {1} times", productId, record->mRepeat);
  return LocalPlayer::CanBuyOneTimeBundle(productId);
}

void ModuleEventsRechargeDisparityBundle::RefreshEntryAvailability(OptionEntry& entry) {
  const auto row = DisparityBundleTable::Get(entry.index());
  if (!row) return;
  entry.SetAvalibility(CanPurchase(row->mProductId));
}

void ModuleEventsRechargeDisparityBundle::OnButtonClick(int32_t index) {
  const auto row = DisparityBundleTable::Get(index);
  if (!row) return;
  // Asked again at the tap, since the record may have changed after the row was last refreshed.
  if (!CanPurchase(row->mProductId)) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("monthly_bundle_limit_reach")))
      box->SetButtonLayout(1);
    return;
  }
  // Sold for money: the payment's result reaches the hub.
  (void)UISystemNewEventsRecharge::StartPayment(row->mProductId);
}
