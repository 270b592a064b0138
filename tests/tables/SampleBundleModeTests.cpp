// The sample game's season of the game modes as the client loads it from the packed
// bundle: Maze and Explore zones, enemies and skills; Arena and Xarena tiers, bands and
// bots; the Xeno event with its chapters and their descriptions; the Legion catalogue;
// guild levels, positions, delegations, the guild campaign and the guild war; Realm
// levels, passport, leaderboard and tutors. Each text loads cleanly, every enemy and bot
// is a sample hero at a rarity it can hold, every reward names existing gear, heroes or
// items, and the dated windows hold the season the documentation names (February 2027).
// The content is described in docs/sample-game.md.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ABM.h"
#include "core/Defines.h"
#include "platform/Asset.h"
#include "support/PackedSampleBundle.h"
#include "support/SampleMerch.h"
#include "tables/ArenaBotTable.h"
#include "tables/ArenaDailyRewardTable.h"
#include "tables/ArenaSeasonRewardTable.h"
#include "tables/ArenaTierTable.h"
#include "tables/AvatarTable.h"
#include "tables/ChapterDesc.h"
#include "tables/ExploreEnemyTable.h"
#include "tables/ExploreSkillTable.h"
#include "tables/GearTable.h"
#include "tables/GearType.h"
#include "tables/GuildChapterRewardTable.h"
#include "tables/GuildChapterTable.h"
#include "tables/GuildLevelTable.h"
#include "tables/GuildOfficialTable.h"
#include "tables/GuildPermission.h"
#include "tables/GuildQuestPartyTable.h"
#include "tables/GuildQuestTable.h"
#include "tables/GuildWarGuildMemberRewardTable.h"
#include "tables/GuildWarGuildRewardTable.h"
#include "tables/GuildWarTable.h"
#include "tables/LegionCatalogTable.h"
#include "tables/LegionChapterTable.h"
#include "tables/LegionEnemyBuffTable.h"
#include "tables/MazeChapterTable.h"
#include "tables/MazeEnemyTable.h"
#include "tables/MazeGroupTable.h"
#include "tables/MazeRewardTable.h"
#include "tables/MazeSelectionType.h"
#include "tables/MazeShopTable.h"
#include "tables/MazeSkillTable.h"
#include "tables/MerchInfo.h"
#include "tables/MerchType.h"
#include "tables/PawnTable.h"
#include "tables/RealmEncounterType.h"
#include "tables/RealmLeaderboardRewardTable.h"
#include "tables/RealmLevelTable.h"
#include "tables/RealmPassportBundleTable.h"
#include "tables/RealmPassportTable.h"
#include "tables/RealmPassportType.h"
#include "tables/RealmTutorTable.h"
#include "tables/ShopBundlesTable.h"
#include "tables/ShopType.h"
#include "tables/XarenaBotTable.h"
#include "tables/XarenaBotTeamTable.h"
#include "tables/XarenaTierTable.h"
#include "tables/XenoChapterRewardTable.h"
#include "tables/XenoChapterTable.h"
#include "tables/XenoTable.h"

namespace {

// The sample season: 2027-02-01 00:00:00 to 2027-02-28 23:59:59 UTC. The Xeno event and
// guild war season 1 run through it; the guild war takes applications in its first week.
constexpr int64_t kSeasonBegin = 1801440000;
// This is the last second inside the window, not the first one after it: 28 days of 86400 seconds
// make 2419200, and 1801440000 + 2419200 - 1 = 1803859199. The tests therefore expect kSeasonEnd
// itself to be active and kSeasonEnd + 1 to be outside.
constexpr int64_t kSeasonEnd = 1803859199;
constexpr int64_t kSeasonMiddle = 1802649600;  // 2027-02-15 00:00:00 UTC
constexpr int32_t kSampleXeno = 1;
constexpr int32_t kSampleGuildWarSeason = 1;

constexpr int32_t kSampleBundleModeMaxAccountLevel = 60;
constexpr int32_t kMaxHeroLevel = 150;
// Bounds the class requirements of Xeno chapters and guild delegations: a requirement for more
// heroes than this could not be met by one team.
constexpr size_t kSampleBundleModeTeamSize = 4;

// Class 0 fails here, so a row whose class was left at zero is reported instead of passing as "no
// class".
bool IsSampleClass(int32_t baseClass) { return 1 <= baseClass && baseClass <= 3; }

// Pairs each packed text with a probe that asks its table whether rows arrived. The list is built
// once, on the first call, but the lambdas read the tables when they are called, so the answers
// reflect what is loaded at that moment. A mode table added to the game is checked for loading
// only once it has an entry here.
const std::vector<std::pair<std::string, std::function<bool()>>>& ModeTables() {
  // ArenaTierData is probed through its first tier rather than through emptiness, because the
  // arena tier list may contain null entries, as the language test at the end allows for. A list
  // of nulls would not be empty, yet would hold no tier.
  static const std::vector<std::pair<std::string, std::function<bool()>>> tables = {
      {"MazeChapterData", [] { return !MazeChapterTable::AllData().empty(); }},
      {"MazeEnemyData", [] { return !MazeEnemyTable::AllData().empty(); }},
      {"MazeGroupData", [] { return !MazeGroupTable::AllData().empty(); }},
      {"MazeRewardData", [] { return !MazeRewardTable::AllData().empty(); }},
      {"MazeShopData", [] { return !MazeShopTable::AllData().empty(); }},
      {"MazeSkillData", [] { return !MazeSkillTable::AllData().empty(); }},
      {"ExploreEnemyData", [] { return !ExploreEnemyTable::GetAll().empty(); }},
      {"ExploreSkillData", [] { return !ExploreSkillTable::AllData().empty(); }},
      {"ArenaTierData", [] { return ArenaTierTable::Get(0) != nullptr; }},
      {"ArenaDailyRewardData", [] { return !ArenaDailyRewardTable::GetAll().empty(); }},
      {"ArenaSeasonRewardData", [] { return !ArenaSeasonRewardTable::GetAll().empty(); }},
      {"ArenaBotData", [] { return !ArenaBotTable::GetAll().empty(); }},
      {"XarenaTierData", [] { return !XarenaTierTable::GetAll().empty(); }},
      {"XarenaBotData", [] { return !XarenaBotTable::GetAll().empty(); }},
      {"XarenaBotTeamData", [] { return !XarenaBotTeamTable::GetAll().empty(); }},
      {"XenoData", [] { return !XenoTable::GetAll().empty(); }},
      {"XenoChapterData", [] { return !XenoChapterTable::GetAll().empty(); }},
      {"XenoChapterRewardData", [] { return !XenoChapterRewardTable::GetAll().empty(); }},
      {"LegionCatalogData", [] { return !LegionCatalogTable::GetAll().empty(); }},
      {"LegionChapterData", [] { return !LegionChapterTable::GetAll().empty(); }},
      {"LegionEnemyBuffData", [] { return !LegionEnemyBuffTable::GetAll().empty(); }},
      {"GuildLevelData", [] { return !GuildLevelTable::GetAll().empty(); }},
      {"GuildOfficialData", [] { return !GuildOfficialTable::GetAll().empty(); }},
      {"GuildQuestData", [] { return !GuildQuestTable::AllData().empty(); }},
      {"GuildQuestPartyData", [] { return !GuildQuestPartyTable::GetAll().empty(); }},
      {"GuildChapterData", [] { return !GuildChapterTable::GetAll().empty(); }},
      {"GuildChapterRewardData", [] { return !GuildChapterRewardTable::GetAll().empty(); }},
      {"GuildWarData", [] { return !GuildWarTable::GetAll().empty(); }},
      {"GuildWarGuildRewardData", [] { return !GuildWarGuildRewardTable::GetAll().empty(); }},
      {"GuildWarGuildMemberRewardData", [] { return !GuildWarGuildMemberRewardTable::GetAll().empty(); }},
      {"RealmLevelData", [] { return !RealmLevelTable::GetAll().empty(); }},
      {"RealmPassportData", [] { return !RealmPassportTable::GetAll().empty(); }},
      {"RealmPassportBundleData", [] { return !RealmPassportBundleTable::GetAll().empty(); }},
      {"RealmLeaderboardRewardData", [] { return !RealmLeaderboardRewardTable::GetAll().empty(); }},
      {"RealmTutorData", [] { return !RealmTutorTable::GetAll().empty(); }},
  };
  return tables;
}

// The helpers return void because gtest's ASSERT macros need it. A failed ASSERT leaves only the
// helper, so the calling test goes on to its next check. They take a text that names the row,
// since one loop runs them over many rows and a bare failure would not tell which one is wrong.
class SampleBundleModeTest : public PackedSampleBundleFixture {
 protected:
  // An enemy or bot member: a sample hero at a rarity it can hold and a level it can reach.
  static void ExpectSampleHero(int32_t kind, int32_t rarity, int32_t level, const std::string& where) {
    // The trace is attached to each failure raised until the function returns, so the range checks
    // below need not repeat which hero and rarity were examined.
    SCOPED_TRACE(where + ": hero " + std::to_string(kind) + " at rarity " + std::to_string(rarity));
    const auto hero = PawnTable::Get(kind);
    // Has to stop the helper, because the next check reads the hero's own rarity limit.
    ASSERT_NE(hero, nullptr) << "not a sample hero";
    // The upper limit belongs to the hero, not to the game: with an mMaxRarity of 3, rarity 3
    // passes and rarity 4 fails, even if another hero could hold 4.
    EXPECT_TRUE(1 <= rarity && rarity <= hero->mMaxRarity);
    EXPECT_TRUE(1 <= level && level <= kMaxHeroLevel) << "level " << level;
  }

