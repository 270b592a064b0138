/*
 * Keeps the server clock, the service calendar and the live configuration in static state that
 * outlasts the component instances. Awake zeroes the day's end, so Update requests a calendar as
 * soon as the account has loaded; the reply's handler stores it and clears the flag that holds
 * back further requests and keeps EnsureDayOfServiceInSync waiting. Configuration messages arrive
 * separately and do not touch that flag.
 */
#include "net/ServerReplication.h"

#include <cmath>
#include <exception>
#include <utility>

#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "platform/Clock.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Routine.h"

// Stamped during static initialisation, so a read before any login counts from start-up.
double ServerReplication::mTimestampedMonotonic = Clock::MonotonicSeconds();

void ServerReplication::RecordServerTime(int64_t serverTime) {
  mServerTimestamp = serverTime;
  mTimestampedMonotonic = Clock::MonotonicSeconds();
}

// Elapsed time is cut to whole seconds: 1000 recorded at monotonic 50.0 and read at 52.9 gives
// 1002.
int64_t ServerReplication::serverTime() {
  const double elapsed = Clock::MonotonicSeconds() - mTimestampedMonotonic;
  return mServerTimestamp + static_cast<int64_t>(std::trunc(elapsed));
}

DateTime ServerReplication::ServerTimeToLocalTime(const DateTime& serverTime) {
  // The offset is looked up for the date being shown, not for today, so daylight saving follows
  // that date. On a device at UTC+2, 12:00 server time moves by 120 - 480 = -360 minutes to 06:00.
  const int offset = Clock::ZoneOffsetMinutes(DateTime(serverTime.Ticks(), DateTimeKind::Local));
  return DateTime(serverTime.AddMinutes(offset + serverTimezoneBias).Ticks(), DateTimeKind::Local);
}

DateTime ServerReplication::UtcTimeToServerTime(const DateTime& utcTime) {
  return utcTime.AddMinutes(-serverTimezoneBias);
}

// Sends no request itself: with none pending it ends at its first step.
Routine ServerReplication::EnsureDayOfServiceInSync() {
  while (mSyncInProgress) co_await NextFrame();
}

void ServerReplication::HandleServiceEssentialReplicate(NetReader& reader) {
  // Read whole before storing: a short message leaves the previous calendar in force.
  const int32_t dayOfService = reader.ReadI32();
  const int64_t dayEndTime = reader.ReadI64();
  const int32_t weekOfService = reader.ReadI32();
  const int32_t monthOfService = reader.ReadI32();
  const int16_t weekDay = reader.ReadI16();
  const int16_t monthDay = reader.ReadI16();
  mDayOfService = dayOfService;
  mDayEndTime = dayEndTime;
  mWeekOfService = weekOfService;
  mMonthOfService = monthOfService;
  mWeekDay = weekDay;
  mMonthDay = monthDay;
  mSyncInProgress = false;
}

void ServerReplication::HandleServerConfigurationLoad(NetReader& reader) {
  ServerConfiguration next;
  try {
    next.Read(reader);
  } catch (const std::exception& e) {
    Log::Error("ServerConfigurationLoad not applied, the previous configuration stays: {0}", e.what());
    return;
  }
  // References to the modules survive this assignment, but pointers or iterators into their
  // vectors do not.
  mConfiguration = std::move(next);
}

// A configuration message decoded later overwrites both modules.
void ServerReplication::SetOfflineModules(const PawnModule& pawn, const CombatModule& combat) {
  mConfiguration.mPawnModule = pawn;
  mConfiguration.mCombatModule = combat;
}

void ServerReplication::Awake() {
  mDayOfService = 0;
  mDayEndTime = 0;
  mWeekDay = 0;
  mSyncInProgress = false;
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::ServiceEssentialReplicate, this,
                                                   &ServerReplication::HandleServiceEssentialReplicate);
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::ServerConfigurationLoad, this,
                                                   &ServerReplication::HandleServerConfigurationLoad);
}

void ServerReplication::Update() {
  if (!mAccountLoaded || !mAccountLoaded()) return;
  // The end moment itself already counts as the next day. Without the flag, a request would go out
  // every frame until the reply.
  if (serverTime() < mDayEndTime || mSyncInProgress) return;
  ServerRequest::ServiceEssentialReplicate();
  mSyncInProgress = true;
}

void ServerReplication::Reset() {
  // Update stays idle after this until SetAccountLoadedQuery installs a query again.
  mAccountLoaded = nullptr;
  mServerTimestamp = 0;
  mTimestampedMonotonic = Clock::MonotonicSeconds();
  mDayOfService = 0;
  mDayEndTime = 0;
  mWeekOfService = 0;
  mMonthOfService = 0;
  mWeekDay = 0;
  mMonthDay = 0;
  mSyncInProgress = false;
  mConfiguration = ServerConfiguration();
}

void ServerReplication::Register() { ComponentRegistry::Register<ServerReplication>("ServerReplication"); }
