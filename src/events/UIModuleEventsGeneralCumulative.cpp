// The events module's operations serving the cumulative recharge strategy: the tab
// switch, the freshness check of the account's recharge records and its two wrappers
// (listing, claiming), the listing and the claim reply.
#include <vector>

#include "core/Localization.h"
#include "events/ModuleEventsCumulativeRecharge.h"
#include "events/UIModuleEventsGeneral.h"
#include "model/CumulativeRecharge.h"
#include "model/PlayerCumulativeRecharge.h"
#include "net/CustomTimelines.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "tables/CumulativeRechargeBundleTable.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {

// A record counts for the current period of its kind; a limit record for the running
// time-line only. Records of unknown kinds are taken as current.
bool CumulativeRechargeRecordIsStale(const DataStructure::CumulativeRecharge& record, const CustomTimeline* limit) {
  switch (record.mKind) {
    case CumulativeRechargeType::Daily:
      return record.mPeriod != ServerReplication::dayOfService();
    case CumulativeRechargeType::Weekly:
      return record.mPeriod != ServerReplication::weekOfService();
    case CumulativeRechargeType::Limit:
      return !limit || limit->mId != record.mPeriod;
  }
  return false;
}

// Reward id, then one claim record (kind, period, reward id, repeat).
constexpr std::size_t kCumulativeRechargeReceiveSize = 4 + DataStructure::PlayerCumulativeRecharge::kWireSize;

}  // namespace

void UIModuleEventsGeneral::SwitchTag(FirstLevelTag first, SecondLevelTag second) {
  ClearEntries();
  mCurFirstLevelTag = first;
  if (first != FirstLevelTag::UICumulativeRechargeBundle || !mModuleCumulativeRecharge) return;
  ChangeBackground(second);
  mModuleCumulativeRecharge->SetCurSecondLevelTag(second);
  StartCheckWrapper(CheckCumulativeRechargeNewest());
}

Routine UIModuleEventsGeneral::CheckCumulativeRecharge() {
  LocalPlayer::cumulativeRechargeNewest(false);
  bool examined = false;
  // Taken once: the period the records must count for is the one of this check.
  const std::shared_ptr<const CustomTimeline> limit = CustomTimelines::Get(CustomTimelineType::LimitCumulativeRecharge);
  while (!LocalPlayer::cumulativeRechargeNewest()) {
    if (!examined) {
      examined = true;
      bool stale = false;
      for (const auto& record : LocalPlayer::cumulativeRecharge()) {
        if (!CumulativeRechargeRecordIsStale(record, limit.get())) continue;
        stale = true;
        break;
      }
      if (stale) {
        // The reload's reply marks the records current (and re-shows this tab).
        ServerRequest::CumulativeRechargeUpdate();
        if (mModuleCumulativeRecharge) mModuleCumulativeRecharge->SetNeedRefresh(true);
      } else {
        LocalPlayer::cumulativeRechargeNewest(true);
      }
    }
    co_await NextFrame();
  }
}

Routine UIModuleEventsGeneral::RestartCheckAndWait() {
  StopRoutine(mCheckRoutine);
  mCheckRoutine = StartRoutine(CheckCumulativeRecharge());
  // Tested from the next frame on, after the check's own step of that frame.
  co_await WaitUntil([this] { return !mCheckRoutine.IsRunning(); });
}

Routine UIModuleEventsGeneral::CheckCumulativeRechargeNewest() {
  co_await RestartCheckAndWait();
  RefreshCumulativeRechargeBundle();
}

Routine UIModuleEventsGeneral::CheckCumulativeRechargeNewestAndReceive(int32_t rewardId) {
  co_await RestartCheckAndWait();
  if (!mModuleCumulativeRecharge) co_return;
  if (!mModuleCumulativeRecharge->needRefresh()) {
    ServerRequest::CumulativeRechargeReceived(rewardId);
    co_return;
  }
  // The records were of an ended period: the claim is not sent, and OK shows the tab
  // again for the new period.
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("cumulativerecharge_end_tips"));
  if (!box) co_return;
  box->SetButtonLayout(1);
  Ref<UIModuleEventsGeneral> self(this);
  box->OnOK.AddListener([self] {
    if (UIModuleEventsGeneral* module = self.Get()) module->OnButtonCumulativeRechargeBundleDefault();
  });
}

void UIModuleEventsGeneral::StartCheckWrapper(Routine routine) {
  StopRoutine(mCheckWrapperRoutine);
  mCheckWrapperRoutine = StartRoutine(std::move(routine));
}

void UIModuleEventsGeneral::ReceiveReward(int32_t kind, int32_t rewardId) {
  if (!mModuleCumulativeRecharge) return;
  mModuleCumulativeRecharge->SetCumulativeRechargeType(static_cast<CumulativeRechargeType>(kind));
  StartCheckWrapper(CheckCumulativeRechargeNewestAndReceive(rewardId));
}

void UIModuleEventsGeneral::RefreshCumulativeRechargeBundle() {
  ModuleEventsCumulativeRecharge* strategy = mModuleCumulativeRecharge.get();
  if (!strategy || !strategy->needRefresh()) return;
  ClearEntries();
  const int32_t count = strategy->SortCumulativeRechargeDatas();
  // Without a template or layout the flag stays set for the next listing.
  if (!BuildEntries(
          count, [strategy](OptionEntry& entry) { strategy->RefreshEntry(entry); },
          [strategy](OptionEntry& entry) { strategy->RefreshEntryAvailability(entry); }))
    return;
  strategy->SetNeedRefresh(false);
}

void UIModuleEventsGeneral::OnButtonCumulativeRechargeBundleDefault() {
  ShowMode(FirstLevelTag::UICumulativeRechargeBundle);
}

void UIModuleEventsGeneral::HandleCumulativeRechargeReceive(NetReader& reader) {
  if (reader.Remaining() < kCumulativeRechargeReceiveSize) {
    Log::Warning("CumulativeRechargeReceive: {0} bytes, {1} expected; dropped", reader.Remaining(),
                 kCumulativeRechargeReceiveSize);
    return;
  }
  const int32_t rewardId = reader.ReadI32();
  if (const auto tier = CumulativeRechargeBundleTable::Get(rewardId)) {
    std::vector<MerchInfo> rewards;
    rewards.reserve(tier->mRewardInfos.size());
    for (const auto& reward : tier->mRewardInfos)
      if (reward) rewards.push_back(*reward);
    (void)UISystemExpeditionLootCollector::Show(Localization::Get("realm_obtainable_common_title"), &rewards, nullptr,
                                                false);
  }
  LocalPlayer::HandlePlayerCumulativeRechargeUpdate(reader);
  // The claim was sent from this tab; should another tab have been opened since, its
  // rows stay and the tiers are listed when this tab is shown again.
  if (!mModuleCumulativeRecharge || mCurFirstLevelTag != FirstLevelTag::UICumulativeRechargeBundle) return;
  mModuleCumulativeRecharge->SetNeedRefresh(true);
  RefreshCumulativeRechargeBundle();
}
