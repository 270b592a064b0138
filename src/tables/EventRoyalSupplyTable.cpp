/*
 * Reads the event's spans and then its pack figures, moving a section state forward from line to
 * line. Spans are stored in server time; their local times stay unset until GetSpanList first
 * converts and sorts them, so readers should get spans through it.
 */
#include "tables/EventRoyalSupplyTable.h"

#include <algorithm>

#include <fmt/format.h>

#include "net/ServerReplication.h"
#include "platform/Clock.h"
#include "tables/TableError.h"
#include "tables/TableReader.h"

namespace {

int32_t ReadHour(TableReader& row) {
  const size_t column = row.position();
  const int32_t hour = row.ReadInt32();
  if (hour < 0) throw TableError(fmt::format("line {0}, column {1}: hour {2} is negative", row.line(), column, hour));
  return hour;
}

int32_t ReadMinute(TableReader& row) {
  const size_t column = row.position();
  const int32_t minute = row.ReadInt32();
  row.CheckRange(column, "minute", minute, 0, 59);
  return minute;
}

}  // namespace

void EventRoyalSupplyTable::ReadLine(TableReader& row) {
  if (mSection == Section::Done) return;
  if (mSection == Section::Info) {
    Info info;
    info.mSummonPack = row.ReadInt32();
    info.mSummonPackPrice = row.ReadInt32();
    info.mMoneyPackPrice = row.ReadInt32();
    *mInfo = info;
    mSection = Section::Done;
    return;
  }
  // The field is read through a copy, because a span line still needs it as its begin hour.
  if (TableReader(row).ReadInt32() == 0 && !mSpanList.empty()) {
    mSection = Section::Info;
    return;
  }
  // Every span of one load stands on one date.
  if (mSpanList.empty()) mSpanDate = Clock::LocalNow();
  const DateTime& day = mSpanDate;
  auto span = std::make_shared<Span>();
  span->mBeginHour = ReadHour(row);
  span->mBeginMin = ReadMinute(row);
  span->mEndHour = ReadHour(row);
  span->mEndMin = ReadMinute(row);
  // Hour 24 becomes 0 and 25 becomes 1, on the same date, so a span from 20:00 to 24:00 has an end
  // DateTime earlier than its begin. The hour fields keep the figures as written.
  span->mBeginServerDateTime = DateTime::FromDate(day.Year(), day.Month(), day.Day(), span->mBeginHour % 24,
                                                  span->mBeginMin, 0, 0, DateTimeKind::Local);
  span->mEndServerDateTime = DateTime::FromDate(day.Year(), day.Month(), day.Day(), span->mEndHour % 24, span->mEndMin,
                                                0, 0, DateTimeKind::Local);
  mSpanList.push_back(span);
}

void EventRoyalSupplyTable::Clear() {
  mSection = Section::Spans;
  mSpanList.clear();
  *mInfo = Info{};
  // Without this reset the spans of the next load would never get local times or be sorted.
  mSpanLocalized = false;
}

DateTime EventRoyalSupplyTable::ToLocal(const DateTime& serverTime) {
  return ServerReplication::ServerTimeToLocalTime(serverTime);
}

const EventRoyalSupplyTable::Spans& EventRoyalSupplyTable::GetSpanList() {
  // Conversion happens once per load; later calls return the same list.
  if (!mSpanLocalized) {
    mSpanLocalized = true;
    for (const auto& span : mSpanList) {
      span->mBeginLocalDateTime = ToLocal(span->mBeginServerDateTime);
      span->mEndLocalDateTime = ToLocal(span->mEndServerDateTime);
    }
    // Only the local hour is compared, so spans beginning at 9:30 and 9:00 keep their text order.
    std::stable_sort(mSpanList.begin(), mSpanList.end(), [](const auto& a, const auto& b) {
      return a->mBeginLocalDateTime.Hour() < b->mBeginLocalDateTime.Hour();
    });
  }
  return mSpanList;
}
