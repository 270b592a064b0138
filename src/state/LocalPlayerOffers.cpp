// The account cache's offer records: popup offers in display order, the cumulative
// recharge definitions and the tiers received, the convene totals and rewards received,
// the purchase records of limited offers and the first-recharge tiers, with the checks
// that light their notification bubbles.
//
// Every handler reads its whole body before it changes anything, so a message cut short
// stores nothing of itself.

#include <algorithm>

#include "core/Localization.h"
#include "model/AccountInfo.h"
#include "model/Convene.h"
#include "model/CumulativeRecharge.h"
#include "model/EventEarlyAdopterInstance.h"
#include "model/PlayerConvene.h"
#include "model/PlayerCumulativeRecharge.h"
#include "model/PopupBundleInstance.h"
#include "model/RechargeRecord.h"
#include "model/ShopItemInfo.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/TcpServerProxy.h"
#include "platform/DateTime.h"
#include "state/KeyedRecords.h"
#include "state/LocalPlayer.h"
#include "state/OfferLinks.h"
#include "tables/ConveneRewardTable.h"
#include "tables/CumulativeRechargeBundleTable.h"
#include "tables/EventEarlyAdopterTable.h"
#include "tables/PeriodicalBundleTable.h"
#include "tables/PopupBundleTable.h"
#include "tables/QuestTable.h"
#include "tables/ShopBundlesTable.h"

namespace {

// HandlePurchaseBundle passes this size to CheckCount along with the item count from the message,
// before the vector is sized from that count.
constexpr std::size_t kMerchBytes = 12;

// The first-recharge screen's hold on FirstRechargeStatusLoad while it is open.
TcpServerProxy::Override gFirstRechargeScreen;

// The popup order of an offer's product: the yuan price of its shop item, so dearer
// offers come first; a product the shop does not list orders as 0, after every priced
// one.
double PopupOrder(const std::string& productID) {
  // With no shop query set every product orders as 0, so AddPupupBundle then sorts by end time
  // alone.
  if (!OfferLinks::shop.GetShopItem) return 0.0;
  const DataStructure::ShopItemInfo* item = OfferLinks::shop.GetShopItem(productID);
  return item ? item->mCNY : 0.0;
}

// An unset query answers false. Calling an empty std::function would throw, so the checks below go
// through here for their optional screen hooks.
bool Call(const std::function<bool()>& query) { return query && query(); }

}  // namespace

// Binds the world server's offer, fund and festival messages to their handlers. Handlers bound
// with this belong to the host object; the records they fill are then read by the bubble checks.
void LocalPlayer::SubscribeOffers() {
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::PopupBundleLoad, this, &LocalPlayer::HandlePopupBundleLoad);
  world.Subscribe(PlayerMessage::PopupBundleAdd, this, &LocalPlayer::HandlePopupBundleAdd);
  world.Subscribe(PlayerMessage::CumulativeRechargeLoad, this, &LocalPlayer::HandleCumulativeRechargeLoad);
  // The update carries the full list just as the load does, so one handler replaces the
  // definitions for both.
  world.Subscribe(PlayerMessage::CumulativeRechargeUpdate, this, &LocalPlayer::HandleCumulativeRechargeLoad);
  world.Subscribe(PlayerMessage::PlayerCumulativeRechargeLoad, this, &LocalPlayer::HandlePlayerCumulativeRechargeLoad);
  // Bound to no object: it runs on every arrival, whatever becomes of the host.
  world.Subscribe(PlayerMessage::PlayerCumulativeRechargeUpdate, &LocalPlayer::HandlePlayerCumulativeRechargeUpdate);
  world.Subscribe(PlayerMessage::ConveneLoad, this, &LocalPlayer::HandleConveneLoad);
  world.Subscribe(PlayerMessage::PlayerConveneLoad, this, &LocalPlayer::HandlePlayerConveneLoad);
  world.Subscribe(PlayerMessage::RechargeRecordLoad, this, &LocalPlayer::HandleRechargeRecordLoad);
  world.Subscribe(PlayerMessage::RechargeRecordUpdate, this, &LocalPlayer::HandleRechargeRecordUpdate);
  world.Subscribe(PlayerMessage::PurchaseBundle, this, &LocalPlayer::HandlePurchaseBundle);
  // The default handler, which only stores the tiers. OpenFirstRechargeScreen puts its own
  // callback over this message while the screen is open.
  world.Subscribe(PlayerMessage::FirstRechargeStatusLoad, this, &LocalPlayer::HandleFirstRechargeRecordLoad);
  world.Subscribe(PlayerMessage::MonthCardUpdate, this, &LocalPlayer::HandleMonthCardUpdate);
  world.Subscribe(PlayerMessage::MonthCardTaskUpdate, this, &LocalPlayer::HandleMonthCardTaskUpdate);
  world.Subscribe(PlayerMessage::GrowthPlanUpdate, this, &LocalPlayer::HandleGrowthPlanUpdate);
  world.Subscribe(PlayerMessage::GrowthPlanLoad, this, &LocalPlayer::HandleGrowthPlanLoad);
  world.Subscribe(PlayerMessage::MonthFundUpdate, this, &LocalPlayer::HandleMonthFundUpdate);
  world.Subscribe(PlayerMessage::FestivalEventLoad, this, &LocalPlayer::HandleFestivalEventLoad);
  world.Subscribe(PlayerMessage::FestivalEventDailyReward, this, &LocalPlayer::HandleFestivalEventDailyReward);
  world.Subscribe(PlayerMessage::FestivalEventDailyLogin, this, &LocalPlayer::HandleFestivalEventDailyLogin);
  world.Subscribe(PlayerMessage::FestivalEventQuestReward, this, &LocalPlayer::HandleFestivalEventQuestReward);
  world.Subscribe(PlayerMessage::FestivalEventPointUpdate, this, &LocalPlayer::HandleFestivalEventPointUpdate);
  world.Subscribe(PlayerMessage::FestivalEventBundleUpdate, this, &LocalPlayer::HandleFestivalEventBundleUpdate);
  world.Subscribe(PlayerMessage::FestivalEventBundleReward, this, &LocalPlayer::HandleFestivalEventBundleReward);
  world.Subscribe(PlayerMessage::FestivalEventUpdate, this, &LocalPlayer::HandleFestivalEventUpdate);
}

