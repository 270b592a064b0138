#include "events/ModuleEventsCumulativeRecharge.h"

#include <algorithm>
#include <vector>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/CumulativeRecharge.h"
#include "model/PlayerCumulativeRecharge.h"
#include "net/CustomTimelines.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "platform/GameObject.h"
#include "shop/OptionEntry.h"
#include "shop/UISystemPurchaseGoldPopup.h"
#include "state/LocalPlayer.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

constexpr int64_t kCumulativeRechargeDaySeconds = 86400;

// The bubble under a category tab's anchor, up while the kind has a tier to claim.
void AddCumulativeRechargeTabBubble(GameObject& tab, CumulativeRechargeType kind) {
  GameObject* anchor = tab.Find("BubbleRoot");
  if (!anchor) return;
  UIStateBubble::AddBubble(anchor, std::vector<UIStateBubble::ConditionCall>{
                                       [kind] { return LocalPlayer::CumulativeRechargeBundleBubble(kind); }});
}

// The account's total of a kind: its first record, whatever period that counts for.
const DataStructure::CumulativeRecharge* CumulativeRechargeRecordOf(CumulativeRechargeType kind) {
  const auto& records = LocalPlayer::cumulativeRecharge();
  const auto found = std::find_if(records.begin(), records.end(), [kind](const auto& r) { return r.mKind == kind; });
  return found == records.end() ? nullptr : &*found;
}

// The limited period's time-line while the server announces one.
std::shared_ptr<const CustomTimeline> CumulativeRechargeLimitTimeline() {
  return CustomTimelines::Get(CustomTimelineType::LimitCumulativeRecharge);
}

}  // namespace

ModuleEventsCumulativeRecharge::ModuleEventsCumulativeRecharge(UIModuleEventsGeneral& module)
    : mModuleEventsGeneral(module) {
  mBundleTypes[SecondLevelTag::UICumulativeRechargeBundleDaily] = CumulativeRechargeType::Daily;
  mBundleTypes[SecondLevelTag::UICumulativeRechargeBundleWeekly] = CumulativeRechargeType::Weekly;
  mBundleTypes[SecondLevelTag::UICumulativeRechargeBundleLimit] = CumulativeRechargeType::Limit;
  SetCurSecondLevelTag(mDefaultSecondLevelTag);
}

void ModuleEventsCumulativeRecharge::SetCurSecondLevelTag(SecondLevelTag tag) {
  mCurSecondLevelTag = tag;
  const auto found = mBundleTypes.find(tag);
  if (found == mBundleTypes.end()) return;
  mCumulativeRechargeType = found->second;
  const CumulativeRechargeBundleTable::Rows* rows = CumulativeRechargeBundleTable::Get(mCumulativeRechargeType);
  mBundles = rows ? *rows : CumulativeRechargeBundleTable::Rows{};
}

int32_t ModuleEventsCumulativeRecharge::GetDatas() const { return static_cast<int32_t>(mBundles.size()); }

// Tiers with a claim record of their kind and id (of any period) go to the end; each
// part keeps the table's order. The table's own list is left as it is.
int32_t ModuleEventsCumulativeRecharge::SortCumulativeRechargeDatas() {
  const auto& claims = LocalPlayer::playerCumulativeRecharge();
  CumulativeRechargeBundleTable::Rows open, claimed;
  for (const auto& row : mBundles) {
    const bool hasClaim = row && std::any_of(claims.begin(), claims.end(), [&row](const auto& claim) {
                            return claim.mKind == row->mKind && claim.mRewardID == row->mID;
                          });
    (hasClaim ? claimed : open).push_back(row);
  }
  open.insert(open.end(), claimed.begin(), claimed.end());
  mBundles = std::move(open);
  return GetDatas();
}

