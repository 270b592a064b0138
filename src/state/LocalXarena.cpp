/*
 * Turns messages from the world connection into static state about the ranked mode and answers
 * queries from it. A handler decodes its message, stores the values and, where the screen has
 * something to redraw, calls Notify, which runs the installed listener at once. Queries combine
 * the stored values with the server's clock and day number, so the daily counters need no reset
 * when the day changes. The one request sent from here asks for defence records and passes the
 * newest stored time as its starting point.
 */
#include "state/LocalXarena.h"

#include <algorithm>

#include "core/Events.h"
#include "core/Localization.h"
#include "model/AccountInfo.h"
#include "model/WireRecord.h"
#include "net/NetErrorCode.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "tables/XarenaBotTable.h"

// The window is half-open: with begin 100 and end 200, time 100 is open and time 200 is closed.
// After a wake both stamps are 0, which no time satisfies, so the season counts as closed until
// HandleXarenaReplica has run.
bool LocalXarena::IsOpen() {
  const int64_t now = ServerReplication::serverTime();
  return mSeasonBeginTimestamp <= now && now < mSeasonEndTimestamp;
}

std::string LocalXarena::BattleSelfName() {
  const auto* account = LocalPlayer::accountInfo();
  return account ? account->mNickname : std::string();
}

std::string LocalXarena::BattleTargetName() {
  const auto& target = mBattleParticipantTarget.mParticipantInfo;
  // An id above 0 marks a player; otherwise the side is a bot, found by its rank. An empty hook or
  // a missing table row gives an empty name.
  if (target.mID > 0) return nicknameSource ? nicknameSource(target.mID) : std::string();
  const auto bot = XarenaBotTable::Get(target.mRank);
  return bot ? Localization::Get(bot->mNamekey) : std::string();
}

// Ranks count from 1, so rank 1 is element 0; with 20 entries held, rank 21 gives null. The
// pointer leads into mTopParticipants and must not be kept across the next list load or a clear.
const DataStructure::XarenaParticipant* LocalXarena::GetParticipant(int32_t rank) {
  if (rank < 1 || rank > kListedRanks || static_cast<std::size_t>(rank) > mTopParticipants.size()) return nullptr;
  return &mTopParticipants[static_cast<std::size_t>(rank - 1)];
}

int32_t LocalXarena::GetTeamIndex(int32_t slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= mInfo.mDefTeamIndex.size()) return 0;
  return mInfo.mDefTeamIndex[static_cast<std::size_t>(slot)];
}

int16_t LocalXarena::GetTodayBattlTimes() {
  // The count belongs to the day stored beside it: 4 battles stored for day 10 read as 0 on day
  // 11, although the 4 is still in the record.
  return mInfo.mLastChallengeDay == ServerReplication::dayOfService() ? mInfo.mChallengeTimes : int16_t{0};
}

int16_t LocalXarena::GetTotalTicket() {
  const int16_t purchases =
      mInfo.mLastTicketPurchaseDay == ServerReplication::dayOfService() ? mInfo.mTicketPurchaseTimes : int16_t{0};
  // Purchases past the fifth add nothing: 2 give 6 extra tickets, 5 give 15 and 7 still give 15.
  const int32_t counted = std::min<int32_t>(purchases, kCountedPurchases);
  // i16 as the record keeps it; the free allowance comes from the server configuration.
  return static_cast<int16_t>(ServerReplication::xarenaModule().mFreeChallengeTimesPerDay +
                              kTicketsPerPurchase * counted);
}

std::string LocalXarena::GetNetErrorMsg(int32_t errorCode) {
  switch (static_cast<NetErrorCode>(errorCode)) {
    case NetErrorCode::XarenaNotOpen:
      return Localization::Get("xarena_not_open");
    case NetErrorCode::XarenaParticipantChanged:
      return Localization::Get("xarena_target_changed");
    // This case and the next share one text; the suffix keeps them apart in the message.
    case NetErrorCode::XarenaParticipantDisable:
      return Localization::Get("xarena_target_changed") + "(1)";
    case NetErrorCode::XarenaTargetAlreadyBattle:
      return Localization::Get("xarena_target_changed") + "(2)";
    default:
      return std::string();
  }
}

void LocalXarena::RequestDefenseRecord() {
  if (mDefenseRecordDirty) ServerRequest::RequestXarenaGetDefenseRecord(mDefenseRecordNewestTime);
}