// ---- Popup offers

// Walks the list past offers without a bundle row and stops before the first that
// orders lower, or equal and ending later; the list thus runs from the highest order to
// the lowest and, within one order, from the earliest end to the latest.
void LocalPlayer::AddPupupBundle(const DataStructure::PopupBundleInstance& bundle) {
  // An offer whose id has no table row has no product to order by and is dropped, leaving the list
  // and the last added index as they were.
  const auto row = PopupBundleTable::GetKind(bundle.mBundleID);
  if (!row) return;
  const double order = PopupOrder(row->mProductId);
  // Starts at the end, so an offer that nothing held has to follow is appended.
  std::size_t position = mPopupBundles.size();
  for (std::size_t i = 0; i < mPopupBundles.size(); ++i) {
    const auto heldRow = PopupBundleTable::GetKind(mPopupBundles[i].mBundleID);
    if (!heldRow) continue;
    const double held = PopupOrder(heldRow->mProductId);
    // With held orders 30, 20, 20 ending at 50, 40, 90, a new offer of order 20 ending at 60
    // passes the first two and stops at the third (90 > 60), so it goes in at position 2. An equal
    // order and equal end does not stop the walk, so the newcomer lands after its equals.
    if (held < order || (held == order && mPopupBundles[i].mEndTime > bundle.mEndTime)) {
      position = i;
      break;
    }
  }
  // Inserting moves every later offer up by one, so an index taken earlier for
  // SetPopupBundleActive or SetPopupBundleBubble may now name another offer.
  mPopupBundles.insert(mPopupBundles.begin() + static_cast<std::ptrdiff_t>(position), bundle);
  OfferLinks::popupBundle.mLastAddedBundleIndex = static_cast<int32_t>(position);
}

// Ages the offers against the server time and returns how many were active when the call began.
// Offers that have ended stay in the list with mActive cleared, which keeps the indexes of the
// others unchanged.
int32_t LocalPlayer::RefreshPopupBundles(int64_t serverTime, int64_t bubbleWindow) {
  auto count = static_cast<int32_t>(mPopupBundles.size());
  for (DataStructure::PopupBundleInstance& bundle : mPopupBundles) {
    if (!bundle.mActive) {
      --count;
    } else if (serverTime < bundle.mEndTime) {
      // With 300 seconds left and a window of 600 the bubble lights; with exactly 600 left it does
      // not. This method only sets the flag; SetPopupBundleBubble can clear it.
      if (bundle.mEndTime - serverTime < bubbleWindow) bundle.mActiveBubble = true;
    } else {
      // Reached from the end second itself onwards, since an offer is open only while serverTime
      // is below mEndTime.
      bundle.mActive = false;
    }
  }
  return count;
}

