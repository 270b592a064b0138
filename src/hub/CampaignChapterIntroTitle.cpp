/*
 * When it wakes, looks up the chapter of the current battle in the layout and catalog tables and
 * writes the missing lines into the intro beside it.
 */
#include "hub/CampaignChapterIntroTitle.h"

#include "battle/BattlePersistentInfo.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "hub/UIModuleChapterIntro.h"
#include "model/BattleMode.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "tables/CampaignCatalogTable.h"
#include "tables/ChapterLayoutTable.h"

void CampaignChapterIntroTitle::Register() {
  (void)ComponentRegistry::Register<CampaignChapterIntroTitle>("CampaignChapterIntroTitle");
}

void CampaignChapterIntroTitle::Awake() {
  UIModuleChapterIntro* intro = gameObject().GetComponent<UIModuleChapterIntro>();
  if (!intro || BattlePersistentInfo::empty() || BattlePersistentInfo::mode() != BattleMode::Campaign) return;
  const int32_t chapter = BattlePersistentInfo::chapterKind();
  const int32_t catalog = ChapterLayoutTable::GetCatalog(chapter);
  // The two keys are tested apart, so a record with only one of them keeps it. Catalog 3 and index
  // 7 give "3-7".
  if (BattlePersistentInfo::orderKey().empty())
    intro->ReplaceChapterTitle(TextFormat::Format("{0}-{1}", catalog, ChapterLayoutTable::GetIndex(chapter)));
  if (BattlePersistentInfo::nameKey().empty()) {
    const auto row = CampaignCatalogTable::Get(catalog);
    // A catalog without a row still gets a localised text, through the fallback key.
    intro->ReplaceChapterName(Localization::Get(row ? row->mNameID : std::string("unknown_region_name")));
  }
}
