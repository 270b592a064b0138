/*
 * Turns text rows into unlock rules and answers three kinds of query over them by linear scan: the
 * rule of one feature, the features that open at an exact account level, and the nearest rule
 * still ahead of the player. The queries return shared pointers to the stored rows, not copies, so
 * a change made through a result shows in the table. Separately, the enumeration's values are
 * mapped to their names through a fixed array.
 */
#include "tables/UnlockableFeatureTable.h"

#include <string_view>
#include <utility>

#include "tables/TableReader.h"

namespace {

// C++ offers no name for an enumerator at run time, so each is paired with its text here. A value
// added to the enumeration without a line here still compiles, but its name comes out as digits.
constexpr std::pair<UnlockableFeature, std::string_view> kFeatureNames[] = {
    {UnlockableFeature::Nothing, "Nothing"},
    {UnlockableFeature::Campaign, "Campaign"},
    {UnlockableFeature::Arena, "Arena"},
    {UnlockableFeature::Ranging, "Ranging"},
    {UnlockableFeature::Constellation, "Constellation"},
    {UnlockableFeature::Workshop, "Workshop"},
    {UnlockableFeature::BlackMarket, "BlackMarket"},
    {UnlockableFeature::PawnMerge, "PawnMerge"},
    {UnlockableFeature::TalentTree, "TalentTree"},
    {UnlockableFeature::GearRefine, "GearRefine"},
    {UnlockableFeature::GuildOpen, "GuildOpen"},
    {UnlockableFeature::Xeno, "Xeno"},
    {UnlockableFeature::Skill, "Skill"},
    {UnlockableFeature::Barracks, "Barracks"},
    {UnlockableFeature::Summon, "Summon"},
    {UnlockableFeature::PeriodicalBundle, "PeriodicalBundle"},
    {UnlockableFeature::MissionBundle, "MissionBundle"},
    {UnlockableFeature::Leaderboard, "Leaderboard"},
    {UnlockableFeature::FriendList, "FriendList"},
    {UnlockableFeature::Paralogue, "Paralogue"},
    {UnlockableFeature::ChallengeTower, "ChallengeTower"},
    {UnlockableFeature::Convene, "Convene"},
    {UnlockableFeature::Adventure, "Adventure"},
    {UnlockableFeature::AnotherRealm, "AnotherRealm"},
    {UnlockableFeature::Legion, "Legion"},
    {UnlockableFeature::Jewellery, "Jewellery"},
    {UnlockableFeature::CampaignNightmare, "CampaignNightmare"},
    {UnlockableFeature::GuildDelegationQuickSet, "GuildDelegationQuickSet"},
    {UnlockableFeature::Xarena, "Xarena"},
    {UnlockableFeature::Crystal, "Crystal"},
    {UnlockableFeature::TarotCard, "TarotCard"},
    {UnlockableFeature::DailyLogin, "DailyLogin"},
    {UnlockableFeature::TeamStrategy, "TeamStrategy"},
    {UnlockableFeature::MonthFund, "MonthFund"},
    {UnlockableFeature::BountyTask, "BountyTask"},
    {UnlockableFeature::GrowthPlan, "GrowthPlan"},
    {UnlockableFeature::Maze, "Maze"},
    {UnlockableFeature::SelectableProducts, "SelectableProducts"},
};

}  // namespace

std::string UnlockableFeatureName(UnlockableFeature feature) {
  for (const auto& [value, name] : kFeatureNames) {
    if (value == feature) return std::string(name);
  }
  // A scoped enumeration does not convert to a number by itself, hence the cast; a value of 50,
  // which has no entry, gives "50".
  return std::to_string(static_cast<int32_t>(feature));
}

std::shared_ptr<UnlockableFeatureTable::Data> UnlockableFeatureTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  // Each read takes the next column, so the order of these statements is the column order of the
  // text.
  data->mFeature = row.ReadEnum<UnlockableFeature>();
  data->mParameter = row.ReadInt32();
  data->mCondition = row.ReadEnum<UnlockCondition>();
  data->mRequirement = row.ReadInt32();
  return data;
}

std::shared_ptr<UnlockableFeatureTable::Data> UnlockableFeatureTable::Get(UnlockableFeature feature,
                                                                          int32_t parameter) {
  return FirstWhere([&](const Data& row) { return row.mFeature == feature && row.mParameter == parameter; });
}

UnlockableFeatureTable::List UnlockableFeatureTable::GetFeatureListByLevel(int16_t level) {
  List list;
  for (const auto& data : storage()) {
    // Only account-level rules count: a chapter rule with requirement 10 must not show up for
    // level 10.
    if (data->mCondition != UnlockCondition::AccountLevel || data->mRequirement != level) continue;
    // Ranging with parameter 0 stays in the list; its further instances are left out even when
    // their level matches.
    if (data->mFeature == UnlockableFeature::Ranging && data->mParameter >= 1) continue;
    list.push_back(data);
  }
  return list;
}

std::shared_ptr<UnlockableFeatureTable::Data> UnlockableFeatureTable::GetNextFeature(int32_t parameter,
                                                                                     UnlockCondition condition,
                                                                                     int32_t requirement,
                                                                                     int32_t offset) {
  // A null best means no candidate yet. It is tested before bestRequirement, so the first row
  // ahead is taken whatever its requirement, even one equal to InvalidRequirement.
  std::shared_ptr<Data> best;
  int32_t bestRequirement = InvalidRequirement;
  // In 64 bits: requirement + offset may pass the 32-bit range.
  const int64_t levelLimit = static_cast<int64_t>(requirement) + offset;
  // The whole list is scanned because rows need not be sorted by requirement. For account levels
  // with requirement 10 and offset 5 the limit is 15: of rows 16, 15, 12 and 10, the 16 lies too
  // far and the 10 is already reached, 15 is taken first and then replaced by 12.
  for (const auto& data : storage()) {
    if (data->mParameter != parameter || data->mCondition != condition) continue;
    // Stays false for a condition without a rule below, so DailyLoginClaimCount yields null. The
    // offset plays no part for chapters.
    bool ahead = false;
    if (condition == UnlockCondition::CampaignChapter) ahead = data->mRequirement > requirement;
    if (condition == UnlockCondition::AccountLevel)
      ahead = requirement < data->mRequirement && data->mRequirement <= levelLimit;
    if (!ahead) continue;
    // The strict comparison is what keeps the earlier row when two requirements are equal.
    if (!best || data->mRequirement < bestRequirement) {
      best = data;
      bestRequirement = data->mRequirement;
    }
  }
  return best;
}