void LocalPlayer::SetPopupBundleActive(int32_t index, bool active) {
  // The sign is tested before the cast, because a negative index would turn into a huge unsigned
  // one. An index outside the list is ignored.
  if (index >= 0 && static_cast<std::size_t>(index) < mPopupBundles.size())
    mPopupBundles[static_cast<std::size_t>(index)].mActive = active;
}

void LocalPlayer::SetPopupBundleBubble(int32_t index, bool bubble) {
  if (index >= 0 && static_cast<std::size_t>(index) < mPopupBundles.size())
    mPopupBundles[static_cast<std::size_t>(index)].mActiveBubble = bubble;
}

void LocalPlayer::HandlePopupBundleLoad(NetReader& reader) {
  // The whole list is decoded before the loop's first pass, so a failed read adds no offer. The
  // offers join those already held; nothing is cleared first.
  for (const auto& bundle : WireRecord::ReadI32List<DataStructure::PopupBundleInstance>(reader)) AddPupupBundle(bundle);
}

void LocalPlayer::HandlePopupBundleAdd(NetReader& reader) {
  for (const auto& bundle : WireRecord::ReadI32List<DataStructure::PopupBundleInstance>(reader)) AddPupupBundle(bundle);
  if (!mPopupBundles.empty()) OfferLinks::popupBundle.mNewEndTime = mPopupBundles.back().mEndTime;
}

// ---- Cumulative recharge and convene

void LocalPlayer::HandleCumulativeRechargeLoad(NetReader& reader) {
  // The new definitions must be in place before the viewer is switched below, so that a redraw
  // finds them.
  mCumulativeRecharges = WireRecord::ReadI32List<DataStructure::CumulativeRecharge>(reader);
  mCumulativeRechargeNewest = true;
  const OfferLinks::NewEvents& screen = OfferLinks::newEvents;
  // The viewer is switched only if the player is already on this tab; on any other tab the stored
  // records simply wait.
  if (screen.curFirstLevelTag && screen.curFirstLevelTag() == OfferLinks::kCumulativeRechargeTab)
    OfferLinks::Tell(screen.SwitchViewer, OfferLinks::kCumulativeRechargeTab);
}

void LocalPlayer::HandlePlayerCumulativeRechargeLoad(NetReader& reader) {
  mPlayerCumulativeRecharges = WireRecord::ReadI32List<DataStructure::PlayerCumulativeRecharge>(reader);
}

// Merges one received tier into the list. Kind, period and reward id together identify it, so the
// same reward in a new period gets a record of its own, and a match takes over only the repeat
// count.
void LocalPlayer::HandlePlayerCumulativeRechargeUpdate(NetReader& reader) {
  DataStructure::PlayerCumulativeRecharge update;
  update.Read(reader);
  for (auto& held : mPlayerCumulativeRecharges) {
    if (held.mKind == update.mKind && held.mPeriod == update.mPeriod && held.mRewardID == update.mRewardID) {
      held.mRepeat = update.mRepeat;
      return;
    }
  }
  mPlayerCumulativeRecharges.push_back(update);
}

// A rarity the message repeats keeps its first total.
void LocalPlayer::HandleConveneLoad(NetReader& reader) {
  // The list is read while the arguments are evaluated, before Replace runs. The map is keyed by
  // rarity because anyConveneCanReceive looks up its total that way.
  KeyedRecords::Replace(mConvenes, WireRecord::ReadI32List<DataStructure::Convene>(reader),
                        &DataStructure::Convene::mPawnRarity, "ConveneLoad: hero rarity");
}

void LocalPlayer::HandlePlayerConveneLoad(NetReader& reader) {
  mPlayerConvenes = WireRecord::ReadI32List<DataStructure::PlayerConvene>(reader);
}

void LocalPlayer::HandlePlayerConveneUpdate(NetReader& reader) {
  DataStructure::PlayerConvene update;
  update.Read(reader);
  // Appended without a search for the same reward. A second record changes nothing for
  // anyConveneCanReceive, which only asks whether one exists.
  mPlayerConvenes.push_back(update);
}

