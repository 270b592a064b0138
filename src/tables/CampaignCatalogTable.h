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

#include "tables/Table.h"
#include "tables/TableRows.h"

class TableReader;

class CampaignCatalogTable : public Table {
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

  using Map = TableRows<int32_t, Data>;

  std::string_view assetname() const override { return "CampaignCatalogData"; }
  void Load(std::string_view text, bool ignoreMeta) override;
  bool takesHotfix() const override { return true; }
  void Hotfix(std::string_view line, bool ignoreMeta) override;

  static std::shared_ptr<Data> Get(int32_t catalog) { return mDataList.Get(catalog); }
  static bool IsMajorChapter(int32_t catalog, int32_t index);
  // For a Campaign chapter id of the layout table; false for any other id.
  static bool IsMajorChapter(int32_t id);
  static void Clear() { mDataList.Clear(); }

 private:
  static std::shared_ptr<Data> ParseLine(TableReader& row);
  static void AddOrUpdate(const std::shared_ptr<Data>& data);

  static inline Map mDataList;
};