void LocalXarena::SetParticipantInfo(const DataStructure::XarenaAggregation& self,
                                     const DataStructure::XarenaAggregation& target) {
  mBattleParticipantSelf = self;
  mBattleParticipantTarget = target;
}

// The rank is stored before the notices, so a listener that reads Info sees the new one. Rank 50
// sends TopListStale and then RankChanged; rank 51 sends only RankChanged.
void LocalXarena::SetRank(int32_t rank) {
  mInfo.mRank = rank;
  if (rank >= 1 && rank <= kListedRanks) Notify(XarenaNotice::TopListStale, rank);
  Notify(XarenaNotice::RankChanged, rank);
}

void LocalXarena::Notify(XarenaNotice notice, int32_t value) {
  if (screenListener) screenListener(notice, value);
}

void LocalXarena::ClearOnWake() {
  mSeason = 0;
  mSeasonBeginTimestamp = 0;
  mSeasonEndTimestamp = 0;
  mTopParticipants.clear();
  mDefenseRecords.clear();
  // Goes back to 0 together with the list: a time kept here would make the next request skip the
  // records just dropped.
  mDefenseRecordNewestTime = 0;
  mInfo.Clear();
}

// Also resets what ClearOnWake leaves alone, such as the previous season's end, the two battle
// sides and the last rank.
void LocalXarena::Clear() {
  ClearOnWake();
  mInfo = {};
  mLastSeasonEndTimeStamp = 0;
  mBattleParticipantSelf = {};
  mBattleParticipantTarget = {};
  mLastRank = 0;
  mDefenseRecordDirty = true;
}

void LocalXarena::HandleXarenaLoad(NetReader& reader) {
  DataStructure::XarenaPlayerInfo info;
  info.Read(reader);
  mInfo = info;
}

void LocalXarena::HandleXarenaTopParticipantLoad(NetReader& reader) {
  mTopParticipants = WireRecord::ReadI16List<DataStructure::XarenaParticipant>(reader);
  Log::Info("Xarena top participants loaded, total {0}", mTopParticipants.size());
  Notify(XarenaNotice::TopListArrived, static_cast<int32_t>(mTopParticipants.size()));
}

void LocalXarena::HandleXarenaHonorUpdate(NetReader& reader) {
  const int32_t honor = reader.ReadI32();
  const int64_t lastDraw = reader.ReadI64();
  const int32_t undrawn = reader.ReadI32();
  const int16_t unlock = reader.ReadI16();
  mInfo.mHonor = honor;
  mInfo.mLastDrawTime = lastDraw;
  mInfo.mUndrawHonor = undrawn;
  mInfo.mUnlockFeature = unlock;
  Notify(XarenaNotice::HonorChanged, honor);
}

void LocalXarena::HandleXarenaDrawReward(NetReader& reader) {
  // A negative first value ends the handler with nothing changed and nobody told.
  if (reader.ReadI32() < 0) return;
  const int32_t undrawn = reader.ReadI32();
  const int32_t gained = reader.ReadI32();
  const int64_t lastDraw = reader.ReadI64();
  mInfo.mUndrawHonor = undrawn;
  mInfo.mLastDrawTime = lastDraw;
  Log::Info("xarena draw reward, add honor {0}", gained);
  // The gain is not added to mHonor here. That total is written by HandleXarenaHonorUpdate and by
  // a full load, so this notice carries whatever is held at the moment.
  Notify(XarenaNotice::HonorChanged, mInfo.mHonor);
  Notify(XarenaNotice::HonorDrawn, gained);
}

void LocalXarena::HandleXarenaUpdateChallengeTimes(NetReader& reader) {
  const int32_t day = reader.ReadI32();
  const int16_t times = reader.ReadI16();
  mInfo.mLastChallengeDay = day;
  mInfo.mChallengeTimes = times;
}

void LocalXarena::HandleXarenaReplica(NetReader& reader) {
  const int16_t season = reader.ReadI16();
  const int64_t begin = reader.ReadI64();
  const int64_t end = reader.ReadI64();
  const int64_t lastEnd = reader.ReadI64();
  mSeason = season;
  mSeasonBeginTimestamp = begin;
  mSeasonEndTimestamp = end;
  mLastSeasonEndTimeStamp = lastEnd;
  Log::Info("season {0}, begin {1}, end {2}, lasteasonend {3}", season, begin, end, lastEnd);
}

void LocalXarena::HandleXarenaAttacked(NetReader&) { mDefenseRecordDirty = true; }