// True when some tier is within the recharged total and not yet received. With a total of 500,
// tiers at 100, 300 and 1000, and only the 100 tier received, the 300 tier lights the bubble. A
// type without a definition or without table rows gives false.
bool LocalPlayer::CumulativeRechargeBundleBubble(CumulativeRechargeType type) {
  const auto definition = std::find_if(mCumulativeRecharges.begin(), mCumulativeRecharges.end(),
                                       [type](const auto& d) { return d.mKind == type; });
  if (definition == mCumulativeRecharges.end()) return false;
  const CumulativeRechargeBundleTable::Rows* rows = CumulativeRechargeBundleTable::Get(type);
  if (!rows) return false;
  for (const auto& row : *rows) {
    if (row->mAmount > definition->mMoneyRechargeTotal) continue;
    const auto received = std::find_if(mPlayerCumulativeRecharges.begin(), mPlayerCumulativeRecharges.end(),
                                       [&](const auto& r) { return r.mRewardID == row->mID; });
    // A record alone is not proof of receipt: with a repeat count of 0 the tier still counts as
    // open.
    if (received == mPlayerCumulativeRecharges.end() || received->mRepeat < 1) return true;
  }
  return false;
}

bool LocalPlayer::anyCumulativeRechargeCanReceive() {
  return CumulativeRechargeBundleBubble(CumulativeRechargeType::Daily) ||
         CumulativeRechargeBundleBubble(CumulativeRechargeType::Weekly) ||
         CumulativeRechargeBundleBubble(CumulativeRechargeType::Limit);
}

// Works like the cumulative recharge check but for the one rarity in
// OfferLinks::convenePawnRarity, and here the mere presence of a record marks a reward as
// received.
bool LocalPlayer::anyConveneCanReceive() {
  if (!Call(OfferLinks::eventState.isConveneAvailable)) return false;
  const auto& rows = ConveneRewardTable::GetAll();
  if (rows.empty()) return false;
  const auto convene = mConvenes.find(OfferLinks::convenePawnRarity);
  if (convene == mConvenes.end()) return false;
  for (const auto& row : rows) {
    if (row->mAmount > convene->second.mPawnTotal) continue;
    const bool received = std::any_of(mPlayerConvenes.begin(), mPlayerConvenes.end(),
                                      [&](const auto& r) { return r.mRewardID == row->mRewardID; });
    if (!received) return true;
  }
  return false;
}

bool LocalPlayer::anyEarlyAdopterCanReceive() {
  const OfferLinks::EventState& events = OfferLinks::eventState;
  if (!Call(events.isEarlyAdopterAvailable) || !mAccountInfo) return false;
  // When the early stage quests began before this account was created, the answer comes from that
  // one query and neither the tiers nor the quests below are looked at.
  if (ServerReplication::playerModule().mEarlyStageQuestBeginTime < mAccountInfo->mCreateTime)
    return Call(events.CanAcceptEarlyStageQuestReward);
  if (const DataStructure::EventEarlyAdopterInstance* adopter = events.earlyAdopter ? events.earlyAdopter() : nullptr) {
    for (int16_t i = 0; i < static_cast<int16_t>(adopter->mStatus.size()); ++i) {
      const auto tier = EventEarlyAdopterTable::GetTier(i);
      // The status entry and the table tier share the index. A tier is claimable when its status
      // is 0 and the points reach its requirement, equality included.
      if (tier && adopter->mStatus[static_cast<std::size_t>(i)] == 0 && adopter->mPoints >= tier->mPointRequirement)
        return true;
    }
  }
  if (!events.GetQuest) return false;
  for (const auto& questRow : EventEarlyAdopterTable::GetAll()) {
    const std::optional<QuestTable::QuestProgress> quest = events.GetQuest(questRow->mKind);
    const auto row = QuestTable::Get(questRow->mKind);
    if (!quest || !row) continue;
    // The status is a set of flags, so the accepted bit is masked out instead of comparing the
    // whole value.
    const bool accepted =
        (static_cast<int32_t>(quest->mStatus) & static_cast<int32_t>(QuestStatusFlags::RewardAccepted)) != 0;
    if (!accepted && quest->mProgression >= row->mConditionReq) return true;
  }
  return false;
}

// ---- Purchase records

int32_t LocalPlayer::GetCurrentPeriod(PeriodicalBundleSubType type) {
  // The number that purchase records are compared with: two purchases fall in the same period when
  // these numbers are equal. Types outside the three cases share the constant period 0.
  switch (type) {
    case PeriodicalBundleSubType::Daily:
      return ServerReplication::dayOfService();
    case PeriodicalBundleSubType::Weekly:
      return ServerReplication::weekOfService();
    case PeriodicalBundleSubType::Monthly:
      return ServerReplication::monthOfService();
    default:
      return 0;
  }
}

