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

// The one-off help guides (1001 to 1202), also the keys of the guide table. The numbering
// has gaps; the type stays open, so a table row may name a value not listed here.
enum class GuideType : int32_t {
  BattleBasics = 1001,
  PostFirstBattle = 1002,
  Deployment = 1003,
  Strategy = 1004,
  Skills = 1005,
  Summon = 1006,
  Expedition = 1007,
  Gem = 1008,
  GearRefine = 1009,
  Arena = 1010,
  Ranging = 1011,
  ExpeditionMenu = 1012,
  CampaignMenu = 1013,
  ArenaMenu = 1014,
  GearMenu = 1015,
  SkillMenu = 1016,
  GemMenu = 1017,
  ChangeGearMenu = 1018,
  GearUpgradeMenu = 1019,
  GearRefineMenu = 1020,
  ChangeSkillMenu = 1021,
  GemUpgradeMenu = 1022,
  PawnUpgradeMenu = 1023,
  PawnMergeMenu = 1024,
  RangingMenu = 1025,
  FirstTimeCampaign = 1026,
  AfterFirstExpedition = 1027,
  FirstTimeSkillTab = 1028,
  FirstTimeGemTab = 1029,
  ModeSelectionEnter = 1030,
  GearReinforceEnter = 1031,
  GearReinforceMenu = 1032,
  MilestoneEnter = 1033,
  MilestoneMenu = 1034,
  LimitBreakEnter = 1035,
  LimitBreakMenu = 1036,
  FirstTimeXeno = 1037,
  AfterFirstSummon = 1038,
  TraitBasics = 1039,
  GuildChapterSelector = 1053,
  GuildChapterChallenge = 1054,
  PawnSkin = 1055,
  GuildWarEntrance = 1056,
  GuildWarBattle = 1057,
  EarlyStageQuest = 1058,
  Leaderboard = 1059,
  Faction = 1061,
  Vip = 1062,
  FestivalEvent = 1063,
  PawnFetter = 1064,
  PawnMerge = 1066,
  BountyTask = 1067,
  ResonatingCrystal = 1068,
  TalentTree = 1069,
  FriendList = 1070,
  RangingNew = 1071,
  Realm = 1101,
  RealmControl = 1102,
  RealmEnergy = 1103,
  RealmZoneBoss = 1104,
  RealmZoneClear = 1105,
  RealmPortal = 1106,
  LegionEntrance = 1201,
  LegionMain = 1202,
};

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
