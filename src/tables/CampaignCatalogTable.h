#pragma once
// CampaignCatalogTable ("CampaignCatalogData"): one campaign catalog (a page of the
// campaign map): the stage shown for it in the castle hub, its region name, its light
// effect and the indexes of its major chapters.
//
// Columns: catalog, display stage (i32), name key (text), light effect (LightEffect,
// i32), then any number of major chapter indexes. A repeated catalog, in the text or
// from a hot-fix row, replaces the earlier row with a warning.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class TableReader;

class CampaignCatalogTable : public KeyedTable<CampaignCatalogTable, int32_t> {
 public:
  enum class LightEffect : int32_t {
    None = 0,
    Sun = 1,
    Moon = 2,
  };

  struct Data {
    int32_t mCatalog = 0;
    int32_t mDisplayStageID = 0;
    std::string mNameID;
    LightEffect mLightEffect = LightEffect::None;
    std::vector<int32_t> mMajorChapters;  // indexes within the catalog
  };

  static constexpr std::string_view kAsset = "CampaignCatalogData";
  static constexpr auto kKey = &Data::mCatalog;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  static constexpr bool kHotfix = true;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static bool IsMajorChapter(int32_t catalog, int32_t index);
  // For a Campaign chapter id of the layout table; false for any other id.
  static bool IsMajorChapter(int32_t id);

 private:
  friend TableBase<CampaignCatalogTable>;
  static void Replacing(const Data& data);
};
