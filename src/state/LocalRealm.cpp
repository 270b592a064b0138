/*
 * Fills a static cache of the Realm run and season from world connection messages and answers
 * queries from it. Load handlers append to a list or replace it, and update handlers look up an
 * entry by its key; party, currency, passport and stock answers are then worked out on each call.
 * Sync and SyncLeaderboard send a request and wait for a flag that a handler sets, so Awake has to
 * subscribe the handlers first. Season questions also use the RealmPeriod time-line and the server
 * clock, so their answers can change without a message.
 */
#include "state/LocalRealm.h"

#include <algorithm>
#include <utility>

#include "core/Events.h"
#include "core/Localization.h"
#include "model/ExplorePawnView.h"
#include "model/MapModeRoster.h"
#include "model/MazePawnView.h"
#include "model/RealmGearView.h"
#include "model/RealmPawnView.h"
#include "model/ServerRequestBattle.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "net/Timelines.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "state/LocalExplore.h"
#include "state/LocalMaze.h"
#include "tables/MerchantRealmTable.h"

namespace {

// Can be null, so callers test it before use. Its mRepeat serves as the season id: it is compared
// with the participation's realm id and is the key into both passport maps.
std::shared_ptr<const ServerTimeline> Season() { return Timelines::Get(TimelineType::RealmPeriod); }

// The pointer goes straight into the vector, so a later append, erase or clear of that list can
// leave it dangling. The public zone, encounter, portal and artifact getters hand out such
// pointers: use them at once and do not store them.
template <class T, class Pred>
T* FindFirst(std::vector<T>& list, Pred pred) {
  auto found = std::find_if(list.begin(), list.end(), pred);
  return found == list.end() ? nullptr : &*found;
}

// A portal has no direction: one stored with zones 3 and 7 also matches a query for 7 and 3.
bool Joins(const DataStructure::RealmPortalInstance& portal, int16_t a, int16_t b) {
  return (portal.mZoneA == a && portal.mZoneB == b) || (portal.mZoneA == b && portal.mZoneB == a);
}

// The last entry of the kind, or null.
DataStructure::RealmMerchantInstance* LastOfKind(std::vector<DataStructure::RealmMerchantInstance>& list,
                                                 int32_t kind) {
  // Searching from the back matters when a kind occurs twice: the merchant update then writes the
  // same entry that the stock query reads, since both come through here.
  auto found = std::find_if(list.rbegin(), list.rend(), [kind](const auto& item) { return item.mKind == kind; });
  return found == list.rend() ? nullptr : &*found;
}

// An i16-counted list of records, appended to the list.
template <class T>
void AppendRealmLoad(NetReader& reader, std::vector<T>& list) {
  const auto records = WireRecord::ReadI16List<T>(reader);
  list.insert(list.end(), records.begin(), records.end());
}

// One record read whole; the first entry with the same key takes what apply copies,
// and without one the record is appended.
template <class T, class SameKey, class Apply>
void UpdateOrAppend(NetReader& reader, std::vector<T>& list, SameKey sameKey, Apply apply) {
  T record;
  record.Read(reader);
  if (T* found = FindFirst(list, [&](const T& entry) { return sameKey(entry, record); })) apply(*found, record);
  else list.push_back(record);
}

// A season key, a 16-bit count, then that many values read by read.
template <class T, class ReadOne>
std::pair<int32_t, std::vector<T>> ReadSeasonList(NetReader& reader, std::size_t valueBytes, ReadOne readOne) {
  const int32_t season = reader.ReadI32();
  // CheckCount gets the bytes one value takes in the message before the count sizes the vector, so
  // valueBytes must match what readOne consumes: 2 for passport types, 4 for reward kinds.
  const std::size_t count = WireRecord::CheckCount(reader, reader.ReadI16(), valueBytes);
  std::vector<T> values(count);
  for (T& value : values) value = readOne(reader);
  return {season, std::move(values)};
}

}  // namespace