void ModuleEventsCumulativeRecharge::Refresh() {
  std::vector<CatagoryItem> items;
  const auto add = [&items, this](const char* caption, void (ModuleEventsCumulativeRecharge::*callback)(TabBarButton&),
                                  void (*bubble)(GameObject&)) {
    CatagoryItem item;
    item.mCaption = Localization::Get(caption);
    item.mIndex = static_cast<int32_t>(items.size());
    item.mChangeCallback = [this, callback](TabBarButton& tab) { (this->*callback)(tab); };
    item.mBubble = bubble;
    items.push_back(std::move(item));
  };
  add("cumulativerechargebundle_daily", &ModuleEventsCumulativeRecharge::OnButtonCumulativeRechargeBundleDaily,
      &CumulativeRechargeBundleDailyBubble);
  add("cumulativerechargebundle_weekly", &ModuleEventsCumulativeRecharge::OnButtonCumulativeRechargeBundleWeekly,
      &CumulativeRechargeBundleWeeklyBubble);
  const auto limit = CumulativeRechargeLimitTimeline();
  if (limit && limit->mEventTime > ServerReplication::serverTime())
    add("cumulativerechargebundle_limit", &ModuleEventsCumulativeRecharge::OnButtonCumulativeRechargeBundleLimit,
        &CumulativeRechargeBundleLimitBubble);
  // The strip taps the daily tab first, then the tab of the kind last shown, when there
  // is one: a limit kind whose period ended stays on the daily tab.
  mModuleEventsGeneral.SetCatagoryItems(&items, static_cast<int32_t>(mCumulativeRechargeType));
}

void ModuleEventsCumulativeRecharge::OnButtonCumulativeRechargeBundleDaily(TabBarButton& tab) {
  OnCategoryTab(tab, SecondLevelTag::UICumulativeRechargeBundleDaily);
}

void ModuleEventsCumulativeRecharge::OnButtonCumulativeRechargeBundleWeekly(TabBarButton& tab) {
  OnCategoryTab(tab, SecondLevelTag::UICumulativeRechargeBundleWeekly);
}

void ModuleEventsCumulativeRecharge::OnButtonCumulativeRechargeBundleLimit(TabBarButton& tab) {
  OnCategoryTab(tab, SecondLevelTag::UICumulativeRechargeBundleLimit);
}

void ModuleEventsCumulativeRecharge::OnCategoryTab(TabBarButton& tab, SecondLevelTag tag) {
  mModuleEventsGeneral.UpdateTitle(tab.title());
  mModuleEventsGeneral.StartUpdateRefreshTime([this](int32_t kind) { return RefreshTimeRoutine(kind); },
                                              tab.tabIndex());
  mNeedRefresh = true;
  mModuleEventsGeneral.SwitchTag(UISystemNewEvents::FirstLevelTag::UICumulativeRechargeBundle, tag);
}

void ModuleEventsCumulativeRecharge::CumulativeRechargeBundleDailyBubble(GameObject& tab) {
  AddCumulativeRechargeTabBubble(tab, CumulativeRechargeType::Daily);
}

void ModuleEventsCumulativeRecharge::CumulativeRechargeBundleWeeklyBubble(GameObject& tab) {
  AddCumulativeRechargeTabBubble(tab, CumulativeRechargeType::Weekly);
}

void ModuleEventsCumulativeRecharge::CumulativeRechargeBundleLimitBubble(GameObject& tab) {
  AddCumulativeRechargeTabBubble(tab, CumulativeRechargeType::Limit);
}

Routine ModuleEventsCumulativeRecharge::RefreshTimeRoutine(int32_t kind) {
  for (;;) {
    // An empty text (a kind without a countdown) stops this routine.
    mModuleEventsGeneral.UpdateRefreshTime(GetNextRefreshTimeString(kind));
    co_await WaitSeconds(1.0f);
  }
}