void LocalXarena::HandleXarenaGetDefenseRecord(NetReader& reader) {
  const auto records = WireRecord::ReadI16List<DataStructure::XarenaDefense>(reader);
  // Taking the maximum makes the order within the reply irrelevant: a newest time of 100 with
  // records at 130 and 90 becomes 130.
  for (const auto& record : records) mDefenseRecordNewestTime = std::max(mDefenseRecordNewestTime, record.mTime);
  mDefenseRecords.insert(mDefenseRecords.end(), records.begin(), records.end());
  Notify(XarenaNotice::DefenseRecordsArrived, static_cast<int32_t>(mDefenseRecords.size()));
}

void LocalXarena::HandleXarenaRankUpdate(NetReader& reader) { SetRank(reader.ReadI32()); }

void LocalXarena::HandleXarenaPurchaseTicket(NetReader& reader) {
  // The count comes before the day here, but after it in the challenge message; the reads must
  // follow each message's own order.
  const int16_t times = reader.ReadI16();
  const int32_t day = reader.ReadI32();
  mInfo.mTicketPurchaseTimes = times;
  mInfo.mLastTicketPurchaseDay = day;
}

void LocalXarena::HandleXarenaDefenseTeamShuffle(NetReader& reader) {
  const int32_t side = reader.ReadI32();
  // Read into a local first; a side below 1 then replaces the defence teams, any other side the
  // attack teams.
  std::array<int32_t, 3> indexes{};
  WireRecord::ReadArray(reader, indexes);
  (side < 1 ? mInfo.mDefTeamIndex : mInfo.mAttTeamIndex) = indexes;
  Log::Info("HandleXarenaDefenseTeamShuffle");
  Notify(XarenaNotice::TeamShuffled, side);
}

void LocalXarena::HandleXarenaBattleEnd(NetReader& reader) {
  const int32_t rank = reader.ReadI32();
  const int32_t result = reader.ReadI32();
  Log::Info("HandleXarenaBattleEnd, reuslt {0}, rank {1}", result, rank);
  // The rank goes first so that the handler already finds it in Info. mLastRank still holds what
  // SetLastRank saved, so the old and new rank can be compared.
  SetBattleResultRank(rank);
  if (battleEndHandler) battleEndHandler();
}

void LocalXarena::Awake() {
  ClearOnWake();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::XarenaLoad, this, &LocalXarena::HandleXarenaLoad);
  world.Subscribe(PlayerMessage::XarenaTopParticipantLoad, this, &LocalXarena::HandleXarenaTopParticipantLoad);
  world.Subscribe(PlayerMessage::XarenaHonorUpdate, this, &LocalXarena::HandleXarenaHonorUpdate);
  world.Subscribe(PlayerMessage::XarenaDrawReward, this, &LocalXarena::HandleXarenaDrawReward);
  world.Subscribe(PlayerMessage::XarenaUpdateChallengeTimes, this, &LocalXarena::HandleXarenaUpdateChallengeTimes);
  world.Subscribe(PlayerMessage::XarenaReplica, this, &LocalXarena::HandleXarenaReplica);
  world.Subscribe(PlayerMessage::XarenaAttacked, this, &LocalXarena::HandleXarenaAttacked);
  world.Subscribe(PlayerMessage::XarenaGetDefenseRecord, this, &LocalXarena::HandleXarenaGetDefenseRecord);
  world.Subscribe(PlayerMessage::XarenaRankUpdate, this, &LocalXarena::HandleXarenaRankUpdate);
  world.Subscribe(PlayerMessage::XarenaPurchaseTicket, this, &LocalXarena::HandleXarenaPurchaseTicket);
  world.Subscribe(PlayerMessage::XarenaDefenseTeamShuffle, this, &LocalXarena::HandleXarenaDefenseTeamShuffle);
  world.Subscribe(PlayerMessage::XarenaBattleEnd, this, &LocalXarena::HandleXarenaBattleEnd);
  Events::Subscribe(EventEnum::Logout, this, &LocalXarena::OnLogout);
}

void LocalXarena::Register() { ComponentRegistry::Register<LocalXarena>("LocalXarena"); }

void LocalXarena::OnCastleSessionStart(int32_t from, int32_t toDest) {
  constexpr int32_t kFromBattle = 2;
  constexpr int32_t kNoDestination = 0;
  // Both hooks are tested before either is called, so an empty one means no screen opens.
  if (from != kFromBattle || toDest != kNoDestination || !lastBattleWasXarena || !screenOpener) return;
  if (lastBattleWasXarena()) screenOpener();
}