// What the map-mode views read of the map-mode caches, answered from them.
class LocalRealm::Roster final : public MapModeWrapper::MapModeRoster {
 public:
  int16_t seasonLevel() const override { return LocalRealm::mSaveState.mLevel; }
  std::shared_ptr<RealmWrapper::Pawn> GetPawn(int32_t id) const override { return LocalRealm::GetPawn(id); }
  std::shared_ptr<RealmWrapper::Gear> GetGear(int32_t id) const override { return LocalRealm::GetGear(id); }
  const RealmGearList& gears() const override { return LocalRealm::mGearList; }
  Party party() const override { return LocalRealm::party(); }
  std::shared_ptr<ExploreWrapper::Pawn> GetExploreLeader() const override { return LocalExplore::GetExploreLeader(); }
  std::shared_ptr<MazeWrapper::Pawn> GetMazeLeader() const override { return LocalMaze::GetExploreLeader(); }
};

void LocalRealm::InstallRoster() {
  // Static because Install receives its address, which must outlive this function. The object
  // holds no data of its own, and repeated installs pass the same address.
  static const Roster roster;
  MapModeWrapper::MapModeRoster::Install(&roster);
}

// ---- Run side ----------------------------------------------------------------------

std::vector<LocalRealm::PawnPtr> LocalRealm::recruitedPawns() {
  std::vector<PawnPtr> list;
  for (const PawnPtr& pawn : mPawnList)
    if (pawn->recruited()) list.push_back(pawn);
  return list;
}

const DataStructure::RealmZoneInstance* LocalRealm::currentZone() { return GetZoneInstance(mSaveState.mCurrentZone); }

LocalRealm::Party LocalRealm::party() {
  Party slots;
  for (const PawnPtr& pawn : mPawnList) {
    const int16_t order = pawn->realm().mPartyOrder;
    // The range test also guards the array index: a hero with order -1 or 4 gets no slot. Slots
    // that no hero claims stay null, so callers must test them.
    if (pawn->recruited() && order >= 0 && order < kPartySize) slots[static_cast<std::size_t>(order)] = pawn;
  }
  return slots;
}

bool LocalRealm::partyIsEmpty() {
  for (const PawnPtr& pawn : party())
    if (pawn && pawn->fit()) return false;
  return true;
}

bool LocalRealm::gameOver() {
  // An empty list counts as game over, because none_of is true over no elements; the answer is
  // therefore also true before any hero has loaded.
  return std::none_of(mPawnList.begin(), mPawnList.end(), [](const PawnPtr& pawn) { return pawn->fit(); });
}

LocalRealm::PawnPtr LocalRealm::GetPawn(int32_t pawnID) {
  for (const PawnPtr& pawn : mPawnList)
    if (pawn->id() == pawnID) return pawn;
  return nullptr;
}

LocalRealm::GearPtr LocalRealm::GetGear(int32_t gearID) {
  for (const GearPtr& gear : mGearList)
    if (gear->realm().mInstance.mID == gearID) return gear;
  return nullptr;
}

LocalRealm::PawnPtr LocalRealm::GetPawnInParty(int32_t order) {
  const auto order16 = static_cast<int16_t>(order);
  for (const PawnPtr& pawn : mPawnList)
    if (pawn->recruited() && pawn->realm().mPartyOrder == order16) return pawn;
  return nullptr;
}

const DataStructure::RealmZoneInstance* LocalRealm::GetZoneInstance(int32_t zone) {
  const auto zone16 = static_cast<int16_t>(zone);
  return FindFirst(mZoneInstances, [zone16](const auto& z) { return z.mZone == zone16; });
}

const DataStructure::RealmEncounterInstance* LocalRealm::GetEncounterInstance(int32_t encounterID) {
  return FindFirst(mEncounterInstances, [encounterID](const auto& e) { return e.mID == encounterID; });
}