  // A skill offered or taught by a mode: a skill gear of the sample.
  static void ExpectSkillGear(int32_t kind, const std::string& where) {
    const auto gear = GearTable::Get(kind);
    // Ends the helper on an unknown kind, since the gear's type is read next. The two failures
    // stay distinct: no such gear, or a gear that is not a skill.
    ASSERT_NE(gear, nullptr) << where << ": no gear " << kind;
    EXPECT_EQ(gear->mType, GearType::Skill) << where << ": gear " << kind;
  }

  // Bands given by their last standing (below 1: the open band) rise and end open, so
  // that every standing from 1 on finds one.
  static void ExpectRisingBandsEndingOpen(const std::vector<int32_t>& maxima, const std::string& where) {
    // Example: maxima 1, 10, 100, 0 pass, because 1, 10 and 100 rise and the final 0 marks the
    // open band. With 10, 0, 100, 0 the second band is open too early, so the bands after it could
    // never be reached.
    SCOPED_TRACE(where);
    // Must come first and must stop the helper: back() on an empty vector is undefined behaviour.
    ASSERT_FALSE(maxima.empty());
    // Leaves out the last band, which follows the opposite rule. The bound is written i + 1 < size
    // because size() - 1 would wrap around on an unsigned zero.
    for (size_t i = 0; i + 1 < maxima.size(); ++i) {
      EXPECT_GE(maxima[i], 1) << "an open band before the last";
      if (i > 0) {
        // Strictly greater, because two bands ending at the same standing would leave the second
        // one empty.
        EXPECT_GT(maxima[i], maxima[i - 1]);
      }
    }
    EXPECT_LT(maxima.back(), 1) << "the last band is not open";
  }

