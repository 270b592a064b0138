#pragma once
// GuildWarTable ("GuildWarData"): the guild war calendar, one season per row with an
// application window and a match window, in seconds of the server clock. Seasons are
// expected in ascending time order. A season given twice, in the text or by a hot-fix
// row, replaces the earlier row with a warning and keeps its place; a hot-fix row for
// a new season is enumerated after the seasons of the text.
//
// Columns: season (i32); application begin, application end, match begin, match end
// (i64 each; the match end closes the season).

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class TableReader;

class GuildWarTable : public KeyedTable<GuildWarTable, int32_t> {
 public:
  struct Data {
    int32_t mSeason = 0;
    int64_t mApplyBeginTime = 0;
    int64_t mApplyEndTime = 0;
    int64_t mMatchBeginTime = 0;
    int64_t mMatchEndTime = 0;
  };

  static constexpr std::string_view kAsset = "GuildWarData";
  static constexpr auto kKey = &Data::mSeason;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::ReplaceWithWarning;
  // Hot-fix rows: a line with fewer than two fields does nothing; a bad line throws.
  static constexpr bool kHotfix = true;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The first season in enumeration order running at `now`: application begin <= now
  // <= match end, both ends included. Null when none runs.
  static std::shared_ptr<Data> GetActive(int64_t now);
  // The running season, else the first season whose application begins after `now`
  // (the next one); null when neither exists.
  static std::shared_ptr<Data> GetNearestActive(int64_t now);

 private:
};