const DataStructure::RealmPortalInstance* LocalRealm::GetPortal(int32_t zoneA, int32_t zoneB) {
  const auto a = static_cast<int16_t>(zoneA);
  const auto b = static_cast<int16_t>(zoneB);
  return FindFirst(mPortalInstances, [a, b](const auto& p) { return Joins(p, a, b); });
}

const DataStructure::RealmArtifactInstance* LocalRealm::GetArtifact(RealmArtifactType type) {
  return FindFirst(mArtifacts, [type](const auto& a) { return a.mType == type; });
}

std::vector<DataStructure::RealmEncounterInstance> LocalRealm::GetEncounters(int32_t) { return mEncounterInstances; }

void LocalRealm::SwapPawnsInParty(int32_t orderA, int32_t orderB) {
  // Both heroes are found before either is changed; writing inside the loop would let a hero just
  // moved to orderB match as b too. If only one order is taken, its hero moves to the free one:
  // with a hero at 0 and nobody at 2, swapping 0 and 2 leaves 0 empty.
  PawnPtr a;
  PawnPtr b;
  for (const PawnPtr& pawn : mPawnList) {
    if (!pawn->recruited()) continue;
    if (pawn->realm().mPartyOrder == orderA) a = pawn;
    if (pawn->realm().mPartyOrder == orderB) b = pawn;
  }
  if (a) a->realm().mPartyOrder = static_cast<int16_t>(orderB);
  if (b) b->realm().mPartyOrder = static_cast<int16_t>(orderA);
}

void LocalRealm::UpdateState(int16_t x, int16_t y) {
  mSaveState.mLocation = {x, y};
  ServerRequest::RealmUpdateState(mSaveState);
}

bool LocalRealm::CheckCurrency(int32_t amount, bool popup) {
  const bool shortOfCurrency = mSaveState.mCurrency < amount;
  // The popup does not affect the result. With a currency of 50, an amount of 50 passes and 51
  // returns false, whether or not a presenter is set.
  if (shortOfCurrency && popup) {
    if (mCurrencyShortPresenter) mCurrencyShortPresenter(Localization::Get("realm_currency_not_enough"));
    return false;
  }
  return !shortOfCurrency;
}

// The flag is held by reference across frames, so that a handler running between two steps can end
// the wait. It must refer to something that outlives the routine, as the static flags do. If it is
// already true, the routine ends at once with the timeout mark cleared.
Routine LocalRealm::WaitForReply(const bool& arrived, const char* what) {
  mSyncTimedOut = false;
  const double since = Time::unscaledTimeAsDouble();
  while (!arrived) {
    // Unscaled time keeps the limit real even when the game's time scale is zero. A wait begun at
    // 100.0 gives up on the first step at or after 115.0.
    if (Time::unscaledTimeAsDouble() - since >= syncTimeout) {
      mSyncTimedOut = true;
      Log::Warning("LocalRealm: no {0} came within {1} s; the wait gives up.", what, syncTimeout);
      co_return;
    }
    co_await NextFrame();
  }
}

// The flag is set by the participation message alone, so the end of this routine does not prove
// that the hero, gear or zone lists have arrived.
Routine LocalRealm::Sync() {
  if (!mRealmLoaded) ServerRequest::RealmParticipantLoad();
  co_await WaitForReply(mRealmLoaded, "Realm state");
}

// ---- Season side -------------------------------------------------------------------

bool LocalRealm::RealmPeroidOnGoing() {
  const auto season = Season();
  if (!season) return false;
  const int64_t now = ServerReplication::serverTime();
  return season->mStartTime <= now && now <= season->mEndTime;
}

// With a season from 100 to 200, its own id is still current at 200 and outdated at 201. At 50 the
// season is neither ongoing nor outdated, because the start is not looked at here.
bool LocalRealm::RealmPeroidOutdated(int32_t realmID) {
  const auto season = Season();
  return !season || realmID != season->mRepeat || season->mEndTime < ServerReplication::serverTime();
}

