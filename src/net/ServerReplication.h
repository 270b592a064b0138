#pragma once
// ServerReplication: the server's clock and its calendar of service.
//
// The clock is the server time recorded at the end of each login, advanced by the time
// that has passed since on the device's monotonic clock, so changing the device's
// clock or its daylight saving never moves it. The calendar (the numbers of the
// current service day, week and month, the moment the service day ends, the day of the
// week and of the month) arrives with message ServiceEssentialReplicate; the service
// numbers are opaque counters that consumers compare with the one they stored.
//
// The server's zone is UTC+8. State is process-wide; the component that comes with the
// scenes resets the day and subscribes the calendar's handler when it wakes.

#include <cstdint>

#include "platform/Component.h"
#include "platform/DateTime.h"

class NetReader;
class Routine;

class ServerReplication : public Component {
 public:
  // Minutes to add to the server's local time to get UTC.
  static constexpr int32_t serverTimezoneBias = -480;

  // Stores the server time (seconds since 1970 UTC) that the end of login carries.
  static void RecordServerTime(int64_t serverTime);
  // The current server time in whole seconds: the last recorded time plus the seconds
  // passed since, truncated; before any login, the seconds since start-up.
  static int64_t serverTime();

  static int64_t dayEndTime() { return sDayEndTime; }
  static int32_t dayOfService() { return sDayOfService; }
  static int32_t weekOfService() { return sWeekOfService; }
  static int32_t monthOfService() { return sMonthOfService; }
  static int16_t weekDay() { return sWeekDay; }    // 0..6; 0 is the last day of the week
  static int16_t monthDay() { return sMonthDay; }  // from 1
  static bool syncInProgress() { return sSyncInProgress; }

  // A date-time of the server's zone shown in the device's local time.
  static DateTime ServerTimeToLocalTime(const DateTime& serverTime);
  static DateTime UtcTimeToServerTime(const DateTime& utcTime);

  // For the caller to step once per frame: ends at the first step at which no
  // calendar request is unanswered.
  static Routine EnsureDayOfServiceInSync();

  void HandleServiceEssentialReplicate(NetReader& reader);

  // Back to the state at start-up (tests).
  static void Reset();
  static void Register();

 protected:
  void Awake() override;

 private:
  static inline int64_t sServerTimestamp = 0;
  static inline double sTimestampedMonotonic = -1.0;  // below 0 until first read
  static inline int32_t sDayOfService = 0;
  static inline int64_t sDayEndTime = 0;
  static inline int32_t sWeekOfService = 0;
  static inline int32_t sMonthOfService = 0;
  static inline int16_t sWeekDay = 0;
  static inline int16_t sMonthDay = 0;
  static inline bool sSyncInProgress = false;
};