std::string ModuleEventsCumulativeRecharge::GetNextRefreshTimeString(int32_t kind) {
  const int64_t now = ServerReplication::serverTime();
  switch (static_cast<CumulativeRechargeType>(kind)) {
    case CumulativeRechargeType::Limit: {
      const auto limit = CumulativeRechargeLimitTimeline();
      if (!limit) return Localization::Get("limit_end_tips");
      const int64_t remaining = limit->mEventTime - now;
      if (remaining < 1) return Localization::Get("limit_end_tips");
      return TextFormat::Format(Localization::Get("cumulativerecharge_limit_spare_tips"),
                                StringHelper::TimeSpanString(remaining));
    }
    case CumulativeRechargeType::Daily:
      return TextFormat::Format(Localization::Get("periodbundle_refresh_tips"),
                                StringHelper::TimeSpanString(ServerReplication::dayEndTime() - now));
    case CumulativeRechargeType::Weekly: {
      const int64_t days = (7 - ServerReplication::weekDay()) % 7;
      return TextFormat::Format(
          Localization::Get("periodbundle_refresh_tips"),
          StringHelper::TimeSpanString(ServerReplication::dayEndTime() - now + days * kCumulativeRechargeDaySeconds));
    }
  }
  return {};
}

const CumulativeRechargeBundleTable::Data* ModuleEventsCumulativeRecharge::TierAt(int32_t index) const {
  if (index < 0 || index >= GetDatas()) return nullptr;
  return mBundles[static_cast<std::size_t>(index)].get();
}

void ModuleEventsCumulativeRecharge::RefreshEntry(OptionEntry& entry) {
  const CumulativeRechargeBundleTable::Data* tier = TierAt(entry.index());
  if (!tier) return;
  entry.SetTitle(TextFormat::Format(Localization::Get("cumulative_recharge_title"), tier->mAmount));
  entry.SetItems(tier->mRewardInfos);
  const DataStructure::CumulativeRecharge* record = CumulativeRechargeRecordOf(tier->mKind);
  const int64_t current = record ? std::min<int64_t>(record->mMoneyRechargeTotal, tier->mAmount) : 0;
  entry.SetProgress(static_cast<int32_t>(current), tier->mAmount);
  entry.SetBtnText(Localization::Get(current < tier->mAmount ? "cumulative_recharge_headtorecharge" : "events_accive"));
  entry.Subscribe([this](int32_t index) { OnButtonClick(index); });
}

void ModuleEventsCumulativeRecharge::RefreshEntryAvailability(OptionEntry& entry) {
  const CumulativeRechargeBundleTable::Data* tier = TierAt(entry.index());
  if (!tier) return;
  int32_t period = -1;
  switch (tier->mKind) {
    case CumulativeRechargeType::Daily:
      period = ServerReplication::dayOfService();
      break;
    case CumulativeRechargeType::Weekly:
      period = ServerReplication::weekOfService();
      break;
    case CumulativeRechargeType::Limit: {
      const auto limit = CumulativeRechargeLimitTimeline();
      if (!limit) return;
      period = limit->mId;
      break;
    }
  }
  // A claim of another period (last week's, yesterday's) counts as none.
  const auto& claims = LocalPlayer::playerCumulativeRecharge();
  const bool claimed = std::any_of(claims.begin(), claims.end(), [tier, period](const auto& claim) {
    return claim.mKind == tier->mKind && claim.mPeriod == period && claim.mRewardID == tier->mID && claim.mRepeat >= 1;
  });
  entry.SetAvalibility1(!claimed);
  if (claimed) entry.SetBtnText(Localization::Get("event_reward_accepted"));
}

void ModuleEventsCumulativeRecharge::OnButtonClick(int32_t index) {
  const CumulativeRechargeBundleTable::Data* tier = TierAt(index);
  if (!tier) return;
  const DataStructure::CumulativeRecharge* record = CumulativeRechargeRecordOf(tier->mKind);
  if (!record || record->mMoneyRechargeTotal < tier->mAmount) {
    // Not reached yet: the player is offered gold to reach it.
    UISystemPurchaseGoldPopup::Show();
    return;
  }
  mNeedRefresh = false;
  mModuleEventsGeneral.ReceiveReward(static_cast<int32_t>(record->mKind), tier->mID);
}