// The stored total is not erased when a season ends; it is only hidden here, until a participation
// with the current season's id replaces the old one.
int32_t LocalRealm::currencyTotal() {
  return RealmPeroidOutdated(mParticipantInfo.mRealmID) ? 0 : mParticipantInfo.mCurrencyTotal;
}

bool LocalRealm::PossessPassport(RealmPassportType type) {
  if (type == RealmPassportType::Normal) return true;
  const auto season = Season();
  if (!season) return false;
  auto found = mPassportRecords.find(season->mRepeat);
  return found != mPassportRecords.end() &&
         std::find(found->second.begin(), found->second.end(), type) != found->second.end();
}

bool LocalRealm::RewardReceived(int32_t kind) {
  const auto season = Season();
  if (!season) return false;
  // Only the current season's list is searched, so a kind claimed in an earlier season does not
  // count as received now.
  auto found = mPassportRewardRecords.find(season->mRepeat);
  return found != mPassportRewardRecords.end() &&
         std::find(found->second.begin(), found->second.end(), kind) != found->second.end();
}

bool LocalRealm::RewardReceivable(const RealmPassportTable::Data& row) {
  return RealmPeroidOnGoing() && PossessPassport(row.mPassportType) && currencyTotal() >= row.mRequirement &&
         !RewardReceived(row.mKind);
}

int32_t LocalRealm::ShopItemRemainingStock(int32_t kind) {
  const auto row = MerchantRealmTable::Get(kind);
  if (!row) return 0;
  const auto* bought = LastOfKind(mShopItemList, kind);
  // With a stock of 5 and a stored mRepeat of 2, 3 remain; a kind without an entry keeps the full
  // stock.
  return row->mStock - (bought ? bought->mRepeat : 0);
}

Routine LocalRealm::SyncLeaderboard() {
  // The list's age in 64 bits: never-synced (time 0) and far-apart times stay old.
  const int64_t age = ServerReplication::serverTime() - mLeaderboardLastSyncTime;
  // After a sync at 1000, the held list still serves at 1300 (age exactly 300) and a query goes
  // out from 1301. Clearing the flag makes the wait below end on the new list instead of the old
  // one. If no reply comes, the sync time stays as it was, so the next call asks again.
  if (age > leaderboardSyncMinInterval) {
    ServerRequest::RealmLeaderboardQuery();
    mLeaderboardLoaded = false;
  }
  co_await WaitForReply(mLeaderboardLoaded, "leaderboard");
}

void LocalRealm::OnCastleSessionStart(int32_t from, int32_t toDest) {
  constexpr int32_t kFromRealm = 3;
  constexpr int32_t kNoDestination = 0;
  if (from == kFromRealm && toDest == kNoDestination && mEntranceOpener) mEntranceOpener();
}

// ---- Lifecycle ---------------------------------------------------------------------

void LocalRealm::ClearSave() {
  mPawnList.clear();
  mGearList.clear();
  mZoneInstances.clear();
  mEncounterInstances.clear();
  mPortalInstances.clear();
}

void LocalRealm::Clear() {
  // Dropping this flag makes the next Sync send its request, and a sync time of 0 makes the
  // leaderboard old enough to be queried again. The participation is kept, so participated can be
  // true while realmLoaded is false.
  mRealmLoaded = false;
  mLeaderboardLoaded = false;
  mLeaderboardLastSyncTime = 0;
  mOwnStanding = 0;
  ClearSave();
  mTalentList.clear();
  mArtifacts.clear();
  mShopItemList.clear();
  mPassportRecords.clear();
  mPassportRewardRecords.clear();
}

void LocalRealm::ClearAll() {
  Clear();
  mParticipantInfo = {};
  mSaveState = {};
  mTopPlayers = {};
}

// ---- Handlers: each reads its whole body before it changes anything -------------------

void LocalRealm::HandleParticipantLoad(NetReader& reader) {
  DataStructure::RealmParticipant record;
  record.Read(reader);
  mParticipantInfo = record;
  mRealmLoaded = true;
}

