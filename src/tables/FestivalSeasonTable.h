#pragma once
// FestivalSeasonTable ("FestivalSeasonData"): the festival seasons and the pictures
// that dress them, a list in text order (duplicates kept; Get finds the first). The
// live season times come from the server.
//
// Columns: season id, title (i32); start and end time (i64); picture bundle path,
// banner picture name (texts).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class FestivalSeasonTable : public ListTable<FestivalSeasonTable> {
 public:
  struct Data {
    int32_t mSeasonID = 0;
    int32_t mTitleName = 0;
    int64_t mStartTimeStamp = 0;
    int64_t mEndedTimeStamp = 0;
    std::string mBackPathName;
    std::string mBackImgName;  // the festival screen appends the language code
  };

  using Rows = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "FestivalSeasonData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The first row of the season; null when none has it.
  static std::shared_ptr<Data> Get(int32_t seasonId);
  static const Rows& GetFestivalEventList() { return storage(); }
};
