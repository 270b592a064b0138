/*
 * Holds the Arena state that world messages deliver and derives from it, the account record, the
 * VIP table and the server clock what the screens ask for. The handlers write static fields; the
 * getters compute their answers afresh on each call. The two routines run on the host object that
 * Awake records: each sends a request and then waits on a condition that a handler makes true.
 * Awake and Clear set the next time stamp to 0, which makes the season state outdated and lets the
 * next Sync send its request.
 */
#include "state/LocalArena.h"

#include <algorithm>

#include "core/Events.h"
#include "core/TimerEvents.h"
#include "model/AccountInfo.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "tables/VipPrivilegeTable.h"

// Without an account record the answer is false, so the synced values show.
bool LocalArena::AccountFlagged() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account && account->mIsHacker >= 1;
}

bool LocalArena::outdated() { return mNextServerTimestamp < ServerReplication::serverTime(); }

ArenaState LocalArena::state() { return AccountFlagged() ? ArenaState::Closed : mState; }

// For a flagged account the time is worked out anew on each call, so a countdown to it stays at
// 3600 s and never runs out.
int64_t LocalArena::timestamp() {
  return AccountFlagged() ? ServerReplication::serverTime() + kFlaggedAccountDelay : mNextServerTimestamp;
}

int64_t LocalArena::seasonEndTimestamp() {
  return AccountFlagged() ? ServerReplication::serverTime() + kFlaggedAccountDelay : mSeasonEndTimestamp;
}

// A reply exactly 180 s old is still fresh, one of 181 s is not. The time is 0 after Clear, which
// reads as outdated.
bool LocalArena::participantInfoOutdated() {
  return ServerReplication::serverTime() - mLastParticipantReplicateTime > participantReplicatePreserveDuration;
}

int16_t LocalArena::stamina() {
  const auto& module = ServerReplication::arenaModule();
  const int32_t limit = module.mStaminaLimit;
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // A new season starts full.
  if (!account || account->mArenaSeason != mSeason) return static_cast<int16_t>(limit);
  const int16_t stored = account->mArenaStamina;
  // Returned before the cap below, which would otherwise cut a stored 13 down to a limit of 10.
  if (stored > limit) return stored;
  // Guards the division below; a duration of 0 means no regeneration.
  if (module.mStaminaRegenDuration == 0) return stored;
  // Whole intervals only: at 600 s a point, 1500 s give 2 points. A stored 4 with a limit of 5
  // then gives 5. The minimum is taken in 64 bits, so a long absence cannot overflow the narrow
  // result.
  const int64_t gained =
      (ServerReplication::serverTime() - account->mArenaStaminaConsumeTime) / module.mStaminaRegenDuration;
  return static_cast<int16_t>(std::min<int64_t>(stored + gained, limit));
}

int16_t LocalArena::remainingRefreshes() {
  const int32_t allowance =
      VipPrivilegeTable::GetPrivilegeParam1(LocalVip::Level(), VipPrivilegeType::ArenaFreeRefreshTimes);
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // The stored count belongs to the day stored with it; on another day it counts as 0, so nothing
  // has to reset it.
  const int32_t used =
      account && account->mArenaRefreshDay == ServerReplication::dayOfService() ? account->mArenaRefreshCount : 0;
  return static_cast<int16_t>(allowance - used);
}

int32_t LocalArena::arenaStaminaPurchaseLimit() {
  const int32_t allowance =
      VipPrivilegeTable::GetPrivilegeParam1(LocalVip::Level(), VipPrivilegeType::ArenaPurchaseTicketTimes);
  // An allowance of 2 with 3 purchases gives 0 here, where remainingRefreshes would give -1.
  return std::max(0, allowance - LocalPlayer::arenaStaminaPurchaseCount());
}

bool LocalArena::TierRewardClaimed(int32_t tier) {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // The flags belong to one season, so those of another say nothing about this one. The range
  // check also keeps the shift below 64, past which it is undefined.
  if (!account || tier < 0 || tier > 63 || account->mArenaTierRewardClaimSeason != mSeason) return false;
  // One bit per tier: flags of 5 mean that tiers 0 and 2 are claimed.
  return (static_cast<uint64_t>(account->mArenaTierRewardClaimFlags) >> tier) & 1u;
}