void LocalRealm::HandleSaveStateUpdate(NetReader& reader) {
  DataStructure::RealmSaveState record;
  record.Read(reader);
  mSaveState = record;
}

void LocalRealm::HandlePawnLoad(NetReader& reader) {
  // The whole list is read once, before the first hero is added. Loaded heroes join those already
  // held; nothing is matched or replaced by id.
  for (auto& record : WireRecord::ReadI16List<DataStructure::RealmPawn>(reader))
    mPawnList.push_back(
        std::make_shared<RealmWrapper::Pawn>(std::make_shared<DataStructure::RealmPawn>(std::move(record))));
}

void LocalRealm::HandlePawnUpdate(NetReader& reader) {
  const PawnPtr pawn = GetPawn(reader.ReadI32());
  if (!pawn) return;  // not cached: the rest is not read
  pawn->UpdateRealmInfo(reader);
}

void LocalRealm::HandleGearLoad(NetReader& reader) {
  for (auto& record : WireRecord::ReadI16List<DataStructure::RealmGear>(reader))
    mGearList.push_back(
        std::make_shared<RealmWrapper::Gear>(std::make_shared<DataStructure::RealmGear>(std::move(record))));
}

void LocalRealm::HandleGearUpdate(NetReader& reader) {
  const GearPtr gear = GetGear(reader.ReadI32());
  if (!gear) return;  // not cached: the rest is not read
  gear->UpdateRealmInfo(reader);
}

void LocalRealm::HandleGearAdd(NetReader& reader) {
  auto record = std::make_shared<DataStructure::RealmGear>();
  record->Read(reader);
  mGearList.push_back(std::make_shared<RealmWrapper::Gear>(std::move(record)));
}

void LocalRealm::HandleGearRemove(NetReader& reader) {
  const int32_t gearID = reader.ReadI32();
  std::erase_if(mGearList, [gearID](const GearPtr& gear) { return gear->realm().mInstance.mID == gearID; });
}

void LocalRealm::HandleTalentLoad(NetReader& reader) { AppendRealmLoad(reader, mTalentList); }

void LocalRealm::HandleTalentUpdate(NetReader& reader) {
  UpdateOrAppend(
      reader, mTalentList, [](const auto& a, const auto& b) { return a.mKind == b.mKind; },
      [](auto& talent, const auto& record) { talent.mLevel = record.mLevel; });
}

void LocalRealm::HandleZoneInstanceLoad(NetReader& reader) { AppendRealmLoad(reader, mZoneInstances); }

// The key is the same, so every other field is the record's.
void LocalRealm::HandleZoneInstanceUpdate(NetReader& reader) {
  UpdateOrAppend(
      reader, mZoneInstances, [](const auto& a, const auto& b) { return a.mZone == b.mZone; },
      [](auto& zone, const auto& record) { zone = record; });
}

void LocalRealm::HandleEncounterInstanceLoad(NetReader& reader) { AppendRealmLoad(reader, mEncounterInstances); }

// A known encounter takes the new state only.
void LocalRealm::HandleEncounterInstanceUpdate(NetReader& reader) {
  UpdateOrAppend(
      reader, mEncounterInstances, [](const auto& a, const auto& b) { return a.mID == b.mID; },
      [](auto& encounter, const auto& record) { encounter.mState = record.mState; });
}

void LocalRealm::HandleEncounterInstanceRemove(NetReader& reader) {
  const int32_t encounterID = reader.ReadI32();
  auto found = std::find_if(mEncounterInstances.begin(), mEncounterInstances.end(),
                            [encounterID](const auto& e) { return e.mID == encounterID; });
  // Erasing end() is undefined behaviour, so an unknown id must be caught here. Just the first
  // match goes, while gear removal takes every match.
  if (found != mEncounterInstances.end()) mEncounterInstances.erase(found);
}

void LocalRealm::HandlePortalLoad(NetReader& reader) { AppendRealmLoad(reader, mPortalInstances); }

