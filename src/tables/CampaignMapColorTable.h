#pragma once
// CampaignMapColorTable ("CampaignMapColorData"): per campaign catalog, the chapter
// from which each of the three colour steps of the map applies (-1: step unused).
// Rows are looked up by position: catalog c is row c - 1, so the text lists catalogs
// 1, 2, 3, ... in order. Columns: catalog, three start chapters.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class CampaignMapColorTable : public ListTable<CampaignMapColorTable> {
 public:
  static constexpr size_t kSteps = 3;

  struct Data {
    int32_t mCatalog = 0;
    std::array<int32_t, kSteps> mStartChapter{};
  };

  using Rows = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "CampaignMapColorData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The colour step (2, 1 or 0) of a Campaign chapter, the highest whose start it
  // has reached; -1 for other ids, unused steps, or a catalog the list does not reach.
  static int32_t GetUseColorType(int32_t id);
};
