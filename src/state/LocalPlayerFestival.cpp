// The account cache's festival event: the season record and the bundle records, a
// change of season, and the festival and events screens' redraws and closes, each run
// kFestivalScreenDelay seconds of scaled time after its message when the screen is open
// as the message is handled (and only if it is still open then).
//
// Every handler reads its whole body before it changes anything.

#include <fmt/format.h>

#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "model/FestivalBundleInfo.h"
#include "model/FestivalEventInfo.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerRequest.h"
#include "state/LocalPlayer.h"
#include "state/OfferLinks.h"

namespace {

// Festival screen tabs.
constexpr int32_t kDailyTab = 0;
constexpr int32_t kQuestTab = 1;
constexpr int32_t kBundleTab = 3;

// Schedules the step when the screen it needs is open now; the host owns the timer.
template <class Fn>
void Later(Object* host, const Fn& screenFunction, std::function<void()> step) {
  if (!screenFunction) return;
  TimerEvents::Add(LocalPlayer::kFestivalScreenDelay, TimerEvents::Callback(host, std::move(step)), false);
}

void LaterRefreshEntry(Object* host, int32_t tab, int32_t index) {
  Later(host, OfferLinks::festival.RefreshEntry,
        [tab, index] { OfferLinks::Tell(OfferLinks::festival.RefreshEntry, tab, index); });
}

}  // namespace

DataStructure::FestivalEventInfo& LocalPlayer::FestivalEventRecord() {
  if (!mFestivalEvent) mFestivalEvent = std::make_shared<DataStructure::FestivalEventInfo>();
  return *mFestivalEvent;
}

// The season's bundle records replace those held: a new season starts from its own.
void LocalPlayer::HandleFestivalEventLoad(NetReader& reader) {
  DataStructure::FestivalEventInfo info;
  info.Read(reader);
  auto bundles = WireRecord::ReadI16List<DataStructure::FestivalBundleInfo>(reader);
  FestivalEventRecord() = info;
  mFestivalRecord = std::move(bundles);
  LaterRefreshEntry(this, kBundleTab, 0);
}

// The same season moves its window. Another season is asked for (the record stays until
// the reply); season 0 ends the season. Either way the events and festival screens
// close, to be reopened on what follows.
void LocalPlayer::HandleFestivalEventUpdate(NetReader& reader) {
  const int32_t season = reader.ReadI32();
  DataStructure::FestivalEventInfo& record = FestivalEventRecord();
  if (season == record.mSeasonID) {
    const int64_t start = reader.ReadI64();
    const int64_t end = reader.ReadI64();
    record.mSeasonID = season;
    record.mStartTimeStamp = start;
    record.mEndedTimeStamp = end;
    return;
  }
  if (season != 0) {
    ServerRequest::FestivalEventLoad(season);
  } else {
    record.mSeasonID = 0;
    record.mStartTimeStamp = 0;
    record.mEndedTimeStamp = 0;
  }
  Later(this, OfferLinks::events.Close, [] { OfferLinks::Tell(OfferLinks::events.Close); });
  Later(this, OfferLinks::festival.Close, [] { OfferLinks::Tell(OfferLinks::festival.Close); });
}

void LocalPlayer::HandleFestivalEventDailyReward(NetReader&) { FestivalEventRecord(); }

void LocalPlayer::HandleFestivalEventDailyLogin(NetReader& reader) {
  const int32_t count = reader.ReadI32();
  const int32_t day = reader.ReadI32();
  DataStructure::FestivalEventInfo& record = FestivalEventRecord();
  record.mLastCliamCount = count;
  record.mLastCliamDay = day;
  LaterRefreshEntry(this, kDailyTab, 0);
}

void LocalPlayer::HandleFestivalEventQuestReward(NetReader& reader) {
  const int32_t eventIndex = reader.ReadI32();
  FestivalEventRecord();
  LaterRefreshEntry(this, kQuestTab, eventIndex);
}

void LocalPlayer::HandleFestivalEventPointUpdate(NetReader& reader) {
  const int32_t current = reader.ReadI32();
  const int32_t total = reader.ReadI32();
  FestivalEventRecord().mPoint = {current, total};
  Later(this, OfferLinks::festival.RefreshPoint, [] { OfferLinks::Tell(OfferLinks::festival.RefreshPoint); });
}

void LocalPlayer::HandleFestivalEventBundleUpdate(NetReader& reader) {
  DataStructure::FestivalBundleInfo update;
  update.Read(reader);
  FestivalEventRecord();
  bool found = false;
  for (auto& held : mFestivalRecord) {
    if (held.mBundle != update.mBundle) continue;
    held.mCount = update.mCount;
    held.mState = update.mState;
    found = true;
    break;
  }
  if (!found) mFestivalRecord.push_back(update);
  LaterRefreshEntry(this, kBundleTab, 0);
}

// A refused bundle claim: 1 no purchase record, 2 over the bundle's purchase count.
void LocalPlayer::HandleFestivalEventBundleReward(NetReader& reader) {
  const int16_t result = reader.ReadI16();
  FestivalEventRecord();
  if (result == 0) return;
  OfferLinks::Tell(OfferLinks::showMessage, Localization::Get(fmt::format("festivalevent_msg_{0}", result)));
}