// The portal joining the same two zones, in either order, takes the cooldown.
void LocalRealm::HandlePortalUpdate(NetReader& reader) {
  UpdateOrAppend(
      reader, mPortalInstances,
      [](const auto& p, const auto& record) { return Joins(p, record.mZoneA, record.mZoneB); },
      [](auto& portal, const auto& record) { portal.mCooldownEndTime = record.mCooldownEndTime; });
}

void LocalRealm::HandleArtifactLoad(NetReader& reader) {
  // Assigned, not appended: this load replaces all artifacts, whereas the talent, zone, encounter
  // and portal loads add to what is there.
  mArtifacts = WireRecord::ReadI16List<DataStructure::RealmArtifactInstance>(reader);
}

void LocalRealm::HandleArtifactUpdate(NetReader& reader) {
  UpdateOrAppend(
      reader, mArtifacts, [](const auto& a, const auto& b) { return a.mType == b.mType; },
      [](auto& artifact, const auto& record) { artifact = record; });  // the type is the key
}

void LocalRealm::HandlePassportLoad(NetReader& reader) {
  auto [season, types] = ReadSeasonList<RealmPassportType>(
      reader, sizeof(int16_t), [](NetReader& r) { return static_cast<RealmPassportType>(r.ReadI16()); });
  mPassportRecords.insert_or_assign(season, std::move(types));
}

void LocalRealm::HandlePassportUpdate(NetReader& reader) {
  // The update carries the type before the season, the reverse of the load, so these two reads
  // cannot be swapped. The map creates the season's list if this is its first passport, and the
  // event fires last so that listeners already find the passport in the records.
  const auto type = static_cast<RealmPassportType>(reader.ReadI16());
  const int32_t season = reader.ReadI32();
  mPassportRecords[season].push_back(type);
  Events::Invoke(EventEnum::RealmPassportAcquired, type);
}

void LocalRealm::HandlePassportRewardLoad(NetReader& reader) {
  auto [season, kinds] = ReadSeasonList<int32_t>(reader, sizeof(int32_t), [](NetReader& r) { return r.ReadI32(); });
  mPassportRewardRecords.insert_or_assign(season, std::move(kinds));
}

void LocalRealm::HandlePassportRewardUpdate(NetReader& reader) {
  const int32_t kind = reader.ReadI32();
  const int32_t season = reader.ReadI32();
  mPassportRewardRecords[season].push_back(kind);
}

void LocalRealm::HandleCurrencyUpdate(NetReader& reader) { mParticipantInfo.mCurrencyTotal = reader.ReadI32(); }

void LocalRealm::HandleMerchantLoad(NetReader& reader) {
  mShopItemList = WireRecord::ReadI16List<DataStructure::RealmMerchantInstance>(reader);
}

void LocalRealm::HandleMerchantUpdate(NetReader& reader) {
  DataStructure::RealmMerchantInstance record;
  record.Read(reader);
  // The count is overwritten, not summed: a stored 2 followed by a record with 3 gives 3, which
  // the stock query then subtracts.
  if (auto* item = LastOfKind(mShopItemList, record.mKind)) item->mRepeat = record.mRepeat;
  else mShopItemList.push_back(record);
}

void LocalRealm::HandleLeaderboardQuery(NetReader& reader) {
  // The answer comes in parts told apart by this number. Part 1 carries the player's own standing
  // and does not end the wait in SyncLeaderboard; part 0 carries exactly kLeaderboardSize records,
  // with no count in front, and does. Other numbers change nothing.
  const int16_t part = reader.ReadI16();
  if (part == 1) {
    mOwnStanding = reader.ReadI32();
  } else if (part == 0) {
    std::array<DataStructure::RealmParticipant, kLeaderboardSize> top;
    for (auto& record : top) record.Read(reader);
    mTopPlayers = top;
    mLeaderboardLoaded = true;
    // Stamped on arrival, not on request, so the minimum interval runs from the list actually
    // held.
    mLeaderboardLastSyncTime = ServerReplication::serverTime();
  }
}

