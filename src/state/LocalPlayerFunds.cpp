// The account cache's long-running offers: month cards and their task list, growth
// plans and month funds, with the checks behind their bubbles and banners. All times
// are server seconds; days are days of service.
//
// Every handler reads its whole body before it changes anything.

#include <algorithm>

#include "model/AccountInfo.h"
#include "model/GrowthPlanData.h"
#include "model/MonthCardData.h"
#include "model/MonthCardTaskData.h"
#include "model/MonthFundData.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "state/KeyedRecords.h"
#include "state/LocalPlayer.h"
#include "state/OfferLinks.h"
#include "tables/GrowthPlanRewardTable.h"
#include "tables/MonthCardTaskTable.h"
#include "tables/MonthTaskMode.h"

namespace {

constexpr char32_t kPending = U'0';
constexpr char32_t kReached = U'1';
constexpr char32_t kClaimed = U'2';

}  // namespace

// The i-th record goes into the i-th card in place; cards past the message's count stay.
void LocalPlayer::HandleMonthCardUpdate(NetReader& reader) {
  const auto records = WireRecord::ReadI32List<DataStructure::MonthCardData>(reader);
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i < mMonthCard.size()) mMonthCard[i] = records[i];
    else mMonthCard.push_back(records[i]);
  }
  OfferLinks::Tell(OfferLinks::newEventsRecharge.RefreshMonthCard);
}

void LocalPlayer::HandleMonthCardTaskUpdate(NetReader& reader) {
  DataStructure::MonthCardTaskData record;
  record.Read(reader);  // marks it read
  mMonthCardTaskData = record;
}

// Appended: a second load leaves duplicates, and lookups take the first plan of an id.
void LocalPlayer::HandleGrowthPlanLoad(NetReader& reader) {
  const auto plans = WireRecord::ReadI16List<DataStructure::GrowthPlanData>(reader);
  mGrowthPlanData.insert(mGrowthPlanData.end(), plans.begin(), plans.end());
}

void LocalPlayer::HandleGrowthPlanUpdate(NetReader& reader) {
  DataStructure::GrowthPlanData update;
  update.Read(reader);
  for (auto& held : mGrowthPlanData) {
    if (held.mPlanId == update.mPlanId) {
      held.Copy(update);
      return;
    }
  }
  mGrowthPlanData.push_back(update);
}

// The whole set, replacing the one held; a fund id the message repeats keeps its first fund.
void LocalPlayer::HandleMonthFundUpdate(NetReader& reader) {
  KeyedRecords::Replace(mMonthFunds, WireRecord::ReadI32List<DataStructure::MonthFundData>(reader),
                        &DataStructure::MonthFundData::mFundId, "MonthFundUpdate: fund id");
}

// ---- Month card

bool LocalPlayer::MonthCardFinished() {
  return std::any_of(mMonthCard.begin(), mMonthCard.end(), [](const auto& card) { return card.IsFinished(); });
}

char32_t LocalPlayer::GetMonthTaskState(int32_t taskID) {
  const auto state = static_cast<char32_t>(mMonthCardTaskData.GetTaskState(taskID));
  if (state == kPending && CheckMonthCardTask(taskID)) {
    mMonthCardTaskData.SetTaskState(taskID, kReached);
    return kReached;
  }
  return state;
}

bool LocalPlayer::CheckMonthCardTask(int32_t taskID) {
  const auto row = MonthCardTaskTable::Get(taskID);
  if (!row || !mAccountInfo) return false;
  switch (static_cast<MonthTaskMode>(taskID)) {
    case MonthTaskMode::Login:
      return mAccountInfo->mDailyLoginClaimCount >= row->mCondition;
    case MonthTaskMode::Chapter:
      return mAccountInfo->mCurrentChapter >= row->mCondition;
    case MonthTaskMode::MonthCard:
      return mMonthCard.size() >= 2 && mMonthCard.back().IsActived();
    case MonthTaskMode::Final:
      return CheckMonthCardTask(static_cast<int32_t>(MonthTaskMode::Login)) &&
             CheckMonthCardTask(static_cast<int32_t>(MonthTaskMode::Chapter)) &&
             CheckMonthCardTask(static_cast<int32_t>(MonthTaskMode::MonthCard));
    default:
      return false;
  }
}

bool LocalPlayer::MonthCardTaskFinished() {
  if (!mMonthCardTaskData.IsActived()) return false;
  for (const auto& row : MonthCardTaskTable::AllData())
    if (GetMonthTaskState(row->mKeyId) == kReached) return true;
  return false;
}

// ---- Growth plans

const DataStructure::GrowthPlanData* LocalPlayer::GetGrowthPlanData(int32_t planID) {
  for (const auto& plan : mGrowthPlanData)
    if (plan.mPlanId == planID) return &plan;
  return nullptr;
}

bool LocalPlayer::IsGrowthPlanActive(int32_t planID) {
  const DataStructure::GrowthPlanData* plan = GetGrowthPlanData(planID);
  return plan && plan->IsActived();
}

char32_t LocalPlayer::IsGrowthPlanGetRewardState(int32_t planID, int32_t keyID) {
  const auto row = GrowthPlanRewardTable::Get(keyID);
  const DataStructure::GrowthPlanData* plan = GetGrowthPlanData(planID);
  if (!row || !plan) return kPending;
  return static_cast<char32_t>(plan->GetRewardState(row->mRewardSlot));
}

// A plan's rows are read at their reward slot, as IsGrowthPlanGetRewardState reads them.
bool LocalPlayer::isFinishedGrowthPlan() {
  for (const auto& plan : mGrowthPlanData) {
    if (!plan.IsActived()) return false;
    for (const auto& row : GrowthPlanRewardTable::AllData()) {
      if (row->mPlanId != plan.mPlanId) continue;
      if (static_cast<char32_t>(plan.GetRewardState(row->mRewardSlot)) != kClaimed) return false;
    }
  }
  return true;
}

// ---- Month funds

bool LocalPlayer::MonthFundActived() {
  return std::any_of(mMonthFunds.begin(), mMonthFunds.end(), [](const auto& f) { return f.second.IsEffective(); });
}

bool LocalPlayer::MonthFundBuyEnable() {
  if (!FeatureCheck(UnlockableFeature::MonthFund, 0)) return false;
  return std::any_of(mMonthFunds.begin(), mMonthFunds.end(), [](const auto& f) { return f.second.IsBuyEnable(); });
}

bool LocalPlayer::MonthFundReceived() {
  return std::any_of(mMonthFunds.begin(), mMonthFunds.end(), [](const auto& f) { return f.second.IsReceiveEnable(); });
}
