// The account cache's online reward, bounty board and summon side records: each handler
// reads its whole body before it writes, so a body cut short changes nothing.

#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "model/AccountInfo.h"
#include "model/BountyLevelData.h"
#include "model/BountyTaskData.h"
#include "model/OnlineRewardData.h"
#include "model/SummonAppointData.h"
#include "model/SummonFactionData.h"
#include "model/SummonPityStreakRecord.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "state/LocalPlayer.h"
#include "tables/MerchInfo.h"
#include "tables/OnlineRewardTable.h"

namespace {

// Calls the listener at once and drops the notice when none is set, with no queue for later. The
// handlers therefore store their data first and tell afterwards, so a listener that reads the
// cache finds the new values.
void Tell(LocalPlayer::RewardNotice notice) {
  if (LocalPlayer::rewardListener) LocalPlayer::rewardListener(notice);
}

// The record read aside, then stored whole.
template <class R>
void ReadInPlace(NetReader& reader, R& held) {
  // The assignment is reached only once Read has returned, so a Read left by an exception keeps
  // the old record. Starting from a new R also means nothing of the held record is merged in.
  R staged;
  staged.Read(reader);
  held = staged;
}

}  // namespace

int32_t LocalPlayer::lastOnlineRewardId() { return mRewardData.GetLastRewardId(); }

bool LocalPlayer::isFinishedOnlineReward() { return !mRewardData.IsActived(); }

// Needs both kinds chosen (non-zero) and a use left: with a total of 3, a used count of 2 passes
// and 3 does not.
bool LocalPlayer::enableSummonAppoint() {
  return mSummonAppoint.mSummonPoolKind != 0 && mSummonAppoint.mAppointPawnKind != 0 &&
         mSummonAppoint.mUsedCount < mSummonAppoint.mTotalCount;
}

int32_t LocalPlayer::summonAppointStep() {
  if (mSummonAppoint.mSummonPoolKind == 0) return 0;
  // Tried from the highest step down, so the first threshold met is the furthest one reached. With
  // thresholds of, say, 10 and 20 for steps 1 and 2, a count of 15 fails step 2 and returns 1.
  // Entry 0 of the table is not read; 0 means no step or no pool.
  for (int32_t step = 2; step >= 1; --step)
    if (mSummonAppoint.mRarityCount >= Defines::SummonAppointGetPawnCount[static_cast<std::size_t>(step)]) return step;
  return 0;
}

void LocalPlayer::SubscribeRewardState() {
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::SummonPityStreakLoad, this, &LocalPlayer::HandleSummonPityStreaksLoad);
  world.Subscribe(PlayerMessage::ConveneStartTimeModify, this, &LocalPlayer::HandleConveneStartTimeModify);
  world.Subscribe(PlayerMessage::TarotCardWishUpdate, this, &LocalPlayer::HandleTarotCardWishUpdate);
  world.Subscribe(PlayerMessage::OnlineRewardUpdate, this, &LocalPlayer::HandleOnlineRewardUpdate);
  world.Subscribe(PlayerMessage::OnlineRewardReceive, this, &LocalPlayer::HandleOnlineRewardReceive);
  world.Subscribe(PlayerMessage::SummonFactionUpdate, this, &LocalPlayer::HandleSummonFactionUpdate);
  world.Subscribe(PlayerMessage::BountyLevelUpdate, this, &LocalPlayer::HandleBountyLevelUpdate);
  world.Subscribe(PlayerMessage::BountyTaskUpdate, this, &LocalPlayer::HandleBountyTaskUpdate);
  world.Subscribe(PlayerMessage::SummonAppointLoad, this, &LocalPlayer::HandleSummonAppointLoad);
  world.Subscribe(PlayerMessage::SummonAppointUpdate, this, &LocalPlayer::HandleSummonAppointUpdate);
}

void LocalPlayer::HandleOnlineRewardUpdate(NetReader& reader) { ReadInPlace(reader, mRewardData); }

// The claim's reply carries no body: the reward claimed is the one the record names as
// the last claimed.
void LocalPlayer::HandleOnlineRewardReceive(NetReader&) {
  // The id comes from mRewardData, so the update naming the new reward has to be stored before
  // this reply, or the popup shows the earlier one. An id without merch skips only the popup; the
  // notices below still go out.
  if (const std::shared_ptr<MerchInfo> merch = OnlineRewardTable::GetMerch(lastOnlineRewardId());
      merch && lootPresenter)
    lootPresenter(Localization::Get("result_rewards"), {*merch});
  // The button's notice waits for the redraw delay while the viewer's goes out now. Tell looks at
  // the listener again when the timer fires, so one unset in between gets no call.
  if (rewardListener)
    TimerEvents::Add(kOnlineRewardRedrawDelay,
                     TimerEvents::Callback(this, [] { Tell(RewardNotice::OnlineRewardButton); }), false);
  Tell(RewardNotice::OnlineRewardViewer);
}

void LocalPlayer::HandleBountyLevelUpdate(NetReader& reader) { ReadInPlace(reader, mBountyLevel); }

// i32 count, then the whole board; a slot index given twice keeps the later task.
void LocalPlayer::HandleBountyTaskUpdate(NetReader& reader) {
  const auto tasks = WireRecord::ReadI32List<DataStructure::BountyTaskData>(reader);
  // Cleared only after the list has been read. A task the message leaves out is gone from the
  // board, and a count of 0 empties it.
  mBountyTasks.clear();
  for (const DataStructure::BountyTaskData& task : tasks) mBountyTasks.insert_or_assign(task.mIndex, task);
}

void LocalPlayer::HandleSummonPityStreaksLoad(NetReader& reader) {
  // Replaces the list rather than appending to it, so a second load leaves no records of the
  // first. The count is an i16 here, against the bounty board's i32.
  auto records = WireRecord::ReadI16List<DataStructure::SummonPityStreakRecord>(reader);
  mSummonPityStreakRecords = std::move(records);
}

void LocalPlayer::HandleSummonFactionUpdate(NetReader& reader) {
  ReadInPlace(reader, mSummonData);
  Tell(RewardNotice::SummonFaction);
}

// Stores the same record as the update below, but without a notice: views are told of updates
// only.
void LocalPlayer::HandleSummonAppointLoad(NetReader& reader) { ReadInPlace(reader, mSummonAppoint); }

void LocalPlayer::HandleSummonAppointUpdate(NetReader& reader) {
  ReadInPlace(reader, mSummonAppoint);
  Tell(RewardNotice::SummonAppoint);
}

void LocalPlayer::HandleConveneStartTimeModify(NetReader& reader) {
  const int64_t startTime = reader.ReadI64();
  // With no account record yet the value is read and dropped; it is not kept for an account that
  // arrives later.
  if (mAccountInfo) mAccountInfo->mConveneStartTime = startTime;
}

void LocalPlayer::HandleTarotCardWishUpdate(NetReader& reader) {
  const int32_t wish = reader.ReadI32();
  if (mAccountInfo) mAccountInfo->mTarotCardWish = wish;
}