  template <class Rows>
  static void ExpectUniqueKeys(const Rows& rows, const std::string& where) {
    // insert() reports in its second member whether the key was new, so the second row with a key
    // is the one that fails, and the loop still goes on to find further duplicates.
    std::set<int32_t> seen;
    for (const auto& row : rows)
      EXPECT_TRUE(seen.insert(row->mKeyId).second) << where << ": key " << row->mKeyId << " twice";
  }
};

TEST_F(SampleBundleModeTest, EveryTextLoadsCleanlyAndHoldsRows) {
  // Comparing with an empty list, rather than asking whether it is empty, makes gtest print the
  // recorded problems themselves when the check fails.
  EXPECT_EQ(mProblems, std::vector<std::string>{});  // no load error, no duplicate or order warning
  // The three checks separate the ways a table can end up empty: the text is not packed, no table
  // is registered under its name, or both exist but no row was read.
  for (const auto& [asset, isFilled] : ModeTables()) {
    EXPECT_NE(ABM::Load<TextAsset>("tables", asset), nullptr) << asset << " is not in the bundle";
    EXPECT_NE(Table::Find(asset), nullptr) << asset << " is not registered";
    EXPECT_TRUE(isFilled()) << asset << " loaded no rows";
  }
}

// The references are followed in one direction: zones, then the groups placed in them, the parties
// and shops those groups offer, and the reward pools those parties drop from. Where a missing row
// would be dereferenced next, an ASSERT ends the whole test, so one broken link can hide later
// findings.
TEST_F(SampleBundleModeTest, MazeZonesChainAndOfferSampleEnemiesRewardsAndSkills) {
  ExpectUniqueKeys(MazeChapterTable::AllData(), "maze zones");
  ExpectUniqueKeys(MazeEnemyTable::AllData(), "maze parties");
  ExpectUniqueKeys(MazeGroupTable::AllData(), "maze groups");
  ExpectUniqueKeys(MazeRewardTable::AllData(), "maze rewards");
  ExpectUniqueKeys(MazeShopTable::AllData(), "maze goods");
  ExpectUniqueKeys(MazeSkillTable::AllData(), "maze skills");

  // Portals lead from each chapter's first zone through all its zones, at rising levels.
  std::map<int32_t, size_t> zonesPerChapter;
  // Counts zones from the raw rows, independently of the portal lookups, so that the walk below
  // has an expected length to meet.
  for (const auto& zone : MazeChapterTable::AllData()) ++zonesPerChapter[zone->mChapterId];
  for (const auto& [chapter, count] : zonesPerChapter) {
    SCOPED_TRACE("maze chapter " + std::to_string(chapter));
    // GetZoneIndex turns chapter and zone number 1 into a zone index, and GetChapterZones lists
    // the zones that belong with it.
    const auto zones = MazeChapterTable::GetChapterZones(MazeChapterTable::GetZoneIndex(chapter, 1));
    // The count is at least 1 for a chapter found above, so equality also guarantees that front()
    // below has an element.
    ASSERT_EQ(zones.size(), count) << "zone 1 does not open the chapter";
    int32_t index = zones.front()->mKeyId;
    // A chapter of n zones has n - 1 portals between them, hence the start at 1. With three zones
    // the loop follows two portals, and the check after it expects the third zone to lead nowhere.
    for (size_t step = 1; step < count; ++step) {
      const int32_t next = MazeChapterTable::GetNextIndex(index);
      // A next index of 0 means there is no portal onward. It has to stop the test here because
      // the following line looks the index up and reads the zone's level.
      ASSERT_NE(next, 0) << "the portals stop after zone index " << index;
      // Strictly rising levels also rule out a portal that leads back: no zone can be met twice on
      // a path whose level grows at each step.
      EXPECT_GT(MazeChapterTable::Get(next)->mLevel, MazeChapterTable::Get(index)->mLevel);
      index = next;
    }
    // After the last zone the chain must end. A portal here would mean the chapter goes on beyond
    // the zones counted for it.
    EXPECT_EQ(MazeChapterTable::GetNextIndex(index), 0);
    for (const auto& zone : zones) EXPECT_TRUE(1 <= zone->mStarLevel && zone->mStarLevel <= 10);
  }

  // Every zone has event groups; each choice names a party, a shop with goods or a
  // share to recover; a boss group offers a boss.
  std::set<int32_t> shops;
  // A shop has no row of its own in this check: its id counts as existing once some goods carry
  // it, so a choice that points to a shop without goods fails below.
  for (const auto& goods : MazeShopTable::AllData()) shops.insert(goods->mShopId);
  std::set<int32_t> zonesWithGroups;
  for (const auto& group : MazeGroupTable::AllData()) {
    const std::string where = "maze group " + std::to_string(group->mKeyId);
    EXPECT_NE(MazeChapterTable::Get(group->mZoneIndex), nullptr) << where;
    // Recorded so that the opposite direction can be checked after the loop: no zone may be left
    // without a group.
    zonesWithGroups.insert(group->mZoneIndex);
    bool offersBoss = false;
    size_t choices = 0;
    for (const auto& selection : group->mSelections) {
      switch (selection.mType) {
        case MazeSelectionType::Null:
          // An unused slot. continue belongs to the enclosing for loop and so skips the ++choices
          // behind the switch, while the break statements of the other cases leave only the switch
          // and are counted.
          continue;
        case MazeSelectionType::Enemy: {
          const auto party = MazeEnemyTable::Get(selection.mData);
          ASSERT_NE(party, nullptr) << where << ": party " << selection.mData;
          // Keeps an earlier find: one boss or final boss among the group's choices is enough,
          // whichever slot it stands in.
          offersBoss =
              offersBoss || party->mType == RealmEncounterType::Boss || party->mType == RealmEncounterType::FinalBoss;
          break;
        }
        case MazeSelectionType::Shop:
          EXPECT_EQ(shops.count(selection.mData), 1u) << where << ": shop " << selection.mData;
          break;
        case MazeSelectionType::Recover:
          EXPECT_TRUE(1 <= selection.mData && selection.mData <= 100) << where;
          break;
        case MazeSelectionType::Revive:
          EXPECT_GT(selection.mData, 0) << where;
          break;
        // A type outside the handled ones is reported by its number. A new selection type needs a
        // case of its own here, with a rule for what its mData must mean.
        default:
          ADD_FAILURE() << where << ": choice type " << static_cast<int32_t>(selection.mType);
      }
      ++choices;
    }
    EXPECT_GT(choices, 0u) << where << " offers nothing";
    // Checks both directions at once: a group marked as boss that offers none fails, and so does
    // an unmarked group with a boss among its parties.
    EXPECT_EQ(offersBoss, group->mIsBoss != 0) << where;
  }
  for (const auto& zone : MazeChapterTable::AllData())
    EXPECT_EQ(zonesWithGroups.count(zone->mKeyId), 1u) << "zone " << zone->mKeyId;

  // Parties are sample heroes with a leader, a combat value and a reward pool.
  std::set<RealmEncounterType> types;
  for (const auto& party : MazeEnemyTable::AllData()) {
    const std::string where = "maze party " + std::to_string(party->mKeyId);
    types.insert(party->mType);
    // leader() may yield null, so this ends the test before the leader's hero id is read. A leader
    // that exists can still be an empty place, which the next check catches.
    ASSERT_NE(party->leader(), nullptr) << where;
    EXPECT_GE(party->leader()->mPawnId, 1) << where << ": the leader's place is empty";
    for (const auto& enemy : party->mEnemys) {
      // Places with an id below 1 are empty, so a party may have fewer heroes than places. Their
      // level, rarity and combat value are not looked at.
      if (enemy.mPawnId < 1) continue;
      ExpectSampleHero(enemy.mPawnId, enemy.mRarity, enemy.mLevel, where);
      EXPECT_GT(enemy.mCombatVal, 0) << where;
      EXPECT_GT(enemy.mModelScale, 0.0f) << where;
    }
    // Asks the table's own lookup by party key, in addition to the values of the single enemies
    // checked above.
    EXPECT_GT(MazeEnemyTable::GetCombatVal(party->mKeyId), 0) << where;
    // mRewardId names a pool, not one row: GetRewardList gathers the rewards of that pool, and an
    // empty list means that the party points to a pool nobody filled.
    EXPECT_FALSE(MazeRewardTable::GetRewardList(party->mRewardId).empty())
        << where << ": reward pool " << party->mRewardId;
    // The quality is the key of each weight and shares its upper bound with the maze skills
    // checked further down, so a weight cannot ask for a quality beyond the scale that skills use.
    for (const auto& [quality, weight] : party->mQualityWeights) {
      EXPECT_TRUE(1 <= quality && quality <= MazeEnemyTable::MaxSkillQuality) << where;
    }
  }
  // A set's count() is 0 or 1, so this means at least one party of the type, not exactly one.
  EXPECT_EQ(types.count(RealmEncounterType::Boss), 1u);
  EXPECT_EQ(types.count(RealmEncounterType::FinalBoss), 1u);

  for (const auto& reward : MazeRewardTable::AllData())
    ExpectValidMerch(reward->mMerch, "maze reward " + std::to_string(reward->mKeyId));
  for (const auto& goods : MazeShopTable::AllData()) {
    const std::string where = "maze goods " + std::to_string(goods->mKeyId);
    ExpectValidMerch(goods->mMerch, where);
    EXPECT_GT(goods->mPrice, 0) << where;
    EXPECT_TRUE(0 <= goods->mDiscount && goods->mDiscount <= 99) << where;
  }
  for (const auto& skill : MazeSkillTable::AllData()) {
    // The row's mKeyId only identifies the offer. The skill itself is mSkillId, which has to be a
    // gear of the skill type.
    ExpectSkillGear(skill->mSkillId, "maze skill " + std::to_string(skill->mKeyId));
    EXPECT_TRUE(1 <= skill->mQuality && skill->mQuality <= MazeEnemyTable::MaxSkillQuality);
  }
}

// Explore encounters give a level range and per-enemy extras instead of a fixed level, so the
// heroes are only looked up here and ExpectSampleHero, which needs a rarity and a level, is not
// used.
TEST_F(SampleBundleModeTest, ExploreEncountersAreLedBySampleHeroesAndOfferSkills) {
  std::set<RealmEncounterType> types;
  for (const auto& [kind, encounter] : ExploreEnemyTable::GetAll()) {
    const std::string where = "explore encounter " + std::to_string(kind);
    types.insert(encounter->mType);
    // Equal bounds are allowed and give one fixed level difference.
    EXPECT_LE(encounter->mLevelDiffMin, encounter->mLevelDiffMax) << where;
    // The map shows the leader's model: its place holds a hero.
    ASSERT_NE(encounter->leader(), nullptr) << where;
    // An empty leader's place has kind 0, which no hero may answer to, so one lookup covers both
    // an empty place and an unknown hero.
    EXPECT_NE(PawnTable::Get(encounter->leader()->mPawnKind), nullptr) << where << ": the leader's place is empty";
    for (const auto& enemy : encounter->mEnemyDesc) {
      // Only 0 is an empty place here, unlike the maze parties, where anything below 1 is. A
      // negative kind would go on to the hero lookup.
      if (enemy.mPawnKind == 0) continue;
      EXPECT_NE(PawnTable::Get(enemy.mPawnKind), nullptr) << where << ": hero " << enemy.mPawnKind;
      EXPECT_GE(enemy.mLevelExtra, 0) << where;
      EXPECT_GT(enemy.mModelScale, 0.0f) << where;
    }
  }
  EXPECT_EQ(types.count(RealmEncounterType::Boss), 1u);
  EXPECT_EQ(types.count(RealmEncounterType::FinalBoss), 1u);

  ExpectUniqueKeys(ExploreSkillTable::AllData(), "explore skills");
  for (const auto& skill : ExploreSkillTable::AllData()) {
    ExpectSkillGear(skill->mSkillId, "explore skill " + std::to_string(skill->mKeyId));
    EXPECT_TRUE(1 <= skill->mQuality && skill->mQuality <= ExploreEnemyTable::maxSkillQuality);
  }
}

TEST_F(SampleBundleModeTest, ArenaTiersBandsAndBotsAreComplete) {
  // Tiers are positions from 0 to kTiers - 1, each of which must be filled. The casts keep the
  // loop in the 16-bit type that a row stores its tier in.
  for (int16_t tier = 0; tier < static_cast<int16_t>(ArenaTierTable::kTiers); ++tier) {
    const std::string where = "arena tier " + std::to_string(tier);
    const auto row = ArenaTierTable::Get(tier);
    ASSERT_NE(row, nullptr) << where;
    // The row must agree with the position it was fetched from, or lookups by tier would return
    // another tier's names and rewards.
    EXPECT_EQ(row->mTier, tier) << where;
    EXPECT_FALSE(row->mNameKey.empty()) << where;
    EXPECT_FALSE(row->mFlavorKey.empty()) << where;
    EXPECT_GE(row->mSubTiers, 1) << where << ": the screens draw no pip";
    // A tier has a fixed set of reward slots, of which some may stay empty, so emptiness is
    // accepted slot by slot and the list as a whole is judged below.
    for (const auto& reward : row->mRewards) ExpectEmptyOrValidMerch(reward, where);
    // No promotion leads into the lowest tier, so it may go without a reward.
    if (tier > 0) {
      // Declared anew for each tier, so rewards gathered for an earlier tier cannot make an empty
      // one look filled.
      std::vector<std::shared_ptr<MerchInfo>> rewards;
      ArenaTierTable::GetValidRewardList(tier, rewards);
      EXPECT_FALSE(rewards.empty()) << where << ": a promotion without reward";
    }
  }

  // Both tables hand out the same container type by reference, which lets one loop take their
  // addresses and treat them alike. The address also serves below to tell which table is being
  // checked.
  for (const auto* table : {&ArenaDailyRewardTable::GetAll(), &ArenaSeasonRewardTable::GetAll()}) {
    std::vector<int32_t> maxima;
    for (const auto& band : *table) {
      maxima.push_back(band->mMaxStandingInclusive);
      // Rewards fill the slots from the front: the first must hold something, and the others may
      // be Nothing.
      EXPECT_NE(band->mRewards[0]->mType, MerchType::Nothing);
      for (const auto& reward : band->mRewards) ExpectEmptyOrValidMerch(reward, "arena band");
    }
    ExpectRisingBandsEndingOpen(maxima, table == &ArenaDailyRewardTable::GetAll() ? "daily bands" : "season bands");
  }
  // Standing 1 is the best one and has to land in the first band, whose end is at least 1 or open.
  EXPECT_EQ(ArenaDailyRewardTable::GetByStanding(1), ArenaDailyRewardTable::GetAll().front());
  // A standing beyond the closed bands must fall through to the open one at the end. This holds
  // only while the last closed band ends below 100000, so a season with larger bands needs a
  // larger probe here.
  EXPECT_EQ(ArenaSeasonRewardTable::GetByStanding(100000), ArenaSeasonRewardTable::GetAll().back());

  for (const auto& [kind, bot] : ArenaBotTable::GetAll()) {
    const std::string where = "arena bot " + std::to_string(kind);
    // Negating a player id of -7 gives bot 7. A kind of 0 or less could not be reached from a
    // negative player id.
    EXPECT_GE(kind, 1) << where << ": bots are found by the negated player id";
    EXPECT_NE(ArenaTierTable::Get(bot->mTier), nullptr) << where;
    EXPECT_FALSE(bot->mNameKey.empty()) << where;
    EXPECT_TRUE(1 <= bot->mAccountLevel && bot->mAccountLevel <= kSampleBundleModeMaxAccountLevel) << where;
    EXPECT_NE(AvatarTable::Get(bot->mAvatar), nullptr) << where << ": avatar " << bot->mAvatar;
  }
}

TEST_F(SampleBundleModeTest, XarenaBandsCoverEveryRankAndBotsFieldThreeSampleTeams) {
  // Every rank from 1 to the last band's end lies in exactly one band; rank 0 has its
  // own band, and ranks past the last band have none.
  int32_t lastRank = 0;
  for (const auto& [tier, band] : XarenaTierTable::GetAll()) {
    const std::string where = "xarena tier " + std::to_string(tier);
    EXPECT_LE(band->mMinRank, band->mMaxRank) << where;
    // The worst rank that any band covers. It sets the start of the walk below and the first rank
    // that must have no band.
    lastRank = std::max(lastRank, band->mMaxRank);
    // The band for rank 0 is the one for players without a rank, and it may go without honour or
    // rewards.
    if (band->mMaxRank == 0) continue;
    EXPECT_GT(band->mHonorPerMinute, 0) << where;
    EXPECT_FALSE(band->mRewards.empty()) << where;
    for (const auto& reward : band->mRewards) ExpectValidMerch(reward, where);
  }
  // Guards against a vacuous pass: with lastRank at 0 the loop below would not run at all.
  ASSERT_GT(lastRank, 1);
  int32_t previousHonor = 0;
  // Goes from the worst rank to the best, so the honour may only stay or grow. With 3 per minute
  // for ranks 2 to 10 and 5 for rank 1, the walk sees 3 nine times and then 5.
  for (int32_t rank = lastRank; rank >= 1; --rank) {
    size_t holders = 0;
    // Each comparison adds 0 or 1, which makes the sum the number of bands holding this rank: 0
    // shows a gap, 2 an overlap.
    for (const auto& [tier, band] : XarenaTierTable::GetAll())
      holders += band->mMinRank <= rank && rank <= band->mMaxRank;
    // Stops before the lookup below, whose result is used without a null check. With exactly one
    // holder, GetByRank also has only one band it can rightly return.
    ASSERT_EQ(holders, 1u) << "rank " << rank << " lies in " << holders << " bands";
    const auto band = XarenaTierTable::GetByRank(rank);
    EXPECT_GE(band->mHonorPerMinute, previousHonor) << "a better rank earns less honour at rank " << rank;
    previousHonor = band->mHonorPerMinute;
  }
  const auto unranked = XarenaTierTable::GetByRank(0);
  ASSERT_NE(unranked, nullptr);
  EXPECT_EQ(unranked->mMaxRank, 0);
  // The lookup must not stretch the last band to ranks beyond its end.
  EXPECT_EQ(XarenaTierTable::GetByRank(lastRank + 1), nullptr);

  // Bots hold the top ranks without gaps, each with three existing teams of distinct
  // sample heroes.
  const auto& bots = XarenaBotTable::GetAll();
  // The bots are keyed by rank. If each rank from 1 to the number of bots finds a bot, those are
  // all the keys there are, so neither a gap nor a stray rank can exist.
  for (int32_t rank = 1; rank <= static_cast<int32_t>(bots.size()); ++rank) {
    const std::string where = "xarena bot at rank " + std::to_string(rank);
    const auto bot = XarenaBotTable::Get(rank);
    ASSERT_NE(bot, nullptr) << where;
    EXPECT_FALSE(bot->mNamekey.empty()) << where;
    EXPECT_NE(AvatarTable::Get(bot->mAvatar), nullptr) << where;
    EXPECT_TRUE(1 <= bot->mAccountLevel && bot->mAccountLevel <= kSampleBundleModeMaxAccountLevel) << where;
    // Lives outside the team loop on purpose: it collects the heroes of all the bot's teams, so a
    // hero repeated within one team or across two of them is caught.
    std::set<int32_t> fielded;
    for (size_t t = 0; t < XarenaBotTable::kTeams; ++t) {
      EXPECT_GT(bot->mBattlePower[t], 0) << where;
      // The bot holds only indices; the members come from the team table. A missing team ends the
      // test because its members are read next.
      const auto team = XarenaBotTeamTable::Get(bot->mTeamIndex[t]);
      ASSERT_NE(team, nullptr) << where << ": team " << bot->mTeamIndex[t];
      for (const auto& member : team->mTeam) {
        ExpectSampleHero(member.mKind, member.mRarity, member.mLevel, where);
        EXPECT_TRUE(fielded.insert(member.mKind).second) << where << ": hero " << member.mKind << " in two teams";
      }
    }
  }
}

TEST_F(SampleBundleModeTest, XenoEventRunsInTheSeasonAndItsChaptersResolve) {
  // The window holds the season, both ends included.
  EXPECT_EQ(XenoTable::GetActive(kSeasonBegin - 1), nullptr);
  // Probes the first second, the middle and the last second. An exclusive comparison at either end
  // would fail on one of the outer two.
  for (const int64_t now : {kSeasonBegin, kSeasonMiddle, kSeasonEnd}) {
    const auto active = XenoTable::GetActive(now);
    ASSERT_NE(active, nullptr) << now;
    EXPECT_EQ(active->mKind, kSampleXeno);
  }
  // Asks about this event by its kind, so the answer does not depend on whether some other event
  // is open after the season.
  EXPECT_FALSE(XenoTable::IsActive(kSampleXeno, kSeasonEnd + 1));

  for (const auto& [kind, xeno] : XenoTable::GetAll()) {
    const std::string where = "xeno " + std::to_string(kind);
    EXPECT_LT(xeno->mBeginTime, xeno->mEndTime) << where;
    EXPECT_NE(XenoTable::GetXenoMoneyNameKey(kind), "xeno_money_default_name");
    EXPECT_FALSE(xeno->mGoodies.empty()) << where << ": an empty shop";
    // Display orders must differ within one event's shop. Since the set is made anew per event,
    // two events may use the same numbers.
    std::set<int32_t> orders;
    for (const auto& goody : xeno->mGoodies) {
      ExpectValidMerch(goody.mMerchandise, where + " goody");
      EXPECT_GT(goody.mPrice, 0) << where;
      EXPECT_GT(goody.mStock, 0) << where;
      EXPECT_TRUE(orders.insert(goody.mDisplayOrder).second)
          << where << ": display order " << goody.mDisplayOrder << " twice";
    }
    for (const auto& buff : xeno->mBuffs) EXPECT_NE(PawnTable::Get(buff.mPawnKind), nullptr) << where;
    // A filled catalog list is needed for the event to show anything to play, and its catalogs are
    // walked again further down for the reward steps.
    ASSERT_FALSE(XenoChapterTable::GetCatalogs(kind).empty()) << where << " has no chapters";
  }

  // Chapters chain inside their event from its first chapter; their descriptions load
  // and set sample heroes against the player, dropping from pools they define.
  const auto first = XenoChapterTable::GetFirstChapter(kSampleXeno);
  ASSERT_NE(first, nullptr);
  // A prerequisite of 0 means that nothing has to be cleared before, which is what lets a player
  // enter the event.
  EXPECT_EQ(first->mPrerequisite, 0);
  for (const auto& [kind, chapter] : XenoChapterTable::GetAll()) {
    const std::string where = "xeno chapter " + std::to_string(kind);
    ASSERT_NE(XenoTable::Get(chapter->mXeno), nullptr) << where;
    if (chapter->mPrerequisite != 0) {
      const auto before = XenoChapterTable::Get(chapter->mPrerequisite);
      ASSERT_NE(before, nullptr) << where << ": prerequisite " << chapter->mPrerequisite;
      // A prerequisite in another event would lock the chapter to players who never played that
      // event.
      EXPECT_EQ(before->mXeno, chapter->mXeno) << where;
    } else {
      // A chain starts only at the first chapter of a catalog's difficulty (the mixed
      // catalog opens its Normal and Hard chapters at once).
      const auto sameLevel =
          XenoChapterTable::GetChapterByCatalogAndDifficulty(chapter->mXeno, chapter->mCatalog, chapter->mDifficulty);
      // Compares pointers, so it must be the very row that opens its catalog and difficulty, not
      // one with equal content. A second chapter in that list without a prerequisite would be open
      // from the start and fails here.
      EXPECT_EQ(chapter, sameLevel.front()) << where << ": a chain start inside a difficulty";
    }
    // The same three difficulties are walked one by one in the reward check below. A fourth would
    // need both places changed.
    EXPECT_TRUE(1 <= chapter->mDifficulty && chapter->mDifficulty <= 3) << where;
    EXPECT_GT(chapter->mStaminaCost, 0) << where;
    EXPECT_FALSE(chapter->mNameKey.empty() || chapter->mOrderKey.empty()) << where;
    EXPECT_FALSE(chapter->mStageDesc.mStageAssetName.empty()) << where;
    for (const auto& requirement : chapter->mTeamClassRequirement) {
      EXPECT_TRUE(IsSampleClass(requirement.mBaseClass)) << where;
      EXPECT_TRUE(1 <= requirement.mRequirement &&
                  requirement.mRequirement <= static_cast<int16_t>(kSampleBundleModeTeamSize))
          << where;
    }

    // The description is a separate asset named by the chapter row. The check must end the test,
    // because the next line binds a reference to what the pointer refers to.
    ASSERT_NE(chapter->mDesc, nullptr) << where << ": description " << chapter->mDescAssetName << " is missing";
    const ChapterDesc& desc = *chapter->mDesc;
    EXPECT_GT(desc.mChapterLevel, 0) << where;
    for (const auto& reward : desc.mFixedRewards.mRewards) ExpectValidMerch(reward, where + " fixed reward");
    // Gathered before the enemies are visited, since their drop slots refer to these ids. The set
    // belongs to one chapter, so an enemy cannot name a pool that only another description
    // defines.
    std::set<int32_t> pools;
    for (const auto& pool : desc.mPools) {
      pools.insert(pool.mID);
      // A drop stores its merchandise by value while the helper takes a shared pointer, so a
      // temporary copy is wrapped for the call.
      for (const auto& drop : pool.mDrops) ExpectValidMerch(std::make_shared<MerchInfo>(drop.mMerch), where + " drop");
    }
    ASSERT_FALSE(desc.mEnemies.empty()) << where;
    bool keyTarget = false;
    for (const auto& enemy : desc.mEnemies) {
      // The rarity passed is a constant 1, the lowest the helper accepts, so for these enemies the
      // call checks that the hero exists and that the level can be reached.
      ExpectSampleHero(enemy.mPawnKind, 1, enemy.mLevel, where + " enemy " + std::to_string(enemy.mID));
      keyTarget = keyTarget || enemy.mIsKeyTarget > 0;
      for (size_t d = 0; d < ChapterDesc::enemyMaxDrops; ++d) {
        // Pool id 0 marks an unused drop slot, and its chance is not looked at.
        if (enemy.mDropPoolID[d] == 0) continue;
        EXPECT_EQ(pools.count(enemy.mDropPoolID[d]), 1u) << where << ": drop pool " << enemy.mDropPoolID[d];
        // A named pool needs a chance above 0, or it could never drop. The full oddsBase is still
        // allowed.
        EXPECT_TRUE(0 < enemy.mDropPoolChance[d] && enemy.mDropPoolChance[d] <= ChapterDesc::oddsBase) << where;
      }
    }
    // One key target anywhere among the enemies is enough, whatever its position in the list.
    EXPECT_TRUE(keyTarget) << where << ": a rout that no enemy ends";
  }

  // Every catalog and difficulty of several chapters can earn all three reward steps, and
  // has them. A difficulty of one chapter (the mixed map's catalog, whose chapters cannot
  // reach the later steps) has no reward row, so the screen hides its chests.
  for (const int32_t catalog : XenoChapterTable::GetCatalogs(kSampleXeno)) {
    for (int16_t difficulty = 1; difficulty <= 3; ++difficulty) {
      const auto chapters = XenoChapterTable::GetChapterByCatalogAndDifficulty(kSampleXeno, catalog, difficulty);
      // A catalog need not offer each difficulty. Without chapters there is nothing to earn, and
      // the loop after this one makes sure that no reward row exists for such a combination.
      if (chapters.empty()) continue;
      const std::string where = "xeno catalog " + std::to_string(catalog) + " difficulty " + std::to_string(difficulty);
      const auto rewards = XenoChapterRewardTable::Get(kSampleXeno, catalog, difficulty);
      // Here the absence of a row is the correct result, so the null is expected and continue
      // keeps it from reaching the ASSERT below.
      if (chapters.size() == 1) {
        EXPECT_EQ(rewards, nullptr) << where << ": chests that can never open";
        continue;
      }
      // The best total is the number of chapters times the best result of one. If a chapter gave
      // at most 3 and the last step asked for 9, three chapters would just reach it, while two
      // would stop at 6.
      EXPECT_GE(static_cast<int32_t>(chapters.size()) * Defines::HighestChapterPerformance,
                Defines::HighestXenoCatalogPerformance)
          << where << ": the last reward step cannot be reached";
      ASSERT_NE(rewards, nullptr) << where;
      for (const auto& step : rewards->mRewards) {
        // The first slot of each step decides whether the step gives anything; the slots after it
        // may be empty.
        EXPECT_NE(step[0]->mType, MerchType::Nothing) << where << ": a step without reward";
        for (const auto& reward : step) ExpectEmptyOrValidMerch(reward, where);
      }
    }
  }
  // The reverse of the check above: it starts from the reward rows and finds any whose event,
  // catalog and difficulty have no chapter.
  for (const auto& [key, rewards] : XenoChapterRewardTable::GetAll()) {
    EXPECT_FALSE(
        XenoChapterTable::GetChapterByCatalogAndDifficulty(rewards->mXeno, rewards->mCatalog, rewards->mDifficulty)
            .empty())
        << "catalog rewards without chapters, key " << key;
  }
}

TEST_F(SampleBundleModeTest, LegionCatalogChaptersChainAndPlayerChaptersHaveEnemyBuffs) {
  for (const auto& [kind, catalog] : LegionCatalogTable::GetAll()) {
    const std::string where = "legion catalog " + std::to_string(kind);
    EXPECT_FALSE(catalog->mNameKey.empty()) << where;
    // One scale per class. As the entries are keyed by class, a full count together with the class
    // check below means that no class is left out or listed twice.
    EXPECT_EQ(catalog->mAttributeScaleMap.size(), static_cast<size_t>(LegionCatalogTable::PawnClassCount)) << where;
    bool changesSomething = false;
    for (const auto& [baseClass, scale] : catalog->mAttributeScaleMap) {
      EXPECT_TRUE(IsSampleClass(baseClass)) << where;
      EXPECT_GT(scale.mHitpoint, 0.0f) << where;
      EXPECT_GT(scale.mMaxAttack, 0.0f) << where;
      EXPECT_TRUE(0.0f <= scale.mHealReceiveDown && scale.mHealReceiveDown < 1.0f) << where;
      // GetScaledAttrMap returns no entries for a scale that changes nothing, so the flag turns
      // true as soon as one class is really affected.
      changesSomething = changesSomething || !LegionCatalogTable::GetScaledAttrMap(scale).empty();
    }
    EXPECT_TRUE(changesSomething) << where << ": a season without buffs or debuffs";

    // Chapter n of catalog c is 3000000 + c * 1000 + n, each needing the one before.
    const auto chapters = LegionChapterTable::GetChaptersByCatalog(kind);
    ASSERT_FALSE(chapters.empty()) << where;
    // Position matters here: the n-th element must be the n-th chapter, so the lookup has to
    // return a catalog's chapters in playing order.
    for (size_t n = 0; n < chapters.size(); ++n) {
      const auto& chapter = chapters[n];
      const std::string at = "legion chapter " + std::to_string(chapter->mKind);
      // For catalog 2 the first chapter is 3000000 + 2000 + 0 + 1 = 3002001 and the second
      // 3002002. The scheme leaves room for 999 chapters in a catalog: chapter 1001 of catalog 1
      // would also come out as 3002001.
      EXPECT_EQ(chapter->mKind, 3000000 + kind * 1000 + static_cast<int32_t>(n) + 1) << at;
      // The conditional keeps chapters[n - 1] from being evaluated for the first chapter, where n
      // - 1 would wrap around.
      EXPECT_EQ(chapter->mPrerequisite, n == 0 ? 0 : chapters[n - 1]->mKind) << at;
      EXPECT_FALSE(chapter->mRewards.empty()) << at;
      for (const auto& reward : chapter->mRewards) ExpectValidMerch(reward, at);
      const bool fromPlayer = chapter->mEnemySource == LegionChapterTable::EnemySource::fromPlayer;
      // Compares two truths, so both mismatches fail: a chapter with enemies from players but no
      // buff row, and a buff row on a chapter whose enemies come from elsewhere.
      EXPECT_EQ(LegionEnemyBuffTable::Get(chapter->mKind) != nullptr, fromPlayer)
          << at << ": enemy buffs and source disagree";
      if (fromPlayer) {
        // Rank 1 is the best, so the highest rank is the smaller number: a range of 5 to 20 passes
        // and 20 to 5 fails.
        EXPECT_TRUE(1 <= chapter->mEnemyRankHighest && chapter->mEnemyRankHighest <= chapter->mEnemyRankLowest) << at;
      }
    }
  }
  // Catches buff rows whose chapter does not exist at all, which the walk over the catalogs cannot
  // see.
  for (const auto& [chapter, buff] : LegionEnemyBuffTable::GetAll()) {
    EXPECT_NE(LegionChapterTable::Get(chapter), nullptr) << "enemy buffs of no chapter " << chapter;
    EXPECT_GT(buff->mAttributeScale.mHitpoint, 0.0f);
  }
}

TEST_F(SampleBundleModeTest, GuildLevelsPositionsAndDelegationsFit) {
  // Levels run from 1 without gaps; capacity never shrinks; every level but the last
  // needs experience to advance.
  const auto& levels = GuildLevelTable::GetAll();
  for (size_t i = 0; i < levels.size(); ++i) {
    const std::string where = "guild level " + std::to_string(levels[i]->lv);
    // Position i must hold level i + 1, which excludes gaps, duplicates and wrong order in a
    // single comparison.
    EXPECT_EQ(levels[i]->lv, static_cast<int16_t>(i + 1)) << where;
    EXPECT_GT(levels[i]->count, 0) << where;
    if (i > 0) {
      EXPECT_GE(levels[i]->count, levels[i - 1]->count) << where;
    }
    // The top level is exempt, as no further level follows that its experience could lead to.
    if (i + 1 < levels.size()) {
      EXPECT_GT(levels[i]->exp, 0) << where;
    }
  }

  // Positions 1-3 once each: the master holds every right, and no lower position holds a
  // right its superior lacks.
  ASSERT_EQ(GuildOfficialTable::GetAll().size(), 3u);
  // Walks the permissions by number from 0 up to GuildWar. An enumerator placed after GuildWar is
  // covered only if this bound moves with it.
  for (int32_t p = 0; p <= static_cast<int32_t>(GuildPermission::GuildWar); ++p) {
    const auto permission = static_cast<GuildPermission>(p);
    EXPECT_TRUE(GuildOfficialTable::HasPermission(1, permission)) << "permission " << p;
    for (int16_t position = 2; position <= 3; ++position) {
      if (GuildOfficialTable::HasPermission(position, permission)) {
        // Comparing each position with the one directly above is enough: if 2 holds all that 3
        // holds, and 1 all that 2 holds, then 1 holds all that 3 holds.
        EXPECT_TRUE(GuildOfficialTable::HasPermission(static_cast<int16_t>(position - 1), permission))
            << "position " << position << " permission " << p;
      }
    }
  }
  // The name is a number that serves as a language key. The language test turns it into text and
  // looks it up.
  for (const auto& official : GuildOfficialTable::GetAll()) EXPECT_GT(official->name, 0);

  std::set<int32_t> delegations;
  for (const auto& quest : GuildQuestTable::AllData()) {
    const std::string where = "delegation " + std::to_string(quest->mIndex);
    EXPECT_TRUE(delegations.insert(quest->mIndex).second) << where << " twice";
    EXPECT_GT(quest->mLastTime, 0) << where;
    // A required level that does not exist could never be reached, and the delegation would stay
    // locked.
    EXPECT_NE(GuildLevelTable::Get(quest->mRequireGuildLevel), nullptr) << where;
    EXPECT_FALSE(quest->mRewards.empty()) << where;
    for (const auto& reward : quest->mRewards) ExpectValidMerch(reward, where);
    for (const auto& requirement : quest->mClassRequirement)
      EXPECT_TRUE(IsSampleClass(requirement.mBaseClass)) << where;
    // Judged by the list the row itself derives, and not by the number of requirement entries,
    // since one entry may stand for several heroes.
    EXPECT_LE(quest->GetRequiredClasses().size(), kSampleBundleModeTeamSize)
        << where << ": more heroes than a team holds";
  }
  const auto& parties = GuildQuestPartyTable::GetAll();
  for (size_t i = 0; i < parties.size(); ++i) {
    // The party index is its position plus 1, and each further party must cost more than the one
    // before.
    EXPECT_EQ(parties[i]->mIndex, static_cast<int32_t>(i + 1));
    if (i > 0) {
      EXPECT_GT(parties[i]->mCost, parties[i - 1]->mCost);
    }
  }
}

TEST_F(SampleBundleModeTest, GuildCampaignChainsAndGuildWarRunsInTheSeason) {
  // The campaign walks from the first chapter through every chapter in challenge order.
  const auto& order = GuildChapterTable::GetAllByChallengeOrder();
  ASSERT_FALSE(order.empty());
  // Chapter 0 stands for "nothing cleared yet", so the next chapter after it is the first of the
  // campaign.
  auto chapter = GuildChapterTable::GetNextChapter(0);
  for (const auto& expected : order) {
    // Stops on the first difference. This also keeps a null chapter, which a chain that ends too
    // early would give, from being read below.
    ASSERT_EQ(chapter, expected);
    const std::string where = "guild chapter " + std::to_string(chapter->mKind);
    EXPECT_GT(chapter->mBossHitPoints, 0) << where;
    EXPECT_FALSE(chapter->mBanner.empty()) << where;
    EXPECT_FALSE(chapter->mBattleRewards.empty() || chapter->mFinalRewards.empty()) << where;
    for (const auto& reward : chapter->mBattleRewards) ExpectValidMerch(reward, where);
    for (const auto& reward : chapter->mFinalRewards) ExpectValidMerch(reward, where);
    // Moves along the chain while the loop moves along the challenge order. For chapters A, B and
    // C the steps are 0 to A, A to B, B to C, and from C to null, which the check after the loop
    // expects.
    chapter = GuildChapterTable::GetNextChapter(chapter->mKind);
  }
  EXPECT_EQ(chapter, nullptr);

  // Damage rank bands run from rank 1 without gaps, better ranks earning no less.
  int32_t nextRank = 1;
  float previousRate = 0.0f;
  for (const auto& band : GuildChapterRewardTable::GetAll()) {
    // After a band from 1 to 3, nextRank is 4, so the next band must start at 4: a start at 5
    // leaves a gap and one at 3 an overlap.
    EXPECT_EQ(band->mMinRank, nextRank);
    EXPECT_LE(band->mMinRank, band->mMaxRank);
    EXPECT_GT(band->mBonusRate, 0.0f);
    // Skips the first band, for which previousRate still holds its initial 0 and any positive rate
    // would look like a rise.
    if (nextRank > 1) {
      EXPECT_LE(band->mBonusRate, previousRate);
    }
    previousRate = band->mBonusRate;
    nextRank = band->mMaxRank + 1;
  }

  // Season 1 takes applications, then matches, inside the season; before it, it is
  // the next season.
  const auto season = GuildWarTable::GetActive(kSeasonMiddle);
  ASSERT_NE(season, nullptr);
  EXPECT_EQ(season->mSeason, kSampleGuildWarSeason);
  EXPECT_EQ(GuildWarTable::GetActive(kSeasonBegin - 1), nullptr);
  // One day before the season nothing is active, yet the nearest season must already be this one,
  // found as the same row and not confused with the other seasons of the sample.
  EXPECT_EQ(GuildWarTable::GetNearestActive(kSeasonBegin - 86400), season);
  EXPECT_EQ(GuildWarTable::GetActive(kSeasonEnd + 1), nullptr);
  // The sample's other seasons stand around the transcripts' clock, one signing up and
  // one at war there (a transcript names the one it plays), so they may overlap.
  for (const auto& [number, war] : GuildWarTable::GetAll()) {
    const std::string where = "guild war season " + std::to_string(number);
    EXPECT_LE(war->mApplyBeginTime, war->mApplyEndTime) << where;
    // Strict, unlike the two checks around it: both windows include their ends, so a shared second
    // would belong to signing up and to the war at once.
    EXPECT_LT(war->mApplyEndTime, war->mMatchBeginTime) << where;
    EXPECT_LE(war->mMatchBeginTime, war->mMatchEndTime) << where;
  }
  // In the same unit as the season times and 34440000 seconds before kSeasonBegin, so season 1 of
  // the guild war cannot be what satisfies the two conditions below.
  constexpr int64_t kTranscriptClock = 1'767'000'000;
  bool signingUp = false, atWar = false;
  for (const auto& [number, war] : GuildWarTable::GetAll()) {
    // The results are collected over all seasons, because two different ones are needed: within
    // one season signing up ends before the matches begin, so it can never supply both.
    signingUp |= war->mApplyBeginTime <= kTranscriptClock && kTranscriptClock <= war->mApplyEndTime;
    atWar |= war->mMatchBeginTime <= kTranscriptClock && kTranscriptClock <= war->mMatchEndTime;
  }
  EXPECT_TRUE(signingUp && atWar);

  int32_t previous = 0;
  for (const auto& band : GuildWarGuildRewardTable::GetAll()) {
    // Starting from 0, this requires a rank of at least 1 in the first band and a strictly rising
    // rank after it.
    EXPECT_GT(band->mRank, previous);
    EXPECT_GT(band->mMemberRewardCoefficient, 0.0f);
    for (const auto& reward : band->mRewards) ExpectValidMerch(reward, "guild war band " + std::to_string(band->mRank));
    previous = band->mRank;
  }
  // The member bands are a table of their own whose ranks start over, so the comparison value must
  // be reset.
  previous = 0;
  for (const auto& band : GuildWarGuildMemberRewardTable::GetAll()) {
    EXPECT_GT(band->mRank, previous);
    EXPECT_FALSE(band->mRewards.empty());
    for (const auto& reward : band->mRewards)
      ExpectValidMerch(reward, "guild war member band " + std::to_string(band->mRank));
    previous = band->mRank;
  }
  // The best rank must find the first band, which ties the lookup to the order checked just above.
  EXPECT_EQ(GuildWarGuildMemberRewardTable::Get(1), GuildWarGuildMemberRewardTable::GetAll().front());
}

TEST_F(SampleBundleModeTest, RealmLevelsRunWithoutGapsAndThePassportResolves) {
  // Levels 1 to the top sit at their positions; each level costs more than the one
  // before and its enemies are never weaker.
  const auto& levels = RealmLevelTable::GetAll();
  // Compares the number of rows with the top level, so that the position check below covers each
  // level up to it.
  ASSERT_EQ(static_cast<int32_t>(levels.size()), RealmLevelTable::maxLevel());
  for (size_t i = 0; i < levels.size(); ++i) {
    const auto& row = levels[i];
    const std::string where = "realm level " + std::to_string(row->mLevel);
    EXPECT_EQ(row->mLevel, static_cast<int16_t>(i + 1)) << where;
    EXPECT_EQ(RealmLevelTable::Get(row->mLevel), row) << where;
    EXPECT_LE(row->mMinLootValue, row->mMaxLootValue) << where;
    EXPECT_GT(row->mEnemyScale.mHitpoint, 0.0f) << where;
    // The first level has no predecessor, and levels[i - 1] would be out of range for it.
    if (i == 0) continue;
    EXPECT_GT(row->mRequireExperience, levels[i - 1]->mRequireExperience) << where;
    EXPECT_GE(row->mEnemyScale.mHitpoint, levels[i - 1]->mEnemyScale.mHitpoint) << where;
    EXPECT_GE(row->mEnemyScale.mMaxAttack, levels[i - 1]->mEnemyScale.mMaxAttack) << where;
  }
  // One past the top must give null rather than the last row or a read beyond the end.
  EXPECT_EQ(RealmLevelTable::Get(static_cast<int16_t>(RealmLevelTable::maxLevel() + 1)), nullptr);

  // Both tracks hold rewards at rising requirements; each row is found by its kind.
  for (const auto type : {RealmPassportType::Normal, RealmPassportType::Platinum}) {
    const auto track = RealmPassportTable::GetDataByPassport(type);
    ASSERT_FALSE(track.empty()) << "passport type " << static_cast<int32_t>(type);
    // Reset per track: the requirements rise within each of the two tracks, and the first must be
    // above 0.
    int32_t previous = 0;
    for (const auto& row : track) {
      const std::string where = "passport reward " + std::to_string(row->mKind);
      // Expects the very same row back. If two rows shared a kind, in one track or across both,
      // the lookup could return only one of them and the other would fail here.
      EXPECT_EQ(RealmPassportTable::GetData(row->mKind), row) << where;
      EXPECT_GT(row->mRequirement, previous) << where;
      previous = row->mRequirement;
      ExpectValidMerch(row->mReward, where);
    }
  }
  // Together the two tracks must account for the whole table. A row of another passport type would
  // appear in neither list and make the sum too small.
  EXPECT_EQ(RealmPassportTable::GetDataByPassport(RealmPassportType::Normal).size() +
                RealmPassportTable::GetDataByPassport(RealmPassportType::Platinum).size(),
            RealmPassportTable::GetAll().size());

  // The paid track is on sale, and its product is in the product index.
  const auto bundle = RealmPassportBundleTable::Get(RealmPassportType::Platinum);
  ASSERT_NE(bundle, nullptr);
  EXPECT_FALSE(bundle->mNameKey.empty());
  // Follows the purchase path: passport type to bundle, bundle to product id, product id to the
  // entry in the shop's index, whose shop type must send the purchase back to the passport.
  const auto product = ShopBundlesTable::GetByProductId(bundle->mProductId);
  ASSERT_NE(product, nullptr) << bundle->mProductId;
  EXPECT_EQ(product->mShopType, ShopType::RealmPassportBundle);

  std::vector<int32_t> maxima;
  for (const auto& band : RealmLeaderboardRewardTable::GetAll()) {
    maxima.push_back(band->mMaxStandingInclusive);
    EXPECT_NE(band->mRewards[0]->mType, MerchType::Nothing);
    for (const auto& reward : band->mRewards) ExpectEmptyOrValidMerch(reward, "realm leaderboard band");
  }
  // Uses the same rule as the arena bands, so each standing from 1 on finds a reward band here
  // too.
  ExpectRisingBandsEndingOpen(maxima, "realm leaderboard");

  for (const auto& [kind, tutor] : RealmTutorTable::GetAll()) {
    const std::string where = "realm tutor " + std::to_string(kind);
    // The tutor's key is at the same time the kind of the skill gear taught, which is why no
    // separate skill field is read.
    ExpectSkillGear(kind, where);
    EXPECT_LE(tutor->mZoneLevelMin, tutor->mZoneLevelMax) << where;
    // The upper end must be a level that really exists, so the range cannot promise a tutor beyond
    // the top realm level.
    EXPECT_NE(RealmLevelTable::Get(static_cast<int16_t>(tutor->mZoneLevelMax)), nullptr) << where;
    EXPECT_GE(tutor->mMaxUse, 1) << where;
    EXPECT_GT(tutor->mInitialPrice, 0) << where;
  }
}

}  // namespace

