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

#include "tables/Table.h"
#include "tables/TableRows.h"

class TableReader;

class GuildWarTable : public Table {
 public:
  struct Data {
    int32_t mSeason = 0;
    int64_t mApplyBeginTime = 0;
    int64_t mApplyEndTime = 0;
    int64_t mMatchBeginTime = 0;
    int64_t mMatchEndTime = 0;
  };

  using Map = TableRows<int32_t, Data>;

  std::string_view assetname() const override { return "GuildWarData"; }
  void Load(std::string_view text, bool ignoreMeta) override;
  // A line with fewer than two fields does nothing; a bad line throws to the caller.
  bool takesHotfix() const override { return true; }
  void Hotfix(std::string_view line, bool ignoreMeta) override;

  static std::shared_ptr<Data> Get(int32_t season) { return mDataList.Get(season); }
  // The first season in enumeration order running at `now`: application begin <= now
  // <= match end, both ends included. Null when none runs.
  static std::shared_ptr<Data> GetActive(int64_t now);
  // The running season, else the first season whose application begins after `now`
  // (the next one); null when neither exists.
  static std::shared_ptr<Data> GetNearestActive(int64_t now);
  static const Map& GetAll() { return mDataList; }
  static void Clear() { mDataList.Clear(); }

 private:
  static std::shared_ptr<Data> Parse(TableReader& row);
  static void AddOrUpdateData(const std::shared_ptr<Data>& data);

  static inline Map mDataList;
};
