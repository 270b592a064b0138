// The localisation keys and table texts that the code itself names, read from the
// sources of src/ and app/ at test time (tests/tables/CodeKeyScan.h), against the
// sample game: every key has a text in each language the sample ships, and every table
// text the code reads is in the bundle "tables" with rows. The keys the tables' rows
// name are held to the same by SampleBundleTextTests.cpp.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CodeKeyScan.h"
#include "core/ABM.h"
#include "core/Defines.h"
#include "core/Localization.h"
#include "platform/Asset.h"
#include "support/PackedSampleBundle.h"
#include "support/TempFolder.h"
#include "tables/AccountLevelTable.h"
#include "tables/CampaignCatalogTable.h"
#include "tables/ClassTable.h"
#include "tables/GearVariantTable.h"
#include "tables/PawnMergeTable.h"
#include "tables/PawnTable.h"
#include "tables/Table.h"
#include "tables/TableRegistry.h"
#include "tables/UnlockableFeature.h"
#include "tables/UnlockableFeatureTable.h"
#include "tables/UnlockablePawnVoiceTable.h"

namespace {

namespace fs = std::filesystem;
using L = SystemLanguage;
using Key = CodeKeyScan::Key;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const CodeKeyScan& Scan() {
  static const CodeKeyScan scan(GAME_SOURCE_DIR, {"src", "app"});
  return scan;
}

// ---- What the scan cannot read from the code ---------------------------------------

// Keys the code names that the sample leaves out on purpose.
const std::set<std::string> kAbsentKeys = {};

// Functions that hand out keys nothing in the tree looks up yet (the screens that show
// them are still to come); their returns are keys all the same.
const std::vector<std::string> kKeyProducers = {
    "LocalChatRoom::GetChannelName",
    "XenoTable::GetXenoMoneyNameKey",
    "XenoTable::GetXenoMoneyDescKey",
};

// The values of a key property of a component in the sample scenes ("textKey" of the
// PopupBoxButton components, "key" of the EntranceLabel ones): those keys come from
// the scene, not from code.
std::function<std::vector<Key>()> SceneKeysOf(const std::string& component, const std::string& name) {
  return [component, name] {
    std::vector<Key> keys;
    const std::regex property("\"type\"\\s*:\\s*\"" + component + "\"\\s*,\\s*\"properties\"\\s*:\\s*\\{[^}]*\"" +
                              name + "\"\\s*:\\s*\"([^\"]*)\"");
    for (const auto& entry : fs::directory_iterator(fs::path(GAME_SOURCE_DIR) / "data" / "Scenes")) {
      const std::string text = ReadFile(entry.path());
      for (auto it = std::sregex_iterator(text.begin(), text.end(), property); it != std::sregex_iterator(); ++it)
        if (!(*it)[1].str().empty())
          keys.push_back({(*it)[1].str(), false, "data/Scenes/" + entry.path().filename().string()});
    }
    return keys;
  };
}

// The keys of a table of labels in a source file: the second text of each {"path", "key"}
// pair of the array named, or every text of an array of keys.
std::function<std::vector<Key>()> KeysOfArray(const std::string& file, const std::string& array) {
  return [file, array] {
    std::vector<Key> keys;
    const std::string text = ReadFile(fs::path(GAME_SOURCE_DIR) / file);
    size_t name = text.find(" " + array + "[]");
    if (name == std::string::npos) name = text.find(" " + array + "{");  // a std::array
    const size_t begin = name == std::string::npos ? name : text.find('{', name);
    const size_t end = begin == std::string::npos ? begin : text.find("};", begin);
    if (end == std::string::npos) return keys;
    const std::string body = text.substr(begin + 1, end - begin - 1);
    const std::regex pair("\\{\\s*\"[^\"]*\"\\s*,\\s*\"([^\"]*)\"\\s*\\}");
    const std::regex single("\"([^\"]*)\"");
    const bool pairs = std::regex_search(body, pair);
    for (auto it = std::sregex_iterator(body.begin(), body.end(), pairs ? pair : single); it != std::sregex_iterator();
         ++it)
      keys.push_back({(*it)[1].str(), false, file});
    return keys;
  };
}

// Key expressions the scan cannot follow, by where they stand and what they are, with
// what they hold instead.
struct HandRead {
  std::string file;
  std::string expression;
  std::function<std::vector<Key>()> keys;
};
const std::vector<HandRead>& HandReadExpressions() {
  static const std::vector<HandRead> list = {
      {"src/ui/framework/PopupBoxButton.cpp", "textKey", SceneKeysOf("PopupBoxButton", "textKey")},
      // GetChannelName's empty answer for a value that is no channel names no key.
      {"src/state/LocalChatRoom.cpp", "{", [] { return std::vector<Key>{}; }},
      {"src/login/EntranceLabel.cpp", "key", SceneKeysOf("EntranceLabel", "key")},
      {"src/heroes/advancement/UISystemCharacterGrowth.cpp", "{",
       KeysOfArray("src/heroes/advancement/UISystemCharacterGrowth.cpp", "kTabCaptions")},
      {"src/heroes/advancement/UISystemPawnLimitBreak.cpp", "key",
       KeysOfArray("src/heroes/advancement/UISystemPawnLimitBreak.cpp", "labels")},
      {"src/heroes/advancement/UISystemPawnMerge.cpp", "key",
       KeysOfArray("src/heroes/advancement/UISystemPawnMerge.cpp", "titles")},
      {"src/heroes/advancement/UISystemPawnStarStone.cpp", "key",
       KeysOfArray("src/heroes/advancement/UISystemPawnStarStone.cpp", "kGemTypeTabKeys")},
      {"src/heroes/advancement/UISystemPawnUpgrade.cpp", "key",
       KeysOfArray("src/heroes/advancement/UISystemPawnUpgrade.cpp", "labels")},
      {"src/gear/UISystemInventory.cpp", "{", KeysOfArray("src/gear/UISystemInventory.cpp", "kTabCaptions")},
      {"src/mapmode/realm/UISystemRealmLeaderboard.cpp", "{",
       KeysOfArray("src/mapmode/realm/UISystemRealmLeaderboard.cpp", "kTabCaptions")},
      {"src/mapmode/realm/UISystemRealmLeaderboard.cpp", "{",
       KeysOfArray("src/mapmode/realm/UISystemRealmLeaderboard.cpp", "kCaptionKeys")},
      {"src/guild/UISystemFriendList.cpp", "{", KeysOfArray("src/guild/UISystemFriendList.cpp", "kTabCaptions")},
      {"src/guild/UISystemFriendList.cpp", "{", KeysOfArray("src/guild/UISystemFriendList.cpp", "kCaptionKeys")},
      {"src/guild/UISystemGuildGuide.cpp", "{", KeysOfArray("src/guild/UISystemGuildGuide.cpp", "kTabCaptions")},
      {"src/guild/UISystemGuildGuide.cpp", "{", KeysOfArray("src/guild/UISystemGuildGuide.cpp", "kCaptionKeys")},
      {"src/guild/UISystemGuildInfo.cpp", "{", KeysOfArray("src/guild/UISystemGuildInfo.cpp", "kCaptionKeys")},
      {"src/mapmode/realm/UISystemRealmPassport.cpp", "key",
       KeysOfArray("src/mapmode/realm/UISystemRealmPassport.cpp", "kCaptions")},
      {"src/modes/leaderboard/UISystemLeaderboard.cpp", "{",
       KeysOfArray("src/modes/leaderboard/UISystemLeaderboard.cpp", "kCaptionKeys")},
      {"src/modes/ranging/UISystemRanging.cpp", "key",
       KeysOfArray("src/modes/ranging/UISystemRanging.cpp", "kCaptions")},
      {"src/mapmode/realm/UISystemRealmTeamSettings.cpp", "key",
       KeysOfArray("src/mapmode/realm/UISystemRealmTeamSettings.cpp", "kTeamSettingsCaptions")},
      {"src/heroes/UIModulePawnAttrPannel.h", "{",
       KeysOfArray("src/heroes/UIModulePawnAttrPannel.h", "kAxisCaptionKeys")},
      {"src/gear/UISystemWorkshop.cpp",
       "workshop_tab_0 , workshop_tab_1 , workshop_tab_2 , workshop_tab_3 , workshop_tab_4",
       KeysOfArray("src/gear/UISystemWorkshop.cpp", "kTabCaption")},
      {"src/gear/UISystemWorkshop.cpp",
       "pawn_filter_rarity_1 , pawn_filter_rarity_2 , pawn_filter_rarity_3 , pawn_filter_rarity_4 , "
       "pawn_filter_rarity_5 , pawn_filter_rarity_6 , pawn_filter_rarity_7 , pawn_filter_rarity_8 , "
       "pawn_filter_rarity_9 , pawn_filter_rarity_10",
       KeysOfArray("src/gear/UISystemWorkshop.cpp", "kPawnFilter")},
      {"src/gear/UISystemWorkshop.cpp",
       "gear_filter_rarity_1 , gear_filter_rarity_2 , gear_filter_rarity_3 , gear_filter_rarity_4 , "
       "gear_filter_rarity_5",
       KeysOfArray("src/gear/UISystemWorkshop.cpp", "kGearFilter")},
      {"src/gear/UISystemWorkshop.cpp", "gem_filter_type_1 , gem_filter_type_2",
       KeysOfArray("src/gear/UISystemWorkshop.cpp", "kGemFilter")},
      {"src/gear/UISystemWorkshop.cpp",
       "skill_filter_level_1 , skill_filter_level_2 , skill_filter_level_3 , skill_filter_level_4 , "
       "skill_filter_level_5",
       KeysOfArray("src/gear/UISystemWorkshop.cpp", "kSkillFilter")},
      {"src/gear/UISystemWorkshop.cpp",
       "salvage_prompt_0 , salvage_prompt_1 , salvage_prompt_2 , salvage_prompt_3 , salvage_prompt_4",
       KeysOfArray("src/gear/UISystemWorkshop.cpp", "kPrompt")},
      {"src/gear/UISystemWorkshop.cpp", "salvage_btn_0 , salvage_btn_1 , salvage_btn_2 , salvage_btn_3 , salvage_btn_4",
       KeysOfArray("src/gear/UISystemWorkshop.cpp", "kConfirmButton")},
      {"src/gear/UISystemWorkshop.cpp",
       "salvage_explain_0 , salvage_explain_1 , salvage_explain_2 , salvage_explain_3 , salvage_explain_4",
       KeysOfArray("src/gear/UISystemWorkshop.cpp", "kExplain")},
      {"src/gear/UISystemWorkshop.cpp",
       "salvage_confirm_0 , salvage_confirm_1 , salvage_confirm_2 , salvage_confirm_3 , salvage_confirm_4",
       KeysOfArray("src/gear/UISystemWorkshop.cpp", "kConfirm")},
      {"src/mapmode/UISystemMapMarkersFacility.cpp", "{",
       KeysOfArray("src/mapmode/UISystemMapMarkersFacility.cpp", "kOptionLabels")},
      {"src/mapmode/realm/UISystemRealmInventory.cpp", "{",
       KeysOfArray("src/mapmode/realm/UISystemRealmInventory.cpp", "kTabCaptions")},
      {"src/modes/tower/UISystemChallengeTowerSelection.cpp", "{",
       KeysOfArray("src/modes/tower/UISystemChallengeTowerSelection.cpp", "kCaptionKeys")},
      {"src/modes/tower/UISystemChallengeTowerRankings.cpp", "{",
       KeysOfArray("src/modes/tower/UISystemChallengeTowerRankings.cpp", "kCaptionKeys")},
  };
  return list;
}

// The server ids the sample's scripted logins name ("identify server=7"), and those of
// the other servers' players their records carry (the Xarena's "mServerID=8"), whose
// cards name their server.
std::vector<std::string> SampleServerIds() {
  std::set<std::string> ids;
  const std::regex line("^(identify|logged-in) server=([0-9]+)");
  const std::regex record("mServerID=([0-9]+)");
  for (const auto& entry : fs::directory_iterator(fs::path(GAME_SOURCE_DIR) / "data" / "transcripts")) {
    std::istringstream lines(ReadFile(entry.path()));
    std::smatch m;
    for (std::string text; std::getline(lines, text);) {
      if (std::regex_search(text, m, line)) ids.insert(m[2].str());
      for (auto it = std::sregex_iterator(text.begin(), text.end(), record); it != std::sregex_iterator(); ++it)
        if ((*it)[1].str() != "0") ids.insert((*it)[1].str());
    }
  }
  return {ids.begin(), ids.end()};
}

// The numbers of an enumeration read from the sources, without the named values.
std::vector<std::string> EnumNumbers(const std::string& name, const std::set<std::string>& without = {}) {
  std::vector<std::string> out;
  const auto values = Scan().Enumeration(name);
  if (!values) return {"(enumeration " + name + " not found)"};
  for (const auto& [value, number] : *values)
    if (!without.contains(value)) out.push_back(std::to_string(number));
  return out;
}

std::vector<std::string> Numbers(std::initializer_list<int> numbers) {
  std::vector<std::string> out;
  for (const int n : numbers) out.push_back(std::to_string(n));
  return out;
}

// What fills the wildcard of each key pattern the code builds.
const std::map<std::string, std::function<std::vector<std::string>()>>& PatternMembers() {
  static const std::set<std::string> kSentinels = {"Nothing", "Count"};
  static const std::map<std::string, std::function<std::vector<std::string>()>> members = {
      // The alert banner: the Arena tier names (20011 + tier 0-9), the event types with
      // a text of their own (the five tower floors share 4), the hero rarities, the
      // sample's month card and growth plans, and the five challenge towers.
      {"*",
       [] {
         return Numbers({20011, 20012, 20013, 20014, 20015, 20016, 20017, 20018, 20019, 20020});
       }},
      // The play-time refusals (LimitedTime, PlayTooMuch); OK shows no text.
      {"anti_addiction_check_error_*",
       [] {
         return Numbers({1, 2});
       }},
      {"alert_event_msg_*",
       [] {
         return Numbers({1, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17});
       }},
      {"alert_event_monthcard_*", [] { return Numbers({1}); }},
      {"month_fund_desc_*", [] { return Numbers({1}); }},
      {"month_card_task_caption*",
       [] {
         return Numbers({1, 2, 3, 4});
       }},
      {"alert_event_growth_*",
       [] {
         return Numbers({1, 2});
       }},
      // The general leaderboard's five boards (names and score captions) and the three
      // Ranging catalogs.
      {"leaderboard_*",
       [] {
         return Numbers({0, 1, 2, 3, 4});
       }},
      {"leaderboard_score_caption_*",
       [] {
         return Numbers({0, 1, 2, 3, 4});
       }},
      // The achievement records' titles, one per type with rows.
      {"leaderboard_achievement_*",
       [] {
         return Numbers({0, 1, 2, 3, 4});
       }},
      {"ranging_catalog_*",
       [] {
         return Numbers({0, 1, 2});
       }},
      {"challenge_tower_title_*",
       [] {
         return Numbers({0, 1, 2, 3, 4});
       }},
      // The rankings' titles, one a tower kind.
      {"challenge_tower_rankings_title_*",
       [] {
         return Numbers({0, 1, 2, 3, 4});
       }},
      // The early-adopter event's stages (0-based), captions and titles.
      {"event_early_adopter_group_*",
       [] {
         return Numbers({0, 1, 2});
       }},
      {"event_early_adopter_group_title_*",
       [] {
         return Numbers({0, 1, 2});
       }},
      {"pawn_filter_rarity_*",
       [] {
         return Numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
       }},
      // The bounty board's star levels 1 to 7 and the five factions its tasks ask for.
      {"num_*",
       [] {
         return Numbers({1, 2, 3, 4, 5, 6, 7});
       }},
      {"faction_title_*",
       [] {
         return Numbers({1, 2, 3, 4, 5});
       }},
      // The hero classes 1 to 6 (a row's mLockWeaponType: one more than the WeaponType).
      {"pawnclass_title_*",
       [] {
         return Numbers({1, 2, 3, 4, 5, 6});
       }},
      {"pawnclass_describe_*",
       [] {
         return Numbers({1, 2, 3, 4, 5, 6});
       }},
      // The battle party tag's status tooltips: the effect types the battle scene gives an icon.
      {"status_l_*",
       [] {
         return Numbers({11,   12,   17,   18,   33,   34,   1115, 1116, 1117, 1118, 1125,
                         1127, 1129, 2007, 2009, 3001, 3002, 3003, 3005, 3012, 3018});
       }},
      // The seven week days of the Ranging (0 the week's last).
      {"weekday_*",
       [] {
         return Numbers({0, 1, 2, 3, 4, 5, 6});
       }},
      {"campaign_catalog_*",
       [] {
         std::vector<std::string> out;
         for (const auto& [catalog, row] : CampaignCatalogTable::GetAll()) out.push_back(std::to_string(catalog));
         return out;
       }},
      {"feature_unlock_*",
       [] {
         std::vector<std::string> out;
         for (const std::string& n : EnumNumbers("UnlockableFeature", {"Nothing"}))
           out.push_back(UnlockableFeatureName(static_cast<UnlockableFeature>(std::stoi(n))));
         return out;
       }},
      // The captions of the features an account level unlocks (the level-up popup's
      // rows): "{feature}_{parameter}" fills both wildcards.
      {"feature_*_*",
       [] {
         std::vector<std::string> out;
         for (int32_t level = 1; level <= AccountLevelTable::maxLevel(); ++level)
           for (const auto& row : UnlockableFeatureTable::GetFeatureListByLevel(static_cast<int16_t>(level)))
             out.push_back(std::to_string(static_cast<int32_t>(row->mFeature)) + "_" + std::to_string(row->mParameter));
         return out;
       }},
      // The refusals of a festival bundle claim: 1 no purchase record, 2 over the count.
      {"festivalevent_msg_*",
       [] {
         return Numbers({1, 2});
       }},
      {"friend_msg_*", [] { return EnumNumbers("FriendResultCode"); }},
      {"gear_variant_*",
       [] {
         std::set<int32_t> variants;
         for (const auto& [root, pool] : GearVariantTable::GetAll())
           for (const int32_t v : pool->mVariantKind)
             if (v > 0) variants.insert(v);
         std::vector<std::string> out;
         for (const int32_t v : variants) out.push_back(std::to_string(v));
         return out;
       }},
      {"guild_evnt_*", [] { return EnumNumbers("GuildEvent"); }},
      // A success is not an error: its text is never asked for.
      {"guild_server_error_*", [] { return EnumNumbers("GuildErrorCode", {"Success"}); }},
      {"login_status_*", [] { return EnumNumbers("UISystemLoginAutomation::State"); }},
      // The settings screen: the languages a build can offer, the four graphics levels and
      // the two frame rates.
      {"lang_*",
       [] {
         return Numbers({10, 14, 15, 22, 23, 39, 40, 41});
       }},
      {"system_settings_graphics_*",
       [] {
         return Numbers({0, 1, 2, 3});
       }},
      {"system_settings_framerate_*",
       [] {
         return Numbers({0, 1});
       }},
      // The summon shop's refusals of a trade or renewal: 1 the limit reached, 2 essence
      // short, 3 not on sale at the chapter, 4 the goods being renewed, 99 another fault.
      {"market_msg_*",
       [] {
         return Numbers({1, 2, 3, 4, 99});
       }},
      {"marketshop_msg_*", [] { return EnumNumbers("MarketshopResult"); }},
      // The account's two moneys, by index (Money0 silver, Money1 gold).
      {"money_*",
       [] {
         return Numbers({0, 1});
       }},
      {"money_expression_*",
       [] {
         return Numbers({0, 1});
       }},
      {"pawn_attribute_*", [] { return EnumNumbers("AttributeType", kSentinels); }},
      {"pawn_attribute_*_abbrev", [] { return EnumNumbers("AttributeType", kSentinels); }},
      // GetAttributeDesc describes the four base attributes, Vitality to Wisdom.
      {"pawn_attribute_desc_*",
       [] {
         return Numbers({0, 1, 2, 3});
       }},
      {"pawn_merge_pawn_classes_*",
       [] {
         std::set<int32_t> classes;
         for (const auto& [kind, merges] : PawnMergeTable::GetAll())
           for (const auto& merge : *merges)
             for (const auto& filter : merge->mFoddersFilters)
               if (filter && filter->mClasses >= 1) classes.insert(filter->mClasses);
         std::vector<std::string> out;
         for (const int32_t c : classes) out.push_back(std::to_string(c));
         return out;
       }},
      // The battle result's four statistics (kStatCount).
      {"result_stat_*",
       [] {
         return Numbers({0, 1, 2, 3});
       }},
      // The defeat screen's four hint tiles, "Guide (1)" to "Guide (4)".
      {"result_guide_*",
       [] {
         return Numbers({1, 2, 3, 4});
       }},
      {"server_name_*", SampleServerIds},
      // Summon resources by their data0: 0 summon scrolls, 1 summon by-products.
      {"summon_resource_*",
       [] {
         return Numbers({0, 1});
       }},
      {"support_policy_desc_*", [] { return EnumNumbers("BattleSupportPolicy", kSentinels); }},
      {"target_policy_*", [] { return EnumNumbers("BattleTargetPolicy", kSentinels); }},
      {"target_policy_desc_*", [] { return EnumNumbers("BattleTargetPolicy", kSentinels); }},
      // The mode teams: Arena defence 101, guild war 102, Xarena defence 201-203 and
      // attack 204-206, the challenge towers 210 + tower kind 0-4.
      {"team_name_*",
       [] {
         return Numbers({101, 102, 201, 202, 203, 204, 205, 206, 210, 211, 212, 213, 214});
       }},
      {"ultra_policy_desc_*", [] { return EnumNumbers("BattleUltraPolicy", kSentinels); }},
      // The run team settings' policy pickers name every ultra and support policy.
      {"ultra_policy_*", [] { return EnumNumbers("BattleUltraPolicy", kSentinels); }},
      {"support_policy_*", [] { return EnumNumbers("BattleSupportPolicy", kSentinels); }},
      {"weapon_type_*", [] { return EnumNumbers("WeaponType"); }},
      // The team entry screen's faction tabs, factions 1 to 5.
      {"faction_name_*",
       [] {
         return Numbers({1, 2, 3, 4, 5});
       }},
      // The pawn inspector's status lines, one title for every effect type.
      {"status_*",
       [] {
         return EnumNumbers("BattleEffectType", {"Nothing", "Unused_0", "Unused_1"});
       }},
      // Merchandise names by kind (UIHelper::GetMerchandiseName): the sample's scrolls,
      // badges, ores, dust, VIP points, oils and jewels by sub-index; boosters and loot
      // crates by their table kinds; items by "type_kind"; gacha shards by rarity.
      {"exp_scroll_*",
       [] {
         return Numbers({0, 1, 2});
       }},
      {"badge_*",
       [] {
         return Numbers({0, 1, 2});
       }},
      {"ore_*", [] { return Numbers({0}); }},
      {"dust_*", [] { return Numbers({0}); }},
      {"expedition_booster_*",
       [] {
         return Numbers({1, 2, 3});
       }},
      {"vip_point_*",
       [] {
         return Numbers({0, 1, 2, 3});
       }},
      {"item_name_*",
       [] {
         return std::vector<std::string>{"61_0", "62_0", "63_0", "65_0", "66_0"};
       }},
      {"reinforce_oil_*",
       [] {
         return Numbers({0, 1, 2, 3, 4});
       }},
      {"pawn_gacha_shard_*",
       [] {
         return Numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
       }},
      {"lootcrate_*",
       [] {
         return Numbers({1, 2, 3});
       }},
      {"lootcrate_key_*",
       [] {
         return Numbers({1, 2, 3});
       }},
      {"awakening_jewel_*",
       [] {
         return Numbers({0, 1, 2});
       }},
      // The merchandise names relics 1 to 3; the map menu names its artifacts by type, 0 to 2.
      {"realm_artifact_*",
       [] {
         return Numbers({0, 1, 2, 3});
       }},
      // The Maze event choices named by their kind: the shop, the recovery and the revive
      // (a fight is named by its enemy party).
      {"maze_event_name*",
       [] {
         return Numbers({2, 3, 4});
       }},
      // The talent classes of TalentData: 0 (every class), then the three hero classes.
      {"realm_talent_class_*",
       [] {
         return Numbers({0, 1, 2, 3});
       }},
      // The summon rate viewer's three qualities (rarities 1, 3 and 5).
      {"pawn_quality_*",
       [] {
         return Numbers({1, 2, 3});
       }},
      {"dev_anim_banner_*",
       [] {
         return Numbers({1, 2, 3, 4, 5});
       }},  // the Animations scene's banners
      // Merchandise descriptions (UIHelper::GetMerchandiseDesc) by the same sub-indexes
      // and kinds; gems by sub-type and element; VIP privileges by the types with a text.
      {"merch_desc_money_*",
       [] {
         return Numbers({0, 1});
       }},
      {"merch_desc_summon_*",
       [] {
         return Numbers({0, 1});
       }},
      {"merch_desc_exp_*",
       [] {
         return Numbers({0, 1, 2});
       }},
      {"merch_desc_badge_*",
       [] {
         return Numbers({0, 1, 2});
       }},
      {"merch_desc_ore_*", [] { return Numbers({0}); }},
      {"merch_desc_vip_point_*",
       [] {
         return Numbers({0, 1, 2, 3});
       }},
      {"merch_desc_legion_coin_*", [] { return Numbers({0}); }},
      {"merch_desc_item_*",
       [] { return std::vector<std::string>{"61_0", "62_0", "63_0", "65_0", "66_0", "69_1", "69_2", "69_3"}; }},
      {"merch_desc_reinforce_oil_*",
       [] {
         return Numbers({0, 1, 2, 3, 4});
       }},
      {"merch_desc_lootcrate_*",
       [] {
         return Numbers({1, 2, 3});
       }},
      {"merch_desc_lootcrate_key_*",
       [] {
         return Numbers({1, 2, 3});
       }},
      {"merch_desc_awakening_jewel_*",
       [] {
         return Numbers({0, 1, 2});
       }},
      // The merchandise names relics 1 to 3; the map menu names its artifacts by type, 0 to 2.
      {"realm_artifact_desc_*",
       [] {
         return Numbers({0, 1, 2, 3});
       }},
      {"merch_desc_gem_*",
       [] {
         return Numbers({0, 1, 2, 3});
       }},
      // Star stones name their faction 1-5; the older gems their element 0-3.
      {"gem_element_*",
       [] {
         return Numbers({0, 1, 2, 3, 4, 5});
       }},
      {"element_*",
       [] {
         return Numbers({0, 1, 2, 3});
       }},
      {"pawn_gacha_faction_shard_*",
       [] {
         return Numbers({0, 1, 2, 3, 4, 5});
       }},
      {"pawn_gacha_faction_shard_desc_*",
       [] {
         return Numbers({0, 1, 2, 3, 4, 5});
       }},
      {"gear_sub_category_*", [] { return EnumNumbers("GearSubCategory", {"Nothing"}); }},
      {"vip_privilege_*",
       [] {
         return EnumNumbers("VipPrivilegeType", {"DailyReward", "LevelUpgradeReward"});
       }},
      // The detailed hero picker: its sort orders (Rarity, Level, Class) and, per class
      // of the table, the filter label of class k as k - 1.
      {"barracks_sort_*",
       [] {
         return Numbers({0, 1, 2});
       }},
      // The hero detail screen's gear window: the three armour parts.
      {"gear_type_8_*",
       [] {
         return Numbers({0, 1, 2});
       }},
      // The change gear screen's title: the weapon, or a gear type and its sub type.
      {"gear_type_*", [] { return std::vector<std::string>{"1", "8_0", "8_1", "8_2", "15_0", "0_0", "0_1", "0_2"}; }},
      // The fetter and hero aid refusals the client has texts for, and the three bonds.
      // The resource detail's tips: the sample's three loot crate kinds (merchandise 2001).
      {"inventory_tips_merch_*",
       [] {
         return std::vector<std::string>{"2001_1", "2001_2", "2001_3"};
       }},
      {"pawnfetter_msg_*",
       [] {
         return Numbers({1, 2, 3, 4, 5, 6});
       }},
      {"pawnfetter_cond*_name",
       [] {
         return Numbers({1, 2, 3});
       }},
      // Voice subtitles ("1" + the hero's voice number + the type + the clip index): the
      // sample voice groups hold dialogue lines 1 and 2 of every hero and the unlockable
      // lines of the voice table; no sample skin has a voice group of its own ("2").
      {"1*",
       [] {
         std::vector<std::string> out;
         const auto unlockable = UnlockablePawnVoiceTable::Get(8);
         for (const auto& [kind, row] : PawnTable::GetAll()) {
           const std::string& asset = row->mVoiceOverAssetName;
           const std::string number = asset.substr(asset.rfind('_') + 1);
           for (const char* index : {"1", "2"}) out.push_back(number + "08" + index);
           if (unlockable)
             for (const auto& line : *unlockable)
               if (line->PawnVoiceFileName.starts_with(asset + "_"))
                 out.push_back(number + "08" + line->PawnVoiceFileName.substr(line->PawnVoiceFileName.rfind('_') + 1));
         }
         return out;
       }},
      {"2*", [] { return std::vector<std::string>{}; }},
      {"class_filter_*",
       [] {
         std::vector<std::string> out;
         for (const auto& [kind, row] : ClassTable::GetAll()) out.push_back(std::to_string(kind - 1));
         return out;
       }},
      // The campaign chapter browser's difficulty tabs and display: Normal, Hard, Nightmare.
      {"campaign_difficulty_*",
       [] {
         return Numbers({1, 2, 3});
       }},
      {"campaign_difficulty_display_*",
       [] {
         return Numbers({1, 2, 3});
       }},
      // The skill catalogue's level filter, 1 to 3.
      {"skill_filter_level_*",
       [] {
         return Numbers({1, 2, 3});
       }},
      // The intro's story panels, 1 to 3 (data/Scenes/Intro.json).
      {"intro_caption_*",
       [] {
         return Numbers({1, 2, 3});
       }},
  };
  return members;
}

// Patterns whose numbers only the server knows: the client defines none of them.
const std::set<std::string> kServerNumberedPatterns = {
    "switch_server_msg_*",  // the server's refusals of a server switch
};

class SampleBundleCodeKeysTest : public PackedSampleTextsFixture {
 protected:
  void SetUp() override {
    PackedSampleTextsFixture::SetUp();
    Defines::BuildForCompany = Company::Tarnvel;  // a build that offers every language
  }
};

// Every key and pattern member the code names, with where; problems of the scan itself
// (an expression it cannot follow, a pattern without known members) go to `problems`.
std::vector<Key> KeysNamedByCode(std::vector<std::string>& problems) {
  const CodeKeyScan& scan = Scan();
  std::vector<Key> named = scan.keys();
  for (const auto& unfollowed : scan.unfollowed()) {
    bool read = false;
    for (const HandRead& hand : HandReadExpressions()) {
      if (unfollowed.where.starts_with(hand.file + ":") && unfollowed.expression == hand.expression) {
        const auto keys = hand.keys();
        named.insert(named.end(), keys.begin(), keys.end());
        read = true;
      }
    }
    if (!read)
      problems.push_back("the key expression `" + unfollowed.expression + "` at " + unfollowed.where +
                         " is not followed: read it by hand in HandReadExpressions");
  }
  for (const std::string& producer : kKeyProducers) {
    const auto keys = scan.KeysReturnedBy(producer);
    if (keys.empty()) problems.push_back("the key producer " + producer + " returns no key any more");
    named.insert(named.end(), keys.begin(), keys.end());
  }
  std::vector<Key> out;
  for (const Key& key : named) {
    if (!key.pattern) {
      out.push_back(key);
      continue;
    }
    if (kServerNumberedPatterns.contains(key.text)) continue;
    const auto members = PatternMembers().find(key.text);
    if (members == PatternMembers().end()) {
      problems.push_back("the key pattern " + key.text + " built at " + key.where + " has no known members");
      continue;
    }
    for (const std::string& member : members->second()) {
      std::string text = key.text;
      // A member fills every wildcard at once: from the first to the last.
      text.replace(text.find('*'), text.rfind('*') - text.find('*') + 1, member);
      out.push_back({text, false, key.where + " (" + key.text + ")"});
    }
  }
  return out;
}

TEST_F(SampleBundleCodeKeysTest, EveryKeyTheCodeNamesHasATextInEveryLanguage) {
  ASSERT_EQ(mProblems, std::vector<std::string>{});
  std::vector<std::string> problems;
  const std::vector<Key> keys = KeysNamedByCode(problems);
  EXPECT_EQ(problems, std::vector<std::string>{});
  // The scan finds the keys of the caches' own messages and of the forwarding helpers.
  std::set<std::string> texts;
  for (const Key& key : keys) texts.insert(key.text);
  for (const char* expected : {"guild_submit_failed", "friend_msg_15", "chat_channel_world", "marketshop_msg_0",
                               "result_rewards", "xarena_not_open", "weapon_type_5", "guild_evnt_4"})
    EXPECT_TRUE(texts.contains(expected)) << expected;
  for (const L language : SampleLanguages()) {
    SCOPED_TRACE(SystemLanguageName(language));
    Localization::SetLanguage(language);
    std::set<std::string> missing;
    for (const Key& key : keys)
      if (!kAbsentKeys.contains(key.text) && Localization::Get(key.text).empty())
        missing.insert(key.text + " (named at " + key.where + ")");
    EXPECT_EQ(missing, std::set<std::string>{});
  }
}

// The lines that hold a field: row candidates of any table (most want two fields, a few
// one; docs/tables.md).
int RowCount(const std::string& text) {
  int rows = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string field;
    if (fields >> field) ++rows;
  }
  return rows;
}