// The condition is taken by value so that it lives in the routine across its suspensions. The text
// is only pointed to and must outlast the wait, as the callers' literals do.
Routine LocalArena::AwaitReply(std::function<bool()> done, const char* what, bool tellPlayer) {
  bool gaveUp = false;
  co_await BoundedWait::Until(std::move(done), BoundedWait::Clock::Game, &gaveUp, replyWaitLimit);
  if (!gaveUp) co_return;
  Log::Warning("LocalArena: no {0} came within {1} s; the wait ends", what, replyWaitLimit);
  if (tellPlayer && noticePresenter) noticePresenter(kTimeoutKey);
}

Routine LocalArena::SyncRoutine(bool tellPlayer) {
  if (!outdated()) co_return;
  ServerRequest::ArenaSync();
  // The wait ends on a fresh time stamp, not on the message itself: a reply whose next time has
  // already passed leaves it waiting.
  co_await AwaitReply([] { return !outdated(); }, "season state", tellPlayer);
}

Routine LocalArena::RetrieveLeaderboardRoutine() {
  // Must come before the request: a true left by an earlier reply would end the wait at once.
  mLeaderboardReplicated = false;
  ServerRequest::ArenaLeaderboardReplicate();
  co_await AwaitReply([] { return mLeaderboardReplicated; }, "leaderboard", true);
}

void LocalArena::OnCastleSessionStart(int32_t from, int32_t toDest) {
  constexpr int32_t kFromLogin = 1;
  constexpr int32_t kFromBattle = 2;
  constexpr int32_t kNoDestination = 0;
  if (from == kFromLogin) {
    // Nobody waits on this one: a server that does not answer is not worth a notice.
    (void)Sync(false);
    return;
  }
  // Both hooks are tested before either is called, so a castle without the Arena screen installed
  // does nothing here.
  if (from != kFromBattle || toDest != kNoDestination || !lastBattleReturn || !screenOpener) return;
  const BattleReturn origin = lastBattleReturn();
  if (origin != BattleReturn::None) screenOpener(origin);
}

// Without a living host nothing is started and no request goes out.
RoutineHandle LocalArena::Sync(bool tellPlayer) {
  LocalArena* host = mHost.Get();
  return host ? host->StartRoutine(SyncRoutine(tellPlayer)) : RoutineHandle();
}

RoutineHandle LocalArena::RetrieveLeaderboard() {
  LocalArena* host = mHost.Get();
  return host ? host->StartRoutine(RetrieveLeaderboardRoutine()) : RoutineHandle();
}

// The host reference stays, so a Sync after logout still has an object to run on.
void LocalArena::Clear() {
  mRivalLoaded = false;
  mRivals = {};
  mRivalRefreshed = {};
  mSeason = 0;
  mState = ArenaState::Closed;
  mPeriod = 0;
  mNextServerTimestamp = 0;
  mSeasonEndTimestamp = 0;
  mParticipant = {};
  mGeneralInfo = {};
  mTopPlayers = {};
  mLeaderboard = {};
  mLeaderboardReplicated = false;
  mDefenseRecords.clear();
  mLastParticipantReplicateTime = 0;
}

// Every handler reads its whole body before it changes anything, so a short message
// leaves the held state as it was.
void LocalArena::HandleArenaSync(NetReader& reader) {
  const int32_t season = reader.ReadI32();
  const int16_t state = reader.ReadI16();
  const int32_t period = reader.ReadI32();
  const int64_t next = reader.ReadI64();
  const int64_t seasonEnd = reader.ReadI64();
  mSeason = season;
  // A number other than that of Opened becomes Closed, so the field holds only the two named
  // states.
  mState = state == static_cast<int16_t>(ArenaState::Opened) ? ArenaState::Opened : ArenaState::Closed;
  mPeriod = period;
  mNextServerTimestamp = next;
  mSeasonEndTimestamp = seasonEnd;
}

// A load comes as one message per slot and a closing one, for example indices 0, 1, 2, 3 and -1.
// An index of 4 or more is dropped before its body is read.
void LocalArena::HandleArenaLoad(NetReader& reader) {
  const int16_t index = reader.ReadI16();
  if (index >= kNumRivals) return;
  if (index >= 0) {
    DataStructure::ArenaRivalAggregation rival;
    rival.Read(reader);
    const int16_t refreshed = reader.ReadI16();
    mRivals[static_cast<std::size_t>(index)] = std::move(rival);
    mRivalRefreshed[static_cast<std::size_t>(index)] = refreshed > 0;
    return;
  }
  // A negative index closes the load.
  mRivalLoaded = true;
  ScheduleMissingRivalRefresh();
}