namespace {

// The keys of a packed language text ("key=text" lines).
std::set<std::string> LanguageKeys(const std::string& language) {
  std::set<std::string> keys;
  const auto asset = ABM::Load<TextAsset>("localization", language);
  // A missing asset yields an empty set and no failure here. The caller treats an empty set as a
  // missing language and reports its name.
  if (!asset) return keys;
  const std::string text(asset->text());
  size_t start = 0;
  // For "a=1\nb=2" the first pass takes characters 0 to 2 and stores "a", the second starts at 4,
  // finds no line break, uses the size 7 as its end and stores "b". start then becomes 8 and the
  // loop ends.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line need not end with a line break; without this it would be cut with a wrong
    // length.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // The first equals sign separates key and text, so a text may contain more of them: "k=a=b"
    // gives the key "k".
    const size_t equals = line.find('=');
    // Lines without an equals sign, and lines that begin with one, name no key and are left out.
    // The result therefore never contains an empty key.
    if (equals != std::string::npos && equals > 0) keys.insert(line.substr(0, equals));
    start = end + 1;
  }
  return keys;
}

// Gathers the keys of all the mode tables first and then checks the whole list against each
// language, so a key added to a row without a translation fails once per language that lacks it.
TEST_F(SampleBundleModeTest, EveryKeyTheModeRowsNameHasATextInEveryLanguage) {
  std::vector<std::string> named;
  // Some tables store their key as a number, while the language texts are keyed by strings, so
  // these are converted first.
  for (const auto& party : MazeEnemyTable::AllData()) named.push_back(std::to_string(party->mNameKey));
  for (const auto& tier : ArenaTierTable::GetAll()) {
    // The tier list can have empty positions, which must be skipped before the names are read.
    if (tier) {
      named.push_back(tier->mNameKey);
      named.push_back(tier->mFlavorKey);
    }
  }
  for (const auto& [kind, bot] : ArenaBotTable::GetAll()) named.push_back(bot->mNameKey);
  for (const auto& [rank, bot] : XarenaBotTable::GetAll()) named.push_back(bot->mNamekey);
  for (const auto& [kind, xeno] : XenoTable::GetAll()) {
    named.insert(named.end(), {xeno->mXenoNameKey, xeno->mMoneyNameKey, xeno->mMoneyDescKey});
  }
  for (const auto& [kind, chapter] : XenoChapterTable::GetAll())
    named.insert(named.end(), {chapter->mOrderKey, chapter->mNameKey});
  for (const auto& [kind, catalog] : LegionCatalogTable::GetAll()) named.push_back(catalog->mNameKey);
  for (const auto& [kind, chapter] : LegionChapterTable::GetAll())
    named.insert(named.end(), {chapter->mOrderKey, chapter->mNameKey});
  for (const auto& official : GuildOfficialTable::GetAll()) named.push_back(std::to_string(official->name));
  for (const auto& quest : GuildQuestTable::AllData()) named.push_back(std::to_string(quest->mNameIndex));
  for (const auto& [kind, chapter] : GuildChapterTable::GetAll())
    named.insert(named.end(), {chapter->mOrderKey, chapter->mNameKey});
  for (const auto& [type, bundle] : RealmPassportBundleTable::GetAll()) named.push_back(bundle->mNameKey);
  ASSERT_FALSE(named.empty());

  for (const std::string language : {"English", "Chinese", "ChineseT"}) {
    const auto keys = LanguageKeys(language);
    // Stops here because otherwise each gathered key would be reported as missing and bury the
    // real cause.
    ASSERT_FALSE(keys.empty()) << language << " is not in the bundle";
    // An empty name in a row fails here as well, because LanguageKeys never returns an empty key.
    // EXPECT lets one run list each missing key.
    for (const auto& key : named) EXPECT_EQ(keys.count(key), 1u) << "\"" << key << "\" has no text in " << language;
  }
}

}  // namespace
