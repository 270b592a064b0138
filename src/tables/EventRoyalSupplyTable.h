#pragma once
// EventRoyalSupplyTable ("EventRoyalSupplyData"): the daily time spans of the royal
// supply event and the figures of its two packs. Hot-fix rows are dropped.
//
// The text holds span lines (begin hour, begin minute, end hour, end minute, on the
// server's clock), then a separator line whose first field is 0 (recognised only
// after at least one span, so a first line beginning with 0 is a span from hour 0),
// then one info line (summon pack size, summon pack price, money pack price, both
// prices in Money1); later lines are ignored. Only lines without any field are
// skipped. A negative hour or a minute outside 0 to 59 fails the load.
//
// Loading dates every span on the device's calendar date when it reads the first
// span, at the hour mod 24 (an end hour of 24 ends at 00:00). The first GetSpanList
// after a load converts the spans to device time and sorts them by their local begin
// hour.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"
#include "tables/KeyedTable.h"

class EventRoyalSupplyTable : public TableBase<EventRoyalSupplyTable> {
 public:
  struct Span {
    int32_t mBeginHour = 0;
    int32_t mBeginMin = 0;
    int32_t mEndHour = 0;
    int32_t mEndMin = 0;
    DateTime mBeginServerDateTime;
    DateTime mEndServerDateTime;
    DateTime mBeginLocalDateTime;
    DateTime mEndLocalDateTime;
  };

  struct Info {
    int32_t mSummonPack = 0;
    int32_t mSummonPackPrice = 0;
    int32_t mMoneyPackPrice = 0;
  };

  using Spans = std::vector<std::shared_ptr<Span>>;
  static constexpr std::string_view kAsset = "EventRoyalSupplyData";
  static constexpr size_t kMinFields = 1;
  static void ReadLine(TableReader& row);

  static const Info& GetInfo() { return *mInfo; }
  static const Spans& GetSpanList();
  // Empties the spans and the figures; the next line read is a span line.
  static void Clear();

 private:
  enum class Section { Spans, Info, Done };

  static DateTime ToLocal(const DateTime& serverTime);

  static inline Section mSection = Section::Spans;
  static inline DateTime mSpanDate;  // the device's date of this load's spans

  static inline Spans mSpanList;
  static inline const std::shared_ptr<Info> mInfo = std::make_shared<Info>();
  static inline bool mSpanLocalized = false;
};