void LocalArena::ScheduleMissingRivalRefresh() {
  for (int16_t index = 0; index < kNumRivals; ++index) {
    const auto& rival = mRivals[static_cast<std::size_t>(index)];
    // A mirror id of 1 or more announces a mirror; a player id of 0 in it shows that its data has
    // not come.
    if (!rival || rival->mInfo.mMirrorID < 1 || rival->mMirror.mPlayerID != 0) continue;
    // The index is captured by value because the loop has ended when the timer fires.
    TimerEvents::Add(kRivalRefreshDelay,
                     TimerEvents::Callback(this, [index] { ServerRequest::ArenaRivalRefresh(index, false); }), false);
    // One rival is asked for per closed load; a second missing one is looked at only when another
    // load closes.
    return;
  }
}

void LocalArena::HandleArenaRivalUpdate(NetReader& reader) {
  const int16_t index = reader.ReadI16();
  if (!DataStructure::ArenaRivalInfo::IsSlot(index)) return;
  DataStructure::ArenaRivalInfo update;
  update.ReadUpdate(reader);
  // An update for a slot that holds no rival yet has nothing to land on.
  auto& rival = mRivals[static_cast<std::size_t>(index)];
  if (!rival) return;
  // Only these three fields are taken over; the rival's mirror and the rest of its info stay as
  // loaded.
  rival->mInfo.mPerformance = update.mPerformance;
  rival->mInfo.mClearTime = update.mClearTime;
  rival->mInfo.mRepeat = update.mRepeat;
}

void LocalArena::HandleArenaParticipantReplicate(NetReader& reader) {
  DataStructure::ArenaParticipant participant;
  participant.Read(reader);
  DataStructure::ArenaGeneralInfo general;
  general.Read(reader);
  mParticipant = participant;
  mGeneralInfo = general;
  // Stamped after both parts are read, so only a complete reply restarts the 180 s of freshness.
  mLastParticipantReplicateTime = ServerReplication::serverTime();
}

// The message carries no count: exactly kNumListed participants are read, for the top players and
// the leaderboard alike.
LocalArena::Listed LocalArena::ReadListed(NetReader& reader) {
  Listed listed{};
  for (DataStructure::ArenaParticipant& participant : listed) participant.Read(reader);
  return listed;
}

void LocalArena::HandleArenaTopPlayerReplicate(NetReader& reader) { mTopPlayers = ReadListed(reader); }

// A count of 0 empties the list and a positive one appends, so the list may come in parts: counts
// 0, 20 and 5 leave 25 records.
void LocalArena::HandleArenaDefenseLoad(NetReader& reader) {
  const int16_t count = reader.ReadI16();
  if (count < 0) return;
  if (count == 0) {
    mDefenseRecords.clear();
    return;
  }
  const auto records = WireRecord::ReadList<DataStructure::ArenaDefense>(reader, count);
  mDefenseRecords.insert(mDefenseRecords.end(), records.begin(), records.end());
}

void LocalArena::HandleArenaLeaderboardReplicate(NetReader& reader) {
  const int16_t flag = reader.ReadI16();
  // Without the flag no page follows and the held one stays, but the reply still ends the wait.
  if (flag > 0) mLeaderboard = ReadListed(reader);
  mLeaderboardReplicated = true;
}

void LocalArena::OnLogout() { Clear(); }

void LocalArena::Awake() {
  // The object that woke last becomes the host, and later routines start on it.
  mHost = this;
  mSeason = 0;
  mPeriod = 0;
  mNextServerTimestamp = 0;
  mSeasonEndTimestamp = 0;
  mRivalLoaded = false;
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::ArenaSync, this, &LocalArena::HandleArenaSync);
  world.Subscribe(PlayerMessage::ArenaLoad, this, &LocalArena::HandleArenaLoad);
  world.Subscribe(PlayerMessage::ArenaRivalUpdate, this, &LocalArena::HandleArenaRivalUpdate);
  world.Subscribe(PlayerMessage::ArenaParticipantReplicate, this, &LocalArena::HandleArenaParticipantReplicate);
  world.Subscribe(PlayerMessage::ArenaTopPlayerReplicate, this, &LocalArena::HandleArenaTopPlayerReplicate);
  world.Subscribe(PlayerMessage::ArenaDefenseLoad, this, &LocalArena::HandleArenaDefenseLoad);
  world.Subscribe(PlayerMessage::ArenaLeaderboardReplicate, this, &LocalArena::HandleArenaLeaderboardReplicate);
  Events::Subscribe(EventEnum::Logout, this, &LocalArena::OnLogout);
}

void LocalArena::Register() { ComponentRegistry::Register<LocalArena>("LocalArena"); }
