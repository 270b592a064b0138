#pragma once
// MazeGroupTable ("MazeGroupData"): the event groups of the Maze zones, each offering
// up to three choices. A list in text order; a repeated key stays in the list and
// lookups find the first row.
//
// Columns (i32): group id, zone index (a MazeChapterTable key), boss flag (kept, read
// by nothing), then three choices of MazeSelectionType and datum. A Null choice stays
// in its place and is shown as no choice.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MazeSelectionType.h"

class MazeGroupTable : public ListTable<MazeGroupTable> {
 public:
  static constexpr size_t kSelections = 3;

  struct Selection {
    MazeSelectionType mType = MazeSelectionType::Null;
    int32_t mData = 0;
  };

  struct Data {
    int32_t mKeyId = 0;
    int32_t mZoneIndex = 0;
    int32_t mIsBoss = 0;
    std::array<Selection, kSelections> mSelections{};
  };

  using Rows = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "MazeGroupData";
  static constexpr auto kLookupKey = &Data::mKeyId;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // A new list of every group of the zone that group eventId belongs to, in text
  // order; empty when eventId is not a key.
  static Rows GetGroupList(int32_t eventId);
};
