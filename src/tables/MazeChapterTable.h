#pragma once
// MazeChapterTable ("MazeChapterData"): the zones of every Maze chapter in the order
// the portals lead through them. A list in text order; a repeated key stays in the
// list and lookups find the first row.
//
// Columns (i32): zone index (unique over all chapters; the key), chapter, zone id
// within the mode's zone data, level, reward id (kept, read by nothing), lowest hero
// rarity allowed in the zone.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class MazeChapterTable : public ListTable<MazeChapterTable> {
 public:
  struct Data {
    int32_t mKeyId = 0;
    int32_t mChapterId = 0;
    int32_t mZoneId = 0;
    int32_t mLevel = 0;
    int32_t mRewardId = 0;
    int32_t mStarLevel = 0;
  };

  using Rows = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "MazeChapterData";
  static constexpr auto kLookupKey = &Data::mKeyId;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The zone index of the first row with this chapter and zone id; zoneId itself when
  // no row matches.
  static int32_t GetZoneIndex(int32_t chapterId, int32_t zoneId);
  // A new list of every zone of the chapter that holds zoneIndex, in text order;
  // empty when zoneIndex is not a key.
  static Rows GetChapterZones(int32_t zoneIndex);
  // The zone a portal of zoneIndex leads to: the first row of the same chapter, in
  // text order, whose index is greater; 0 when there is none or zoneIndex is not a key.
  static int32_t GetNextIndex(int32_t zoneIndex);
};
