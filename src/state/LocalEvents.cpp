/*
 * Answers whether an event is open and whether it has something to collect, from two records
 * pushed by the server, the account record, the tables and the server clock. Each collect check
 * starts with its event's window and gives false outside it. The daily refresh is a loop between
 * Update, which sends the request and sets the pending flag, and the reply handler, which clears
 * the flag and records the day. Clear is static and reaches a host's day only through a counter
 * that Update compares with the value it last saw.
 */
#include "state/LocalEvents.h"

#include "core/Events.h"
#include "model/AccountInfo.h"
#include "model/FestivalBundleInfo.h"
#include "model/FestivalEventInfo.h"
#include "model/QuestInstance.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "net/Timelines.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalPlayer.h"
#include "state/LocalQuests.h"
#include "tables/EventEarlyAdopterTable.h"
#include "tables/FestivalDailyLoginTable.h"
#include "tables/FestivalEventTable.h"
#include "tables/NewComerLoginRewardTable.h"
#include "tables/QuestTable.h"
#include "tables/UnlockableFeatureTable.h"

// ---- Event windows

bool LocalEvents::isInNewcomerPeriod() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account) return false;
  const auto rows = static_cast<int64_t>(NewComerLoginRewardTable::GetNewComerRewardList().size());
  const int64_t claims = account->mDailyLoginClaimCount;
  // With 7 rows, 6 claims are inside the period whatever the day. The 7th claim keeps the period
  // open for the rest of the day it was taken on, and an 8th ends it at once.
  if (claims < rows) return true;
  return claims == rows && account->mDailyLoginLastClaimDay >= ServerReplication::dayOfService();
}

bool LocalEvents::isDailyLoginCanAccive() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // This is the day of the cycle login, a separate field from the daily-login day that the
  // newcomer checks read.
  return account && account->mCycleLoginLastClaimDay < ServerReplication::dayOfService();
}

bool LocalEvents::isEarlyAdopterAvailable() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account) return false;
  // The end is exclusive: created at 1000 with a duration of 100, the account qualifies through
  // 1099 and no longer at 1100.
  return ServerReplication::serverTime() - account->mCreateTime <
         int64_t{ServerReplication::playerModule().mPowerLevelingDuration};
}

bool LocalEvents::isConveneAvailable() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const auto row = UnlockableFeatureTable::Get(UnlockableFeature::Convene, 0);
  // The null tests come first because the level comparison reads both the account and the row. A
  // level equal to the requirement is enough.
  if (!account || !row || account->mLevel < row->mRequirement) return false;
  return ServerReplication::serverTime() - account->mConveneStartTime <
         ServerReplication::playerModule().mConveneDurationTime;
}

bool LocalEvents::isFestivalEventSeason() {
  const auto festival = LocalPlayer::festivalEvent();
  if (!festival || festival->mSeasonID == 0) return false;
  const int64_t now = ServerReplication::serverTime();
  return festival->mStartTimeStamp <= now && now <= festival->mEndedTimeStamp;
}

// ---- Something to collect

bool LocalEvents::EventEarlyAdopterAny() {
  if (!isEarlyAdopterAvailable()) return false;
  // The window check above has already returned false for a missing account, so the record is used
  // directly. Accounts created after the begin time are answered by the screen's check alone; the
  // tiers and quests below are for accounts created at or before it.
  if (LocalPlayer::accountInfo()->mCreateTime > ServerReplication::playerModule().mEarlyStageQuestBeginTime)
    return mEarlyStageRewardCheck && mEarlyStageRewardCheck();
  for (int16_t tier = 0; tier < static_cast<int16_t>(EventEarlyAdopterTable::kTierCount); ++tier) {
    // A tier with a non-zero status is passed over. With 50 points, requirements of 20, 40 and 60
    // and statuses 1, 0 and 0, the first tier is skipped and the second answers true.
    if (mEarlyAdopter.mStatus[static_cast<std::size_t>(tier)] != 0) continue;
    const auto row = EventEarlyAdopterTable::GetTier(tier);
    if (row && mEarlyAdopter.mPoints >= row->mPointRequirement) return true;
  }
  // Reached when no tier can be collected; one event quest with a reward waiting is then enough.
  for (const auto& quest : EventEarlyAdopterTable::GetAll())
    if (quest && LocalQuests::CheckReward(quest->mKind)) return true;
  return false;
}

// The window opened before now and has not closed; a slot whose period is not the
// window's repetition, or that has no supply taken, can be collected.
bool LocalEvents::EventRoyalSupplyAny() {
  const auto timeline = Timelines::Get(TimelineType::EventRoyalSupply);
  const int64_t now = ServerReplication::serverTime();
  // The start is exclusive and the end inclusive: a window from 1000 to 2000 is closed at 1000 and
  // open from 1001 through 2000.
  if (!timeline || timeline->mStartTime >= now || timeline->mEndTime < now) return false;
  for (std::size_t slot = 0; slot < mRoyalSupply.mSupplyCount.size(); ++slot) {
    // A count belongs to the repetition stored beside it. In repetition 3, a slot with period 2
    // and count 1 can be collected, as can one with period 3 and count 0; period 3 with count 1
    // moves on to the next slot.
    if (mRoyalSupply.mSupplyPeriod[slot] != timeline->mRepeat || mRoyalSupply.mSupplyCount[slot] == 0) return true;
  }
  return false;
}