void LocalRealm::OnLogout() { ClearAll(); }

void LocalRealm::Awake() {
  // Clear and not ClearAll, so the participation, save state and top players carry over a scene
  // change until the server sends new ones. It comes before the subscriptions, so it cannot wipe
  // anything they deliver.
  Clear();
  InstallRoster();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::RealmParticipantLoad, this, &LocalRealm::HandleParticipantLoad);
  world.Subscribe(PlayerMessage::RealmSaveStateUpdate, this, &LocalRealm::HandleSaveStateUpdate);
  world.Subscribe(PlayerMessage::RealmPawnLoad, this, &LocalRealm::HandlePawnLoad);
  world.Subscribe(PlayerMessage::RealmPawnUpdate, this, &LocalRealm::HandlePawnUpdate);
  world.Subscribe(PlayerMessage::RealmGearLoad, this, &LocalRealm::HandleGearLoad);
  world.Subscribe(PlayerMessage::RealmGearUpdate, this, &LocalRealm::HandleGearUpdate);
  world.Subscribe(PlayerMessage::RealmGearAdd, this, &LocalRealm::HandleGearAdd);
  world.Subscribe(PlayerMessage::RealmGearRemove, this, &LocalRealm::HandleGearRemove);
  world.Subscribe(PlayerMessage::RealmTalentLoad, this, &LocalRealm::HandleTalentLoad);
  world.Subscribe(PlayerMessage::RealmTalentUpdate, this, &LocalRealm::HandleTalentUpdate);
  world.Subscribe(PlayerMessage::RealmZoneInstanceLoad, this, &LocalRealm::HandleZoneInstanceLoad);
  world.Subscribe(PlayerMessage::RealmZoneInstanceUpdate, this, &LocalRealm::HandleZoneInstanceUpdate);
  world.Subscribe(PlayerMessage::RealmEncounterInstanceLoad, this, &LocalRealm::HandleEncounterInstanceLoad);
  world.Subscribe(PlayerMessage::RealmEncounterInstanceUpdate, this, &LocalRealm::HandleEncounterInstanceUpdate);
  world.Subscribe(PlayerMessage::RealmEncounterInstanceRemove, this, &LocalRealm::HandleEncounterInstanceRemove);
  world.Subscribe(PlayerMessage::RealmPortalLoad, this, &LocalRealm::HandlePortalLoad);
  world.Subscribe(PlayerMessage::RealmPortalUpdate, this, &LocalRealm::HandlePortalUpdate);
  world.Subscribe(PlayerMessage::RealmArtifactLoad, this, &LocalRealm::HandleArtifactLoad);
  world.Subscribe(PlayerMessage::RealmArtifactUpdate, this, &LocalRealm::HandleArtifactUpdate);
  world.Subscribe(PlayerMessage::RealmPassportLoad, this, &LocalRealm::HandlePassportLoad);
  world.Subscribe(PlayerMessage::RealmPassportUpdate, this, &LocalRealm::HandlePassportUpdate);
  world.Subscribe(PlayerMessage::RealmPassportRewardLoad, this, &LocalRealm::HandlePassportRewardLoad);
  world.Subscribe(PlayerMessage::RealmPassportRewardUpdate, this, &LocalRealm::HandlePassportRewardUpdate);
  world.Subscribe(PlayerMessage::RealmCurrencyUpdate, this, &LocalRealm::HandleCurrencyUpdate);
  world.Subscribe(PlayerMessage::RealmMerchantLoad, this, &LocalRealm::HandleMerchantLoad);
  world.Subscribe(PlayerMessage::RealmMerchantUpdate, this, &LocalRealm::HandleMerchantUpdate);
  world.Subscribe(PlayerMessage::RealmLeaderboardQuery, this, &LocalRealm::HandleLeaderboardQuery);
  Events::Subscribe(EventEnum::Logout, this, &LocalRealm::OnLogout);
}

void LocalRealm::Register() { ComponentRegistry::Register<LocalRealm>("LocalRealm"); }
