#include "platform/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace {

// The real clocks. The zone comes from the C library's tz database because g++ 12's
// <chrono> has calendars but no time zones.
class SystemClockSource final : public ClockSource {
 public:
  SystemClockSource() { tzset(); }

  int64_t UtcNowTicks() override {
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime::kUnixEpochTicks + ns.count() / 100;
  }

  double MonotonicSeconds() override {
    // Counted from the first reading in the process, so the value stays small enough
    // to read as float, and reinstalling the system source never moves it back.
    static const auto origin = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
  }

  int ZoneOffsetMinutesAt(int64_t utcTicks) override {
    // Whole seconds since 1970, rounded down so that an instant just before a zone
    // change still reads the old offset.
    const int64_t sinceEpoch = utcTicks - DateTime::kUnixEpochTicks;
    int64_t seconds = sinceEpoch / DateTime::kTicksPerSecond;
    if (sinceEpoch % DateTime::kTicksPerSecond < 0) --seconds;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return 0;  // outside what the C library handles
    return static_cast<int>(local.tm_gmtoff / 60);
  }
};

struct ClockState {
  std::mutex mutex;
  std::shared_ptr<ClockSource> source = std::make_shared<SystemClockSource>();
};

ClockState& ClockData() {
  static ClockState* state = new ClockState();  // never destroyed: the clock works during exit
  return *state;
}

std::shared_ptr<ClockSource> Source() {
  ClockState& s = ClockData();
  std::lock_guard lock(s.mutex);
  return s.source;
}

// The offset in force at a local wall-clock time. The candidates are the offsets a
// day before and a day after (no zone changes twice within two days); a candidate
// is right when converting back with it lands on that same offset. Exactly one
// right candidate is the answer; none (a skipped hour) or two (a repeated hour)
// take the smaller one, which is the standard time on either side of the change.
int OffsetAtLocal(ClockSource& source, int64_t localTicks) {
  const int before = source.ZoneOffsetMinutesAt(localTicks - DateTime::kTicksPerDay);
  const int after = source.ZoneOffsetMinutesAt(localTicks + DateTime::kTicksPerDay);
  const auto fits = [&](int offset) {
    return source.ZoneOffsetMinutesAt(localTicks - offset * DateTime::kTicksPerMinute) == offset;
  };
  if (before == after) return before;
  const bool beforeFits = fits(before);
  const bool afterFits = fits(after);
  if (beforeFits != afterFits) return beforeFits ? before : after;
  return before < after ? before : after;
}

}  // namespace

int64_t Clock::UtcNowTicks() { return Source()->UtcNowTicks(); }

DateTime Clock::UtcNow() { return DateTime(UtcNowTicks(), DateTimeKind::Utc); }

DateTime Clock::LocalNow() {
  const auto source = Source();
  const int64_t utc = source->UtcNowTicks();
  return DateTime(utc + source->ZoneOffsetMinutesAt(utc) * DateTime::kTicksPerMinute, DateTimeKind::Local);
}

double Clock::MonotonicSeconds() { return Source()->MonotonicSeconds(); }

int Clock::ZoneOffsetMinutes(const DateTime& utcOrLocal) {
  const auto source = Source();
  if (utcOrLocal.Kind() == DateTimeKind::Utc) return source->ZoneOffsetMinutesAt(utcOrLocal.Ticks());
  return OffsetAtLocal(*source, utcOrLocal.Ticks());
}

int Clock::ZoneOffsetMinutesNow() {
  const auto source = Source();
  return source->ZoneOffsetMinutesAt(source->UtcNowTicks());
}

void Clock::Install(std::shared_ptr<ClockSource> source) {
  if (!source) source = std::make_shared<SystemClockSource>();
  ClockState& s = ClockData();
  std::lock_guard lock(s.mutex);
  s.source = std::move(source);
}

void Clock::InstallSystem() { Install(nullptr); }
