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
  if (minute < 0 || minute > 59) {
    throw TableError(fmt::format("line {0}, column {1}: minute {2} is outside 0 to 59", row.line(), column, minute));
  }
  return minute;
}

}  // namespace

void EventRoyalSupplyTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  // Every span of this load stands on the device's date of this moment.
  const DateTime today = Clock::LocalNow();
  enum class Section { Spans, Info, Done };
  Section section = Section::Spans;
  TableReader::ForEachRow(
      text, ignoreMeta,
      [&](TableReader& row) {
        if (section == Section::Done) return;
        if (section == Section::Info) {
          Info info;
          info.mSummonPack = row.ReadInt32();
          info.mSummonPackPrice = row.ReadInt32();
          info.mMoneyPackPrice = row.ReadInt32();
          *mInfo = info;
          section = Section::Done;
          return;
        }
        if (TableReader(row).ReadInt32() == 0 && !mSpanList.empty()) {
          section = Section::Info;
          return;
        }
        auto span = std::make_shared<Span>();
        span->mBeginHour = ReadHour(row);
        span->mBeginMin = ReadMinute(row);
        span->mEndHour = ReadHour(row);
        span->mEndMin = ReadMinute(row);
        span->mBeginServerDateTime = DateTime::FromDate(today.Year(), today.Month(), today.Day(), span->mBeginHour % 24,
                                                        span->mBeginMin, 0, 0, DateTimeKind::Local);
        span->mEndServerDateTime = DateTime::FromDate(today.Year(), today.Month(), today.Day(), span->mEndHour % 24,
                                                      span->mEndMin, 0, 0, DateTimeKind::Local);
        mSpanList.push_back(span);
      },
      1);
}

void EventRoyalSupplyTable::Clear() {
  mSpanList.clear();
  *mInfo = Info{};
  mSpanLocalized = false;
}

DateTime EventRoyalSupplyTable::ToLocal(const DateTime& serverTime) {
  return ServerReplication::ServerTimeToLocalTime(serverTime);
}

const EventRoyalSupplyTable::Spans& EventRoyalSupplyTable::GetSpanList() {
  if (!mSpanLocalized) {
    mSpanLocalized = true;
    for (const auto& span : mSpanList) {
      span->mBeginLocalDateTime = ToLocal(span->mBeginServerDateTime);
      span->mEndLocalDateTime = ToLocal(span->mEndServerDateTime);
    }
    std::stable_sort(mSpanList.begin(), mSpanList.end(), [](const auto& a, const auto& b) {
      return a->mBeginLocalDateTime.Hour() < b->mBeginLocalDateTime.Hour();
    });
  }
  return mSpanList;
}
