/*
 * Keeps the purchase counts in step with the server and passes changes on to whichever screens are
 * open. A load replaces the records and the refresh time; a purchase updates or adds a single
 * record. Redraws go through TimerEvents and look at the listener twice, when the message arrives
 * and when the delay ends, while result texts go to messagePresenter at once.
 */
#include "state/LocalMarketshop.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "state/FirstRecord.h"
#include "tables/MarketshopTable.h"

using DataStructure::MarketshopInstance;

// Points into mRecord, so the next load, a purchase that adds a record, or Clear can invalidate
// it.
const MarketshopInstance* LocalMarketshop::GetRecord(int32_t itemKind) {
  return FirstRecord(mRecord, &MarketshopInstance::mItemKind, itemKind);
}

int64_t LocalMarketshop::GetCount(int32_t itemKind) {
  const MarketshopInstance* record = GetRecord(itemKind);
  return record ? record->mBuyCount : 0;
}

void LocalMarketshop::Clear() {
  mRecord.clear();
  mNextUpdateTime = 0;
  mLoading = false;
}

// i64 refresh time, i16 count, then the records, read whole before anything changes.
void LocalMarketshop::HandleMarketshopLoad(NetReader& reader) {
  const int64_t refreshTime = reader.ReadI64();
  auto records = WireRecord::ReadI16List<MarketshopInstance>(reader);
  // Replaces the whole list: a good missing from the message loses its record, and GetCount gives
  // 0 for it.
  mRecord = std::move(records);
  // A refresh time of 1000 is stored as 1060, so the screen asks a minute after the server's own
  // refresh.
  mNextUpdateTime = refreshTime + kRefreshMargin;
  if (screenListener) RedrawLater(MarketshopNotice::GoodsLoaded, 0);
  mLoading = false;
}

// i16 result; for 0 the good's kind, then its record when the good has a limit. A
// failure only shows its text; a kind without a row changes and shows nothing.
void LocalMarketshop::HandleMarketshopBuy(NetReader& reader) {
  const int16_t result = reader.ReadI16();
  if (result != 0) {
    // Result 3, for example, looks up marketshop_msg_3; success uses marketshop_msg_0 below.
    Present(TextFormat::Format("marketshop_msg_{0}", result));
    return;
  }
  const int32_t kind = reader.ReadI32();
  const auto row = MarketshopTable::Get(kind);
  if (!row) return;
  // An unlimited good has no record in the body, so nothing more may be read for it.
  if (!row->unlimited()) {
    MarketshopInstance record;
    record.Read(reader);
    if (MarketshopInstance* held = FirstRecord(mRecord, &MarketshopInstance::mItemKind, kind)) {
      // Only the count is taken over; the other fields of the held record stay.
      held->mBuyCount = record.mBuyCount;
    } else {
      if (screenListener) screenListener(MarketshopNotice::RecordAdded, kind);
      mRecord.push_back(record);
    }
  }
  if (screenListener) RedrawLater(MarketshopNotice::GoodsChanged, kind);
  if (festivalShopListener)
    TimerEvents::Add(kRedrawDelay,
                     TimerEvents::Callback(this,
                                           [kind] {
                                             // Checked again because the festival screen may have
                                             // closed during the delay, and calling an empty
                                             // std::function throws.
                                             if (festivalShopListener) festivalShopListener(kind);
                                           }),
                     false);
  Present("marketshop_msg_0");
}

void LocalMarketshop::Present(const std::string& key) {
  if (messagePresenter) messagePresenter(Localization::Get(key));
}

// A screen closed before the delay has passed is not told.
void LocalMarketshop::RedrawLater(MarketshopNotice notice, int32_t kind) {
  TimerEvents::Add(kRedrawDelay,
                   TimerEvents::Callback(this,
                                         [notice, kind] {
                                           if (screenListener) screenListener(notice, kind);
                                         }),
                   false);
}

void LocalMarketshop::OnLogout() { Clear(); }

void LocalMarketshop::Awake() {
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::MarketshopLoad, this, &LocalMarketshop::HandleMarketshopLoad);
  world.Subscribe(PlayerMessage::MarketshopBuy, this, &LocalMarketshop::HandleMarketshopBuy);
  Events::Subscribe(EventEnum::Logout, this, &LocalMarketshop::OnLogout);
}

void LocalMarketshop::Register() { ComponentRegistry::Register<LocalMarketshop>("LocalMarketshop"); }