// Returns the first record of the product, or null. The pointer aims into mRechargeRecords, so it
// must not be kept across a handler that appends to that vector.
const DataStructure::RechargeRecord* LocalPlayer::GetRechargeRecord(const std::string& productID) {
  for (const auto& record : mRechargeRecords)
    if (record.mProductID == productID) return &record;
  return nullptr;
}

bool LocalPlayer::HasRechargeRecordOfProduct(const std::string& productID) {
  // Looks at every record of the product, so a later duplicate with a positive count is enough,
  // whereas GetRechargeRecord sees only the first.
  return std::any_of(mRechargeRecords.begin(), mRechargeRecords.end(),
                     [&](const auto& r) { return r.mProductID == productID && r.mRepeat > 0; });
}

int32_t LocalPlayer::GetRemainingPurchaseTimes(const std::string& productID, int32_t limit,
                                               PeriodicalBundleSubType period) {
  // A limit below 1 leaves nothing to buy, whatever the records say.
  if (limit < 1) return 0;
  const DataStructure::RechargeRecord* record = GetRechargeRecord(productID);
  // Purchases of another period do not count: with a limit of 3 and 2 bought, 1 remains within the
  // same period, and the full 3 once the period number changes.
  if (!record || record->mPeriod != GetCurrentPeriod(period)) return limit;
  return limit - record->mRepeat;
}

int64_t LocalPlayer::SecondsToPeriodReset(PeriodicalBundleSubType type) {
  constexpr int64_t kDay = 86400;
  // The rest of the current service day is the base for every type; weekly and monthly add the
  // whole days that follow it.
  int64_t seconds = ServerReplication::dayEndTime() - ServerReplication::serverTime();
  if (type == PeriodicalBundleSubType::Weekly) {
    // Weekday 3 adds (7 - 3) % 7 = 4 days, while 0 and 7 both add none, being the week's last day.
    // The extra + 7 and second % 7 keep the result within 0 to 6 even for a weekday above 7.
    seconds += (((7 - ServerReplication::weekDay()) % 7 + 7) % 7) * kDay;
  } else if (type == PeriodicalBundleSubType::Monthly) {
    // The month length has to come from the server's calendar, so the Unix seconds become UTC
    // ticks first and are then shifted to server time; near a month's end the two can lie in
    // different months.
    const DateTime now = ServerReplication::UtcTimeToServerTime(DateTime(
        DateTime::kUnixEpochTicks + ServerReplication::serverTime() * DateTime::kTicksPerSecond, DateTimeKind::Utc));
    // On day 12 of a 30-day month this adds 18 days; on the last day it adds none.
    seconds += (DateTime::DaysInMonth(now.Year(), now.Month()) - ServerReplication::monthDay()) * kDay;
  }
  return seconds;
}

bool LocalPlayer::CanBuyOneTimeBundle(const std::string& productID) {
  const DataStructure::RechargeRecord* record = GetRechargeRecord(productID);
  // The period is not consulted, so one purchase closes the product for good.
  return !record || record->mRepeat < 1;
}

bool LocalPlayer::CanBuyAnyFreeBundle(PeriodicalBundleSubType type) {
  for (const auto& row : PeriodicalBundleTable::GetFreeBundles(type)) {
    // A row that allows no purchases can never be claimed, so it must not reach the missing-record
    // test below, which would report it as available.
    if (row->mPurchaseTimes < 1) continue;
    const DataStructure::RechargeRecord* record = GetRechargeRecord(row->mProductId);
    if (!record) return true;
    // A count from an earlier period no longer binds, so the offer is open again without the
    // record having been reset.
    if (record->mPeriod != GetCurrentPeriod(row->mType) || record->mRepeat < row->mPurchaseTimes) return true;
  }
  return false;
}

bool LocalPlayer::IsFirstChargeComplete() {
  return mFirstRechargeKindStatus[0] == 3 && mFirstRechargeKindStatus[1] == 3;
}

bool LocalPlayer::HasRechargeAnyCashPacket() {
  // The account's purchase total settles the question early; only without it are the single
  // records searched.
  if (mAccountInfo && mAccountInfo->mMoneyPurchaseTotal >= 1) return true;
  for (const auto& record : mRechargeRecords) {
    const auto entry = ShopBundlesTable::GetByProductId(record.mProductID);
    if (!entry) continue;
    // Outside the periodical bundles any recorded product counts as a cash purchase. A periodical
    // one counts only if its row is priced in cash, because free offers leave records too.
    if (entry->mShopType != ShopType::PeriodicalBundle) return true;
    const auto row = PeriodicalBundleTable::Get(entry->mKind);
    if (row && row->mMoneyType == PeriodicalBundleMoneyType::Cash) return true;
  }
  return false;
}