bool LocalEvents::NewComerLoginBonusAny() {
  // On the day the last newcomer row is claimed the period is still open, but the last claim day
  // is then today, so the answer is false.
  return isInNewcomerPeriod() &&
         LocalPlayer::accountInfo()->mDailyLoginLastClaimDay < ServerReplication::dayOfService();
}

// A login reward of the season not yet claimed today and not yet reached; a festival
// quest to claim; or a bundle of the season whose record is ready (state 2).
bool LocalEvents::FestivalEventAny() {
  if (!isFestivalEventSeason()) return false;
  const auto festival = LocalPlayer::festivalEvent();
  const int32_t season = festival->mSeasonID;
  const int32_t today = ServerReplication::dayOfService();
  for (const auto& login : FestivalDailyLoginTable::GetFestivalDailyLoginList()) {
    if (!login || login->mSeasonID != season) continue;
    // The login row alone is not enough: the festival table must also list it as login data of
    // this season.
    if (!FestivalEventTable::Get(static_cast<int16_t>(FestivalEventTable::DataType::LoginData), season, login->mIndex))
      continue;
    // With 2 claims, the last one yesterday, a reward of order 3 answers true and one of order 2
    // does not.
    if (festival->mLastCliamDay < today && festival->mLastCliamCount < login->mLoginOrder) return true;
  }
  for (const auto& quest : FestivalEventTable::GetFestivalQuestList(season))
    if (quest && LocalQuests::CheckReward(quest->mSubKind)) return true;
  for (const auto& bundle : FestivalEventTable::GetFestivalBundleList(season)) {
    if (!bundle) continue;
    for (const DataStructure::FestivalBundleInfo& record : LocalPlayer::festivalRecord()) {
      if (record.mBundle != bundle->mSubKind) continue;
      if (record.mState == 2) return true;
      break;  // the first record of the bundle is the one that counts
    }
  }
  return false;
}

// ---- State

void LocalEvents::Clear() {
  mEarlyAdopter = {};
  mRoyalSupply = {};
  mDailyQuestRefreshing = false;
  // The day of the last reply is a member of the host object, out of reach from a static method,
  // so the clear is announced by this count.
  ++mClearCount;
}

void LocalEvents::HandleEventLoad(NetReader& reader) {
  DataStructure::EventEarlyAdopterInstance earlyAdopter;
  DataStructure::EventRoyalSupplyInstance royalSupply;
  // The second flag follows the first record in the body, so a present early-adopter record has to
  // be read in full before the royal supply can be looked at.
  const bool hasEarlyAdopter = reader.ReadI16() > 0;
  if (hasEarlyAdopter) earlyAdopter.Read(reader);
  const bool hasRoyalSupply = reader.ReadI16() > 0;
  if (hasRoyalSupply) royalSupply.Read(reader);
  if (hasEarlyAdopter) mEarlyAdopter = earlyAdopter;
  if (hasRoyalSupply) mRoyalSupply = royalSupply;
}

void LocalEvents::HandleEventEarlyAdopterUpdate(NetReader& reader) {
  // Read into a new instance that then replaces the held one whole, so no value of the old record
  // is carried over.
  DataStructure::EventEarlyAdopterInstance update;
  update.Read(reader);
  mEarlyAdopter = update;
}

void LocalEvents::HandleEventRoyalSupplyUpdate(NetReader& reader) {
  DataStructure::EventRoyalSupplyInstance update;
  update.Read(reader);
  mRoyalSupply = update;
}

void LocalEvents::HandleEventDailyQuestRefresh(NetReader&) {
  mDailyQuestRefreshing = false;
  // Takes any clear made since the last Update as seen. Otherwise the next Update would notice it,
  // set the day recorded below back to 0 and ask for a second refresh.
  mSeenClearCount = mClearCount;
  mLastCheckedDayOfService = ServerReplication::dayOfService();
}

void LocalEvents::OnLogout() { Clear(); }

void LocalEvents::Update() {
  // Done before the loading test, so the day is forgotten even while no account is loaded.
  if (mSeenClearCount != mClearCount) {
    mSeenClearCount = mClearCount;
    mLastCheckedDayOfService = 0;
  }
  if (!LocalPlayer::loaded() || !LocalQuests::loaded()) return;
  if (mDailyQuestRefreshing || mLastCheckedDayOfService == ServerReplication::dayOfService()) return;
  ServerRequest::EventDailyQuestRefresh();
  // Set with the request, since Update runs again next frame and would send another one before the
  // reply.
  mDailyQuestRefreshing = true;
}

void LocalEvents::Awake() {
  Clear();
  // The Clear above raised the count; taking it as seen keeps the first Update from treating it as
  // a new one.
  mSeenClearCount = mClearCount;
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::EventLoad, this, &LocalEvents::HandleEventLoad);
  world.Subscribe(PlayerMessage::EventEarlyAdopterUpdate, this, &LocalEvents::HandleEventEarlyAdopterUpdate);
  world.Subscribe(PlayerMessage::EventRoyalSupplyUpdate, this, &LocalEvents::HandleEventRoyalSupplyUpdate);
  world.Subscribe(PlayerMessage::EventDailyQuestRefresh, this, &LocalEvents::HandleEventDailyQuestRefresh);
  Events::Subscribe(EventEnum::Logout, this, &LocalEvents::OnLogout);
}

void LocalEvents::Register() { ComponentRegistry::Register<LocalEvents>("LocalEvents"); }
