/*
 * Lists the daily periodical bundles in the events hub and sells them. The hub addresses rows by
 * index; each entry method resolves its index through Row and gives up on null, so a stale index
 * does nothing. Refresh sets the title, the countdown and the list, RefreshEntry fills a row, and
 * RefreshEntryAvailability redraws only what a purchase changes. Takes left are read from
 * LocalPlayer at each call, never cached.
 */
#include "events/ModuleEventsRechargeDailyBundle.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "events/UIModuleEventsGeneral.h"
#include "events/UISystemNewEvents.h"
#include "net/StringHelper.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "shop/OptionEntry.h"
#include "shop/PeriodicalOffer.h"
#include "state/LocalPlayer.h"
#include "tables/ShopBundlesVipPointTable.h"
#include "ui/framework/WidgetRefs.h"

ModuleEventsRechargeDailyBundle::ModuleEventsRechargeDailyBundle(UIModuleEventsGeneral& module)
    : mBundles(PeriodicalBundleTable::GetByType(PeriodicalBundleSubType::Daily)), mModuleEventsGeneral(module) {}

// The returned pointer is owned by mBundles, which is filled once in the constructor, so it stays
// valid as long as this strategy lives.
const PeriodicalBundleTable::Data* ModuleEventsRechargeDailyBundle::Row(int32_t index) const {
  if (index < 0 || index >= GetDatas()) return nullptr;
  return mBundles[static_cast<std::size_t>(index)].get();
}

void ModuleEventsRechargeDailyBundle::Refresh() {
  mModuleEventsGeneral.UpdateTitle(Localization::Get("daily_bundle"));
  // The hub gets a factory, not a running routine, so it decides when the countdown starts. The
  // lambda captures this, so the strategy must still exist when the hub calls it.
  mModuleEventsGeneral.StartUpdateRefreshTime([this] { return RefreshTimeRoutine(); });
  mModuleEventsGeneral.SetCatagoryItems(nullptr, -1);
}

// Endless by design: the loop has no exit, so whoever runs the routine has to stop it. The text is
// written before the first wait, so the countdown shows at once instead of after five seconds.
Routine ModuleEventsRechargeDailyBundle::RefreshTimeRoutine() {
  UIModuleEventsGeneral& module = mModuleEventsGeneral;
  for (;;) {
    module.UpdateRefreshTime(
        TextFormat::Format(Localization::Get("periodbundle_refresh_tips"), GetNextRefreshTimeString()));
    co_await WaitSeconds(kRefreshTimeInterval);
  }
}

std::string ModuleEventsRechargeDailyBundle::GetNextRefreshTimeString() {
  return StringHelper::TimeSpanString(LocalPlayer::SecondsToPeriodReset(PeriodicalBundleSubType::Daily));
}

int32_t ModuleEventsRechargeDailyBundle::LeftPurchaseTimes(const PeriodicalBundleTable::Data* row) {
  if (!row) return 0;
  // A record of another day of service counts as none.
  return LocalPlayer::GetRemainingPurchaseTimes(row->mProductId, row->mPurchaseTimes, PeriodicalBundleSubType::Daily);
}

// The takes left are the first format argument and the VIP points the second; the localised text
// relies on that order.
std::string ModuleEventsRechargeDailyBundle::LimitText(const PeriodicalBundleTable::Data& row, int32_t left) {
  return TextFormat::Format(Localization::Get("purchase_limit_vip_tip"), left,
                            ShopBundlesVipPointTable::GetPoint(row.mProductId));
}

void ModuleEventsRechargeDailyBundle::RefreshEntry(OptionEntry& entry) {
  const PeriodicalBundleTable::Data* row = Row(entry.index());
  if (!row) return;
  PeriodicalOffer::Fill(entry, *row);
  entry.SetLimit(LimitText(*row, LeftPurchaseTimes(row)));
  entry.Subscribe([this](int32_t index) { OnButtonClick(index); });
}

void ModuleEventsRechargeDailyBundle::RefreshEntryAvailability(OptionEntry& entry) {
  const PeriodicalBundleTable::Data* row = Row(entry.index());
  if (!row) return;
  const int32_t left = LeftPurchaseTimes(row);
  // Uses the same count as the limit text below, so a row cannot show takes left while being
  // marked unavailable.
  entry.SetAvalibility(left > 0);
  entry.SetLimit(LimitText(*row, left));
  // A free gift with no take left was received, not sold out.
  if (GameObject* root = entry.root())
    WidgetRefs::SetText(WidgetRefs::At<Text>(*root, "SoldMask/Stamp/Label"),
                        Localization::Get(row->mMoneyType == PeriodicalBundleMoneyType::Free ? "event_reward_accepted"
                                                                                             : "events_sold_out"));
}

void ModuleEventsRechargeDailyBundle::OnButtonClick(int32_t index) {
  const PeriodicalBundleTable::Data* row = Row(index);
  if (!row) return;
  // A free bundle is taken at once; a paid one with takes left is paid for.
  if (PeriodicalOffer::Take(*row, LeftPurchaseTimes(row)) == PeriodicalOffer::Tap::Paid)
    (void)UISystemNewEvents::StartPayment(row->mProductId);
}