bool LocalPlayer::isFinishedFirstRecharge() {
  // Unlike IsFirstChargeComplete, this also needs the account record and a recharge amount of at
  // least 100, and it accepts tier states above 3.
  if (!mAccountInfo || mAccountInfo->mRechargeAmount < 100) return false;
  return mFirstRechargeKindStatus[0] >= 3 && mFirstRechargeKindStatus[1] >= 3;
}

// Finished means that no listed item is still unbought, so an empty shop list, or no shop query at
// all, also gives true.
bool LocalPlayer::isFinishedRechargeDisparityBundle() {
  if (!OfferLinks::shop.GetShopItems) return true;
  for (const DataStructure::ShopItemInfo* item : OfferLinks::shop.GetShopItems(ShopType::DisparityBundle)) {
    if (!item) continue;
    const DataStructure::RechargeRecord* record = GetRechargeRecord(item->mProductId);
    if (!record || record->mRepeat <= 0) return false;
  }
  return true;
}

// i16 count, then the records, appended: a second load leaves duplicates, and readers
// take the first of a product id.
void LocalPlayer::HandleRechargeRecordLoad(NetReader& reader) {
  // Decoded into a local first, so a failed read leaves the held records untouched.
  const auto records = WireRecord::ReadI16List<DataStructure::RechargeRecord>(reader);
  mRechargeRecords.insert(mRechargeRecords.end(), records.begin(), records.end());
}

// Every record of the product id takes the new count and period.
void LocalPlayer::HandleRechargeRecordUpdate(NetReader& reader) {
  DataStructure::RechargeRecord update;
  update.Read(reader);
  bool matched = false;
  for (auto& held : mRechargeRecords) {
    // The loop does not stop at the first match because loads can leave duplicates, and each of
    // them has to show the same count and period.
    if (held.mProductID != update.mProductID) continue;
    held.mRepeat = update.mRepeat;
    held.mPeriod = update.mPeriod;
    matched = true;
  }
  if (!matched) mRechargeRecords.push_back(update);
}

// The contents of a free periodical offer just claimed.
void LocalPlayer::HandlePurchaseBundle(NetReader& reader) {
  // The count is checked before it sizes the vector, and all items are read before the first
  // screen is told.
  std::vector<MerchInfo> items(WireRecord::CheckCount(reader, reader.ReadI32(), kMerchBytes));
  for (MerchInfo& merch : items) WireRecord::Read(reader, merch);
  OfferLinks::Tell(OfferLinks::showLoot, Localization::Get("realm_obtainable_common_title"), items);
  OfferLinks::Tell(OfferLinks::newEvents.RefreshDailyBundle);
  OfferLinks::Tell(OfferLinks::newEventsRecharge.RefreshPreferentialBundle);
}

void LocalPlayer::ReadFirstRechargeStatus(NetReader& reader) {
  // Both tiers are read into locals before the pair is assigned, so a message that ends after the
  // first value does not leave a half-updated status.
  const int32_t tier0 = reader.ReadI32();
  const int32_t tier1 = reader.ReadI32();
  mFirstRechargeKindStatus = {tier0, tier1};
}

void LocalPlayer::HandleFirstRechargeRecordLoad(NetReader& reader) { ReadFirstRechargeStatus(reader); }

void LocalPlayer::OpenFirstRechargeScreen(Object* screen, std::function<void()> refresh) {
  // There is a single slot for the hold, so an earlier one is given back before it is overwritten.
  CloseFirstRechargeScreen();
  gFirstRechargeScreen = ServerProxyManager::worldServerProxy().SubscribeOverride(
      PlayerMessage::FirstRechargeStatusLoad, screen, [refresh = std::move(refresh)](NetReader& reader) {
        // The status is stored before the redraw so that refresh sees the new tiers. The callback
        // does the storing itself, using the same reader as the default handler.
        ReadFirstRechargeStatus(reader);
        if (refresh) refresh();
      });
}

// Also runs at the start of every OpenFirstRechargeScreen, so Restore is called with an empty hold
// when no screen was open.
void LocalPlayer::CloseFirstRechargeScreen() { ServerProxyManager::worldServerProxy().Restore(gFirstRechargeScreen); }
