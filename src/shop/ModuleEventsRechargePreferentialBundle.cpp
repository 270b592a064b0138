/*
 * Lists the weekly or monthly periodical bundles under two tabs and handles their free claims and
 * payments. The current tag selects the sub-type, which selects the rows in mBundles; entries then
 * address those rows by position. A tab press updates title and countdown and hands the new tag to
 * the hub through SwitchTag. The remaining takes come from LeftPurchaseTimes for the display and
 * for the tap alike.
 */
#include "shop/ModuleEventsRechargePreferentialBundle.h"

#include <vector>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/RechargeRecord.h"
#include "net/StringHelper.h"
#include "platform/GameObject.h"
#include "shop/PeriodicalOffer.h"
#include "state/LocalPlayer.h"
#include "tables/ShopBundlesVipPointTable.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

// The bubble under a tab button's bubble anchor, up while the condition holds.
void AddPreferentialTabBubble(GameObject& tabButton, PeriodicalBundleSubType type) {
  // A tab button without this anchor simply gets no bubble.
  GameObject* anchor = tabButton.Find("BubbleRoot");
  if (!anchor) return;
  // The condition captures only the sub-type by value, so the bubble does not depend on this
  // module's lifetime.
  UIStateBubble::AddBubble(
      anchor, std::vector<UIStateBubble::ConditionCall>{[type] { return LocalPlayer::CanBuyAnyFreeBundle(type); }});
}

}  // namespace

// The map must be filled before the default tag is set: SetCurSecondLevelTag looks the tag up
// there, and with an empty map it would load no rows.
ModuleEventsRechargePreferentialBundle::ModuleEventsRechargePreferentialBundle(UIModuleEventsRechargeGeneral& module)
    : mModuleEventsRechargeGeneral(module) {
  mBundleTypes[SecondLevelTag::UIPeriodicalBundleWeekly] = PeriodicalBundleSubType::Weekly;
  mBundleTypes[SecondLevelTag::UIPeriodicalBundleMonthly] = PeriodicalBundleSubType::Monthly;
  SetCurSecondLevelTag(mDefaultSecondLevelTag);
}

void ModuleEventsRechargePreferentialBundle::SetCurSecondLevelTag(SecondLevelTag tag) {
  // The tag is stored before the lookup, so an unmapped tag still becomes the current one while
  // the old rows stay.
  mCurSecondLevelTag = tag;
  const auto found = mBundleTypes.find(tag);
  if (found == mBundleTypes.end()) return;
  mPeriodicalBundleSubType = found->second;
  // Positions now refer to the new list: index 2 under weekly and index 2 under monthly are
  // different bundles, so entries built earlier must be rebuilt.
  mBundles = PeriodicalBundleTable::GetByType(mPeriodicalBundleSubType);
}

void ModuleEventsRechargePreferentialBundle::Refresh() {
  using Item = UIModuleEventsRechargeGeneral::CatagoryItem;
  // The list is local and passed by address, so the receiver has to copy whatever it keeps after
  // the call.
  std::vector<Item> items;
  Item weekly;
  weekly.mCaption = Localization::Get("periodbundle_weekly");
  // The tab carries the tag's number, which is also what the current tag is passed as below.
  weekly.mIndex = static_cast<int32_t>(SecondLevelTag::UIPeriodicalBundleWeekly);
  weekly.mChangeCallback = [this](TabBarButton& button) { OnButtonWeeklyBundle(button); };
  weekly.mBubble = &WeeklyBubble;
  items.push_back(std::move(weekly));
  Item monthly;
  monthly.mCaption = Localization::Get("periodbundle_monthly");
  monthly.mIndex = static_cast<int32_t>(SecondLevelTag::UIPeriodicalBundleMonthly);
  monthly.mChangeCallback = [this](TabBarButton& button) { OnButtonMonthlyBundle(button); };
  monthly.mBubble = &MonthlyBubble;
  items.push_back(std::move(monthly));
  mModuleEventsRechargeGeneral.SetCatagoryItems(&items, static_cast<int32_t>(mCurSecondLevelTag));
}

void ModuleEventsRechargePreferentialBundle::WeeklyBubble(GameObject& tabButton) {
  AddPreferentialTabBubble(tabButton, PeriodicalBundleSubType::Weekly);
}

void ModuleEventsRechargePreferentialBundle::MonthlyBubble(GameObject& tabButton) {
  AddPreferentialTabBubble(tabButton, PeriodicalBundleSubType::Monthly);
}

