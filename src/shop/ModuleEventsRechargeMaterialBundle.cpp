/*
 * Shows weekly-limited paid offers whose items depend on the account's chapter, under a countdown
 * to the weekly reset. RefreshEntry fills a row once, RefreshEntryAvailability updates its sold
 * state and count, and a tap leads to payment. All three take the remaining count from
 * LeftPurchaseTimes, so the number shown and the tap's check follow one rule.
 */
#include "shop/ModuleEventsRechargeMaterialBundle.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/RechargeRecord.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "shop/UIModuleEventsRechargeGeneral.h"
#include "state/LocalPlayer.h"
#include "tables/ShopBundlesVipPointTable.h"
#include "ui/framework/UISystemPopupBox.h"

void ModuleEventsRechargeMaterialBundle::Refresh() {
  mModuleEventsRechargeGeneral.UpdateTitle(Localization::Get("material_bundle_title"));
  // Passed as a function, not as finished text, so the remaining time is worked out anew whenever
  // it is called.
  mModuleEventsRechargeGeneral.StartUpdateRefreshTime(
      [] { return TextFormat::Format(Localization::Get("periodbundle_refresh_tips"), GetNextRefreshTimeString()); });
  mModuleEventsRechargeGeneral.SetCatagoryItems(nullptr, -1);
}

std::string ModuleEventsRechargeMaterialBundle::GetNextRefreshTimeString() {
  return StringHelper::TimeSpanString(LocalPlayer::SecondsToPeriodReset(PeriodicalBundleSubType::Weekly));
}

int32_t ModuleEventsRechargeMaterialBundle::LeftPurchaseTimes(const MaterialBundleTable::Data* row) {
  // No row counts as nothing left, which callers treat as sold out.
  if (!row) return 0;
  return LocalPlayer::GetRemainingPurchaseTimes(row->mProductId, row->mPurchaseTimes, PeriodicalBundleSubType::Weekly);
}

void ModuleEventsRechargeMaterialBundle::RefreshEntry(OptionEntry& entry) {
  const auto row = MaterialBundleTable::Get(entry.index());
  if (!row) return;
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Without account data the chapter counts as 0.
  const auto rewards = MaterialBundleTable::GetRewards(row->mKind, account ? account->mCurrentChapter : 0);
  // Past the kind's last tier the row stays as the template made it, with no tap.
  if (!rewards) return;
  const int32_t points = ShopBundlesVipPointTable::GetPoint(row->mProductId);
  std::string title = Localization::Get(row->mNameKey);
  // With 0 points the title is the bare name; from 1 point on the bonus text is appended.
  if (points >= 1) title += TextFormat::Format(Localization::Get("vip_recharge_bonus_2"), points);
  entry.SetTitle(title);
  entry.SetItems(rewards->mItems);
  entry.SetDiscount(row->mDiscount);
  entry.SetLimit(LeftPurchaseTimes(row.get()));
  entry.SetPaidAction(row->mProductId);
  entry.Subscribe([this](int32_t index) { OnButtonClick(index); });
}

void ModuleEventsRechargeMaterialBundle::RefreshEntryAvailability(OptionEntry& entry) {
  const auto row = MaterialBundleTable::Get(entry.index());
  if (!row) return;
  const int32_t left = LeftPurchaseTimes(row.get());
  entry.SetAvalibility(left > 0);
  // The limit is rewritten along with the sold state, so after a purchase the number on the row
  // drops too.
  entry.SetLimit(left);
}

void ModuleEventsRechargeMaterialBundle::OnButtonClick(int32_t index) {
  const auto row = MaterialBundleTable::Get(index);
  if (!row) return;
  // Below 1 rather than equal to 0, so a negative count is refused as well.
  if (LeftPurchaseTimes(row.get()) < 1) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("weekly_bundle_limit_reach")))
      box->SetButtonLayout(1);
    return;
  }
  (void)UISystemNewEventsRecharge::StartPayment(row->mProductId);
}
