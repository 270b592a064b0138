#pragma once
// GuideTable ("GuideData"): the paged help guides: section, title, dialogue portraits
// and the text and picture of every page. Columns: guide type, catalog, title key,
// picture bundle ("null": a text-only guide), left and right dialogue, left and right
// portrait, page count n, then n pairs of page text and picture ("null": none). A guide
// type given twice is an error that ends loading.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

// The one-off help guides (1001 to 1202); the tutorial names the values it opens.
enum class GuideType : int32_t {};

class GuideTable : public KeyedTable<GuideTable, GuideType> {
 public:
  enum class GuideCatalog : int32_t {
    Nothing = 0,
    Battle = 1,
    Team = 2,
    Gear = 3,
    Misc = 4,
  };

  struct Data {
    GuideType mType{};
    GuideCatalog mCatalog = GuideCatalog::Nothing;
    std::string mTitle;
    std::string mImageContentBundle;  // empty: a text-only guide
    std::string mDialogueL;
    std::string mDialogueR;
    std::string mDialoguePortraitL;
    std::string mDialoguePortraitR;
    int32_t mNumPages = 0;
    std::vector<std::string> mTextContent;
    std::vector<std::string> mImageContent;  // empty texts for pages without a picture
  };

  using Map = TableRows<GuideType, Data>;

  static constexpr std::string_view kAsset = "GuideData";
  static constexpr auto kKey = &Data::mType;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
};