void ModuleEventsRechargePreferentialBundle::OnButtonWeeklyBundle(TabBarButton& button) {
  OnTabButton(button, SecondLevelTag::UIPeriodicalBundleWeekly);
}

void ModuleEventsRechargePreferentialBundle::OnButtonMonthlyBundle(TabBarButton& button) {
  OnTabButton(button, SecondLevelTag::UIPeriodicalBundleMonthly);
}

// Both tab handlers end here; they differ only in the tag they pass.
void ModuleEventsRechargePreferentialBundle::OnTabButton(TabBarButton& button, SecondLevelTag tag) {
  mModuleEventsRechargeGeneral.UpdateTitle(button.title());
  mModuleEventsRechargeGeneral.StartUpdateRefreshTime(
      [](int32_t value) {
        // The value is the button's tab index cast back to a tag, so tab indices have to be the
        // tag numbers set in Refresh. The text follows the tab that was pressed, not
        // mCurSecondLevelTag.
        return TextFormat::Format(Localization::Get("periodbundle_refresh_tips"),
                                  GetNextRefreshTimeString(static_cast<SecondLevelTag>(value)));
      },
      button.tabIndex());
  mModuleEventsRechargeGeneral.SwitchTag(UISystemNewEventsRecharge::FirstLevelTag::UIPreferentialBundle, tag);
}

std::string ModuleEventsRechargePreferentialBundle::GetNextRefreshTimeString(SecondLevelTag tag) {
  // A tag other than weekly or monthly asks for the reset of sub-type Nothing.
  PeriodicalBundleSubType type = PeriodicalBundleSubType::Nothing;
  if (tag == SecondLevelTag::UIPeriodicalBundleWeekly) type = PeriodicalBundleSubType::Weekly;
  else if (tag == SecondLevelTag::UIPeriodicalBundleMonthly) type = PeriodicalBundleSubType::Monthly;
  return StringHelper::TimeSpanString(LocalPlayer::SecondsToPeriodReset(type));
}

int32_t ModuleEventsRechargePreferentialBundle::LeftPurchaseTimes(const PeriodicalBundleTable::Data* row) {
  if (!row) return 0;
  // Only weekly and monthly rows are listed here; any other type counts period 0.
  const bool periodical =
      row->mType == PeriodicalBundleSubType::Monthly || row->mType == PeriodicalBundleSubType::Weekly;
  return LocalPlayer::GetRemainingPurchaseTimes(row->mProductId, row->mPurchaseTimes,
                                                periodical ? row->mType : PeriodicalBundleSubType::Nothing);
}

const PeriodicalBundleTable::Data* ModuleEventsRechargePreferentialBundle::RowAt(int32_t index) const {
  // Rejects stale positions too: with 4 rows, indices 0 to 3 pass and 4 gives null.
  if (index < 0 || index >= GetDatas()) return nullptr;
  // The pointer is borrowed from mBundles and should not be kept across a tag change, which
  // replaces the list.
  return mBundles[static_cast<std::size_t>(index)].get();
}

void ModuleEventsRechargePreferentialBundle::RefreshEntry(OptionEntry& entry) {
  const PeriodicalBundleTable::Data* row = RowAt(entry.index());
  if (!row) return;
  const int32_t points = ShopBundlesVipPointTable::GetPoint(row->mProductId);
  std::string title = Localization::Get(row->mNameKey);
  if (points >= 1) title += TextFormat::Format(Localization::Get("vip_recharge_bonus"), points);
  entry.SetTitle(title);
  // Fill gets the whole row because a bundle may be free or paid; the other families set items,
  // discount and price themselves.
  PeriodicalOffer::Fill(entry, *row);
  entry.SetLimit(LeftPurchaseTimes(row));
  entry.Subscribe([this](int32_t index) { OnButtonClick(index); });
}

void ModuleEventsRechargePreferentialBundle::RefreshEntryAvailability(OptionEntry& entry) {
  const PeriodicalBundleTable::Data* row = RowAt(entry.index());
  if (!row) return;
  const int32_t left = LeftPurchaseTimes(row);
  entry.SetAvalibility(left > 0);
  entry.SetLimit(left);
}

void ModuleEventsRechargePreferentialBundle::OnButtonClick(int32_t index) {
  const PeriodicalBundleTable::Data* row = RowAt(index);
  if (!row) return;
  // Take is given the remaining count and deals with the tap; payment starts only when it reports
  // Paid.
  if (PeriodicalOffer::Take(*row, LeftPurchaseTimes(row)) == PeriodicalOffer::Tap::Paid)
    (void)UISystemNewEventsRecharge::StartPayment(row->mProductId);
}
