#pragma once
// ChapterTable ("ChapterData"): the full description of every chapter as the campaign,
// expedition and battle set-up screens read it: mode, catalog, costs, labels,
// presenter, icon, stage and the parsed chapter description.
//
// Columns: kind, max challenge level, prerequisite, category (ChapterCategory),
// catalog (i32); difficulty, stamina cost, battle ticket cost (i16); account
// experience (i32); order key, name key (text); presenter (i32), presenter animation,
// description key, icon bundle, icon asset, the five stage asset names (text); the
// asset name of the chapter description in the bundle "chapterdesc".
//
// A description that is missing stays none; one that fails to parse is logged
// ("load chapter desc error, ...") and kept as far as it was read, and the row still
// loads. A repeated kind, in the text or from a hot-fix row, replaces the earlier row
// with a warning and keeps its place; the catalog lists keep every catalog once, in
// the order first met, even when the row that brought it is replaced.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/ChapterCategory.h"
#include "tables/ChapterStageDesc.h"
#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class ChapterDesc;
class TableReader;

class ChapterTable : public KeyedTable<ChapterTable, int32_t> {
 public:
  struct Data {
    int32_t mKind = 0;
    int32_t mMaxChallengeLevel = 0;
    int32_t mPrerequisite = 0;
    ChapterCategory mCategory = ChapterCategory::Nothing;
    int32_t mCatalog = 0;
    int16_t mDifficulty = 0;
    int16_t mStaminaCost = 0;
    int16_t mBattleTicketCost = 0;
    int32_t mAccountExperience = 0;
    std::string mOrderKey;
    std::string mNameKey;
    int32_t mPresenter = 0;
    std::string mPresenterAnimation;
    std::string mDescKey;
    std::string mChapterIconBundleName;
    std::string mChapterIconAssetName;
    ChapterStageDesc mStageDesc;
    std::shared_ptr<ChapterDesc> mDesc;  // none when the bundle has no such text
  };

  using Map = TableRows<int32_t, Data>;
  using List = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "ChapterData";
  static constexpr auto kKey = &Data::mKind;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::ReplaceWithWarning;
  static constexpr bool kHotfix = true;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static const std::vector<int32_t>& GetCampaignCatalogs() { return mCampaignCatalogs; }
  static const std::vector<int32_t>& GetParalogueCatalogs() { return mParalogueCatalogs; }
  static List GetCampaignChapterOfCatalog(int32_t catalog);
  static List GetParalogueChapterOfCatalog(int32_t catalog);
  static std::shared_ptr<Data> GetFirstCampaignChapter();
  static std::shared_ptr<Data> GetFirstCampaignChapterOfDifficulty(int16_t difficulty);
  static std::shared_ptr<Data> GetFirstParalogueChapter();
  static std::shared_ptr<Data> GetFirstExpeditionChapter();
  static List GetListOfChallengeChapter();
  static List GetListOfRangingChapter();

  static void Clear();

 private:
  friend TableBase<ChapterTable>;
  static void Added(const std::shared_ptr<Data>& data);
  static void LoadDesc(Data& data, TableReader& row);

  static inline std::vector<int32_t> mCampaignCatalogs;
  static inline std::vector<int32_t> mParalogueCatalogs;
};