TEST_F(SampleBundleCodeKeysTest, EveryTableTheCodeNamesHasRows) {
  const std::vector<Key> assets = Scan().TableAssets();
  std::set<std::string> named;
  std::vector<std::string> empty;
  for (const Key& asset : assets) {
    named.insert(asset.text);
    const auto text = ABM::TryLoad<TextAsset>("tables", asset.text);
    if (!text || RowCount(text->text()) == 0) empty.push_back(asset.text + " (named at " + asset.where + ")");
  }
  EXPECT_EQ(empty, std::vector<std::string>{});
  // The scan misses no registered table.
  for (const auto& table : TableRegistry::CreateAll())
    EXPECT_TRUE(named.contains(std::string(table->assetname()))) << table->assetname();
}

// ---- The scan on a small tree -------------------------------------------------------

TEST(CodeKeyScanTest, FollowsKeysThroughForwardersVariablesAndCalls) {
  TempFolder root("code-key-scan");
  fs::create_directories(fs::path(root.path()) / "src");
  const auto write = [&root](const std::string& name, const std::string& text) {
    std::ofstream(fs::path(root.path()) / "src" / name) << text;
  };
  write("Keys.h", R"(
#pragma once
class Keys {
 public:
  static constexpr std::string_view kFormat = "catalog_{0}";
  void Notice(const std::string& key);
  void Notice(const std::string& text, int times);
  static std::string Channel(int c);
};
enum class Code : int16_t { Ok = 0, Full = 4, Gone };
)");
  write("Keys.cpp", R"(
#include "Keys.h"
namespace {
// A prefix forwarder local to this file.
std::string Named(std::string_view prefix, int n) { return Localization::Get(std::string(prefix) + std::to_string(n)); }
}  // namespace
void Keys::Notice(const std::string& key) { Show(Localization::Get(key)); }
void Keys::Notice(const std::string& text, int times) { Show(text); }
std::string Keys::Channel(int c) { return c == 0 ? "channel_world" : "channel_guild"; }
void Use(Keys& keys, const Row* row, int code, bool ok) {
  keys.Notice("notice_" /* a comment */ "done");
  keys.Notice("not a key", 2);
  Localization::Get(ok ? "state_ok" : "state_failed");
  Localization::Get(TextFormat::Format("error_{0}", code));
  Localization::Get(TextFormat::Format(kFormat, code));
  const char* local = nullptr;
  local = "from_local";
  Localization::Get(local);
  Localization::Get(row->mNameID);
  Localization::Get(Keys::Channel(1));
  Localization::Get(Mystery(code));
  Named("weapon_", 3);
}
)");
  write("Other.cpp", R"(
namespace {
std::string Named(std::string_view text, int n) { return text; }
}
void Elsewhere() { Named("plain text", 1); }
)");
  const CodeKeyScan scan(root.path(), {"src"});
  std::set<std::string> keys;
  for (const Key& key : scan.keys()) keys.insert(key.text + (key.pattern ? " (pattern)" : ""));
  EXPECT_EQ(keys, (std::set<std::string>{"notice_done", "state_ok", "state_failed", "error_* (pattern)",
                                         "catalog_* (pattern)", "from_local", "channel_world", "channel_guild",
                                         "weapon_* (pattern)"}));
  ASSERT_EQ(scan.unfollowed().size(), 1u);
  EXPECT_EQ(scan.unfollowed()[0].expression, "call of Mystery");
  EXPECT_EQ(scan.unfollowed()[0].where, "src/Keys.cpp:21");
  const auto channel = scan.KeysReturnedBy("Keys::Channel");
  ASSERT_EQ(channel.size(), 2u);
  EXPECT_EQ(channel[0].text, "channel_world");
  const auto code = scan.Enumeration("Code");
  ASSERT_TRUE(code);
  EXPECT_EQ(*code, (std::vector<std::pair<std::string, int64_t>>{{"Ok", 0}, {"Full", 4}, {"Gone", 5}}));
  EXPECT_FALSE(scan.Enumeration("Missing"));
}

}  // namespace
