// The sample game's campaign as the client loads it from the packed bundles: chapters,
// layouts, monsters, loot, rewards, dialogue and chapter descriptions (bundle
// "chapterdesc"), the drop pools, the expedition chapter with its path and boosters,
// the bounty board, the guidance tables and the censorship list. Every id a row names
// must resolve, the campaign must start winnable and grow harder, and the expedition
// must drop real items at every level. The content is described in docs/sample-game.md.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ABM.h"
#include "core/Localization.h"
#include "platform/Asset.h"
#include "support/PackedSampleBundle.h"
#include "support/SampleMerch.h"
#include "tables/AlertEventTable.h"
#include "tables/BountyLevelTable.h"
#include "tables/BountyTaskTable.h"
#include "tables/CampaignCatalogTable.h"
#include "tables/CampaignMapColorTable.h"
#include "tables/CensorshipTable.h"
#include "tables/ChapterCategory.h"
#include "tables/ChapterClearRewardTable.h"
#include "tables/ChapterDesc.h"
#include "tables/ChapterDialogueTable.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/ChapterLevelTable.h"
#include "tables/ChapterLootTable.h"
#include "tables/ChapterMonsterTable.h"
#include "tables/ChapterRewardTable.h"
#include "tables/ChapterTable.h"
#include "tables/CharacterGrowthChaGrowthTable.h"
#include "tables/CharacterGrowthObtainResourcesTable.h"
#include "tables/CharacterGrowthQAndATable.h"
#include "tables/CharacterGrowthRecommendSquadTable.h"
#include "tables/DropTable.h"
#include "tables/ExpeditionBoosterTable.h"
#include "tables/ExpeditionPathTable.h"
#include "tables/FactionTable.h"
#include "tables/GearTable.h"
#include "tables/GuideTable.h"
#include "tables/LoadingTable.h"
#include "tables/LootTable.h"
#include "tables/LootcrateTable.h"
#include "tables/MerchInfo.h"
#include "tables/MerchType.h"
#include "tables/PawnTable.h"
#include "tables/UIHelperTable.h"
#include "tables/UnlockableFeature.h"
#include "tables/UnlockableFeatureTable.h"

namespace {

// Bounds the opening fight: CampaignStartsWinnableAndGrowsHarder allows the first chapter at most
// kTeamSize - 1 monster rows, so 3 with a team of 4.
constexpr int32_t kTeamSize = 4;
// Must equal mMaxChallengeLevel of the expedition rows, and is also the last level the drop checks
// visit. It is brace-converted to int16_t further down, so a value above 32767 would no longer
// compile.
constexpr int32_t kExpeditionLevels = 300;
// Pages are numbered from 1, so each expedition chapter needs a path row for pages 1 to 30.
constexpr int32_t kExpeditionPages = 30;
// Upper end of the allowed mPathID values, which start at 1.
constexpr int32_t kExpeditionPathShapes = 8;
// Highest account level a feature gate may require, and the last level whose unlocked features are
// checked for a text.
constexpr int32_t kMaxAccountLevel = 60;
constexpr int32_t kLastActionType = 54;  // ActionHelper's go-to actions run from 1 to 54

// The expected play order, compared as a whole with the walk through the layout table. The
// difficulty test depends on this order as well, and takes the front entry as the first chapter.
// Adding a chapter means changing this list together with the per-catalogue counts of 10 and 5
// and, if a catalogue ends elsewhere, the 1010 check.
const std::vector<int32_t> kCampaign = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008,
                                        1009, 1010, 2001, 2002, 2003, 2004, 2005};

// The asset names this file covers and whether their table holds rows.
const std::vector<std::pair<std::string, std::function<bool()>>>& CampaignTables() {
  // Built once, on the first call. The lambdas put off the table lookups until the test calls
  // them, so building the list reads no table. Some entries count rows, while others probe one
  // known row, such as chapter 1001 or id 1, and fail if that row is missing even when the table
  // holds others.
  static const std::vector<std::pair<std::string, std::function<bool()>>> tables = {
      {"ChapterData", [] { return !ChapterTable::GetAll().empty(); }},
      {"ChapterLayoutData", [] { return !ChapterLayoutTable::GetAll().empty(); }},
      {"ChapterLevelData", [] { return ChapterLevelTable::Get(1001) != nullptr; }},
      {"ChapterMonsterData", [] { return ChapterMonsterTable::GetMonsters(1001) != nullptr; }},
      {"ChapterLootData", [] { return ChapterLootTable::Get(1001) != nullptr; }},
      {"ChapterRewardData", [] { return !ChapterRewardTable::GetAll().empty(); }},
      {"ChapterClearRewardData", [] { return !ChapterClearRewardTable::GetAll().empty(); }},
      {"ChapterDialogueData", [] { return ChapterDialogueTable::Get(1001) != nullptr; }},
      {"CampaignCatalogData", [] { return CampaignCatalogTable::Get(1) != nullptr; }},
      {"CampaignMapColorData", [] { return !CampaignMapColorTable::AllData().empty(); }},
      {"DropData", [] { return DropTable::Get(1) != nullptr; }},
      {"ExpeditionPathData", [] { return !ExpeditionPathTable::AllData().empty(); }},
      {"ExpeditionBoosterData", [] { return !ExpeditionBoosterTable::GetAll().empty(); }},
      {"BountyLevelData", [] { return !BountyLevelTable::AllData().empty(); }},
      {"BountyTaskData", [] { return !BountyTaskTable::AllData().empty(); }},
      {"UnlockableFeatureData", [] { return !UnlockableFeatureTable::AllData().empty(); }},
      {"LoadingData", [] { return !LoadingTable::AllData().empty(); }},
      {"GuideData", [] { return !GuideTable::GetAll().empty(); }},
      {"UIHelperData", [] { return !UIHelperTable::AllData().empty(); }},
      {"AlertEventData", [] { return AlertEventTable::Get(1) != nullptr; }},
      {"CensorshipData", [] { return !CensorshipTable::phrases().empty(); }},
      {"CharacterGrowthChaGrowthData", [] { return !CharacterGrowthChaGrowthTable::GetAll().empty(); }},
      {"CharacterGrowthObtainResourcesData", [] { return !CharacterGrowthObtainResourcesTable::GetAll().empty(); }},
      {"CharacterGrowthRecommendSquadData", [] { return !CharacterGrowthRecommendSquadTable::GetAll().empty(); }},
      {"CharacterGrowthQAndAData", [] { return !CharacterGrowthQAndATable::GetAll().empty(); }},
  };
  return tables;
}

// Two entries match only if the type and both data fields agree. The drop pool test treats mData1
// as the amount, so the same item in a different quantity does not match.
bool SameMerch(const MerchInfo& a, const MerchInfo& b) {
  return a.mType == b.mType && a.mData0 == b.mData0 && a.mData1 == b.mData1;
}

// The strongest regular (non-boss) monster of a chapter: level and hit-point and attack
// scales, each the highest among the regular monsters.
struct Threat {
  // The zero defaults serve as the starting point of the difficulty comparison, so the first
  // chapter has nothing to fall below.
  int32_t level = 0;
  float hitpoints = 0;
  float attack = 0;
};

// The three maxima are taken independently and may come from different monsters: one at level 5
// with a hit-point scale of 0.8 and one at level 3 with 1.2 give level 5 and 1.2. A list that is
// empty or holds only bosses gives zeros, which the difficulty test reports as an easing if an
// earlier chapter had more.
Threat RegularThreat(const ChapterMonsterTable::MonsterList& monsters) {
  Threat threat;
  for (const auto& monster : monsters) {
    // Bosses are left out because their peak values would set a bar that the ordinary monsters of
    // the next chapter would then have to reach.
    if (monster->mIsBoss) continue;
    // The explicit template argument converts both sides to int32_t, since std::max cannot deduce
    // a type from two different ones.
    threat.level = std::max<int32_t>(threat.level, monster->mLevel);
    threat.hitpoints = std::max(threat.hitpoints, monster->mAttributeScale.mMaxHitpoints);
    threat.attack = std::max(threat.attack, monster->mAttributeScale.mAttack);
  }
  return threat;
}

}  // namespace

using SampleBundleCampaignTest = PackedSampleTextsFixture;

// Checks the loading itself, before the other tests look at content. It uses EXPECT inside the
// loops, so one run reports every asset that is missing, unregistered or empty instead of stopping
// at the first.
TEST_F(SampleBundleCampaignTest, EveryTextLoadsCleanlyAndHoldsRows) {
  EXPECT_EQ(mProblems, std::vector<std::string>{});  // no load error, no duplicate-key warning
  for (const auto& [asset, isFilled] : CampaignTables()) {
    // The three checks tell apart where a table got lost: the text is absent from the bundle, no
    // table is registered under its name, or the table was read but gave no rows.
    EXPECT_NE(ABM::Load<TextAsset>("tables", asset), nullptr) << asset << " is not in the bundle";
    EXPECT_NE(Table::Find(asset), nullptr) << asset << " is not registered";
    EXPECT_TRUE(isFilled()) << asset << " loaded no rows";
  }
  // Every chapter row names a description text of the bundle, and that text parsed.
  ASSERT_FALSE(ChapterTable::GetAll().empty());
  // Walks all chapter rows and not just kCampaign, so the expedition chapters need a description
  // too.
  for (const auto& [kind, chapter] : ChapterTable::GetAll()) {
    // The asset name is built from the chapter id, for example "chapter_1001" for chapter 1001.
    // Finding the text is checked apart from mDesc, so a text that exists but did not parse shows
    // up as the second failure alone.
    EXPECT_NE(ABM::Load<TextAsset>("chapterdesc", "chapter_" + std::to_string(kind)), nullptr) << kind;
    EXPECT_NE(chapter->mDesc, nullptr) << "chapter " << kind << " has no description";
  }
}

// Follows the chain of next chapters, compares it with kCampaign, then holds each chapter row
// against its layout row. The later checks use the walked list, so they describe what the tables
// really link together.
TEST_F(SampleBundleCampaignTest, CampaignRunsThroughBothCataloguesInOrder) {
  // The walk the campaign screens take, from no chapter to the end.
  std::vector<int32_t> walked;
  // Zero means "no chapter" at both ends: it asks for the first chapter and is returned after the
  // last. The limit of 100 stops a chain that loops back on itself; the comparison with
  // kCampaign's 15 entries then fails instead of the test hanging.
  for (int32_t chapter = ChapterLayoutTable::GetNextCampaignChapter(0); chapter != 0 && walked.size() < 100;
       chapter = ChapterLayoutTable::GetNextCampaignChapter(chapter)) {
    walked.push_back(chapter);
  }
  EXPECT_EQ(walked, kCampaign);
  // The catalogue number matches the leading digit of the chapter ids: 1001 to 1010 are the ten
  // chapters of catalogue 1, and 2001 to 2005 the five of catalogue 2.
  EXPECT_EQ(ChapterTable::GetCampaignCatalogs(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(ChapterTable::GetFirstCampaignChapter()->mKind, 1001);
  EXPECT_TRUE(ChapterLayoutTable::IsCurChapterLastOfCatalog(1010));
  EXPECT_EQ(ChapterLayoutTable::GetCampaignChapterCountByCatalog(1), 10);
  EXPECT_EQ(ChapterLayoutTable::GetCampaignChapterCountByCatalog(2), 5);

  // Starting at 0 requires the first chapter to have no prerequisite.
  int32_t previous = 0;
  int32_t order = 0;
  for (const int32_t chapter : walked) {
    SCOPED_TRACE("chapter " + std::to_string(chapter));
    const auto row = ChapterTable::Get(chapter);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->mCategory, ChapterCategory::Campaign);
    // The catalogue is stored with the chapter and also derived through the layout table, so both
    // answers have to agree.
    EXPECT_EQ(row->mCatalog, ChapterLayoutTable::GetCatalog(chapter));
    // The chain crosses the catalogue border: 2001 must name 1010 as its prerequisite.
    EXPECT_EQ(row->mPrerequisite, previous);  // each chapter opens after the one before
    EXPECT_GT(row->mStaminaCost, 0);
    EXPECT_NE(PawnTable::Get(row->mPresenter), nullptr);
    const auto layout = ChapterLayoutTable::Get(chapter);
    ASSERT_NE(layout, nullptr);
    // The order runs on across both catalogues without restarting: 1010 is 10th and 2001 is 11th.
    // A gap or a repeated number fails from that chapter on.
    EXPECT_EQ(layout->mPresetOrder, ++order);
    // The stage is named in both the layout and the chapter row, so changing a chapter's stage
    // means editing the two tables together.
    EXPECT_EQ(layout->mStageDesc.mStageBundleName, row->mStageDesc.mStageBundleName);
    EXPECT_EQ(layout->mStageDesc.mStageAssetName, row->mStageDesc.mStageAssetName);
    EXPECT_GE(CampaignMapColorTable::GetUseColorType(chapter), 0) << "no map colour";
    previous = chapter;
  }

  // Each catalogue has its page, its whole-page reward and major chapters that exist.
  for (const int32_t catalog : ChapterTable::GetCampaignCatalogs()) {
    SCOPED_TRACE("catalogue " + std::to_string(catalog));
    const auto page = CampaignCatalogTable::Get(catalog);
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->mMajorChapters.empty());
    // A major chapter is listed by its index within the catalogue, not by its chapter id, so it is
    // translated through GetCampaignChapter before the id is validated.
    for (const int32_t index : page->mMajorChapters) {
      EXPECT_TRUE(ChapterLayoutTable::IsValidChapter(ChapterLayoutTable::GetCampaignChapter(catalog, index),
                                                     ChapterCategory::Campaign))
          << "major chapter " << index;
    }
    const auto reward = ChapterRewardTable::Get(catalog, 1);
    ASSERT_NE(reward, nullptr);
    // Looks at the first reward list of the row. Its slots may be empty, hence the check that
    // accepts an empty entry.
    for (const auto& merch : reward->mRewards[0]) ExpectEmptyOrValidMerch(merch, "catalogue reward");
  }
}

// Joins the per-chapter tables on the chapter id and then compares them with the parsed
// description. Chapter data is stored on both sides, so an edit to levels, enemies, bosses or
// dialogue has to be made in both or this test fails.
TEST_F(SampleBundleCampaignTest, EveryChapterResolvesItsMonstersLootRewardsDialogueAndDescription) {
  for (const int32_t chapter : kCampaign) {
    SCOPED_TRACE("chapter " + std::to_string(chapter));
    const auto row = ChapterTable::Get(chapter);
    ASSERT_NE(row, nullptr);
    // A guard for the later mLevel comparison, which dereferences this row without checking it
    // again.
    ASSERT_NE(ChapterLevelTable::Get(chapter), nullptr);

    const auto monsters = ChapterMonsterTable::GetMonsters(chapter);
    ASSERT_NE(monsters, nullptr);
    ASSERT_FALSE(monsters->empty());
    bool keyTarget = false;
    for (const auto& monster : *monsters) {
      SCOPED_TRACE("monster " + std::to_string(monster->mID));
      EXPECT_NE(PawnTable::Get(monster->mPawnkind), nullptr) << "not a sample hero: " << monster->mPawnkind;
      EXPECT_GE(monster->mLevel, 1);
      EXPECT_GE(monster->mSpawnCount, 1);
      EXPECT_GT(monster->mModelScale, 0.0f);
      EXPECT_GT(monster->mAttributeScale.mMaxHitpoints, 0.0f);
      EXPECT_GT(monster->mAttributeScale.mAttack, 0.0f);
      EXPECT_GT(monster->mAttributeScale.mDefense, 0.0f);
      keyTarget = keyTarget || monster->mIsKeyTarget;
      // The rule goes one way only: a boss has to be a key target and stand in a major chapter,
      // but a key target need not be a boss.
      if (monster->mIsBoss) {
        EXPECT_TRUE(monster->mIsKeyTarget) << "a boss is the key target";
        EXPECT_TRUE(CampaignCatalogTable::IsMajorChapter(chapter)) << "a boss fights in a major chapter";
      }
    }

    const auto loot = ChapterLootTable::Get(chapter);
    ASSERT_NE(loot, nullptr);
    // The loot row points to a loot kind in another table, so removing that kind would leave the
    // chapter with a dangling reference.
    EXPECT_NE(LootTable::Get(loot->mLootKind), nullptr) << "loot kind " << loot->mLootKind;
    // The account experience appears in both the loot row and the chapter row and must be the same
    // number in each.
    EXPECT_EQ(loot->mPermanentReward.mAccountExp, row->mAccountExperience);
    EXPECT_GT(loot->mPermanentReward.mMoney0, 0);
    EXPECT_GT(loot->mPermanentReward.mPawnExp, 0);
    EXPECT_FALSE(loot->mClearRewards.empty());
    for (const auto& merch : loot->mClearRewards) ExpectValidMerch(*merch, "clear reward");
    const auto clear = ChapterClearRewardTable::Get(chapter);
    ASSERT_NE(clear, nullptr);
    for (const auto& merch : clear->mRewards) ExpectEmptyOrValidMerch(merch, "chapter reward");

    const auto dialogue = ChapterDialogueTable::Get(chapter);
    ASSERT_NE(dialogue, nullptr);
    EXPECT_FALSE(dialogue->mOpeningSequence.empty());
    EXPECT_FALSE(dialogue->mEndingSequence.empty());

    // The description tells the same chapter as the tables do.
    ASSERT_NE(row->mDesc, nullptr);
    const ChapterDesc& desc = *row->mDesc;
    // The expedition block is what sets the two sorts of description apart: campaign chapters must
    // not have one, while the expedition test requires it.
    EXPECT_FALSE(desc.mExpeditionRewards.has_value());
    EXPECT_EQ(desc.mChapterLevel, ChapterLevelTable::Get(chapter)->mLevel);
    EXPECT_EQ(desc.mOpeningSequence, dialogue->mOpeningSequence);
    EXPECT_EQ(desc.mEndingSequence, dialogue->mEndingSequence);
    for (const auto& merch : desc.mFixedRewards.mRewards) ExpectValidMerch(*merch, "fixed reward");
    // Stops the test on a mismatch, because the loop below uses one index for both lists. The
    // lists must also be in the same order, since enemy i is compared with monster i and not
    // looked up by id.
    ASSERT_EQ(desc.mEnemies.size(), monsters->size());
    for (size_t i = 0; i < monsters->size(); ++i) {
      const auto& enemy = desc.mEnemies[i];
      const auto& monster = *(*monsters)[i];
      EXPECT_EQ(enemy.mID, monster.mID);
      EXPECT_EQ(enemy.mPawnKind, monster.mPawnkind);
      EXPECT_EQ(enemy.mLevel, monster.mLevel);
      // The description stores the boss mark as a number and the monster table as a bool, so the
      // number is reduced to zero or non-zero first.
      EXPECT_EQ(enemy.mIsBoss != 0, monster.mIsBoss);
      for (size_t k = 0; k < ChapterDesc::enemyMaxDrops; ++k) {
        // An enemy has a fixed number of drop slots, and a chance of 0 marks an unused one. Its
        // pool id is skipped, as it need not name a pool.
        if (enemy.mDropPoolChance[k] == 0) continue;
        // The pool must be in this same description; a pool of that id in DropTable alone would
        // not satisfy the check.
        EXPECT_TRUE(std::any_of(desc.mPools.begin(), desc.mPools.end(),
                                [&](const auto& pool) { return pool.mID == enemy.mDropPoolID[k]; }))
            << "enemy " << enemy.mID << " drops from the missing pool " << enemy.mDropPoolID[k];
      }
    }

    // What the chapter screen lists is real, and each description pool gives only what
    // the drop pool of the same id can give.
    const auto listed = desc.AllPossibleDrops(true, 0, true);
    EXPECT_FALSE(listed.empty());
    for (const auto& merch : listed) ExpectValidMerch(*merch, "listed drop");
    for (const auto& pool : desc.mPools) {
      SCOPED_TRACE("pool " + std::to_string(pool.mID));
      ASSERT_GE(pool.mSize, 1);
      // One direction is checked: what the description's pool lists must be in the table's pool,
      // while the table may hold more. If the table offers nothing for this id, any_of runs over
      // an empty list and each drop is reported.
      const auto possible = DropTable::AllPossibleDrops(pool.mID, false);
      for (const auto& drop : pool.mDrops) {
        // SameMerch compares the amount as well, so listing 200 of an item the table gives in lots
        // of 100 is a failure.
        EXPECT_TRUE(std::any_of(possible.begin(), possible.end(),
                                [&](const auto& merch) { return SameMerch(*merch, drop.mMerch); }))
            << DescribeMerch(drop.mMerch) << " is not in the drop pool";
      }
    }
  }
}

// Pins the opening chapter to fixed limits, then compares each chapter with the one before it. The
// second part reads kCampaign in order, so its result depends on that list being the play order.
TEST_F(SampleBundleCampaignTest, CampaignStartsWinnableAndGrowsHarder) {
  // The first chapter: a few regular monsters at level 1, weaker than heroes of the
  // same level, of heroes a new account pulls at rarity 1.
  const auto first = ChapterMonsterTable::GetMonsters(kCampaign.front());
  ASSERT_NE(first, nullptr);
  EXPECT_LE(static_cast<int32_t>(first->size()), kTeamSize - 1);
  EXPECT_EQ(ChapterLevelTable::Get(kCampaign.front())->mLevel, 1);
  for (const auto& monster : *first) {
    EXPECT_FALSE(monster->mIsBoss);
    EXPECT_EQ(monster->mLevel, 1);
    // The bound is strict: a scale of exactly 1.0 would already make the monster a hero's equal
    // and fails.
    EXPECT_LT(monster->mAttributeScale.mMaxHitpoints, 1.0f);
    EXPECT_LT(monster->mAttributeScale.mAttack, 1.0f);
    const auto hero = PawnTable::Get(monster->mPawnkind);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->mPullRarityMin, 1);
  }

  // Along the campaign, neither the recommended level nor the regular monsters ever ease.
  int32_t level = 0;
  // Each comparison uses "not less than", so a plateau is fine but a dip is not: levels 1, 1, 2
  // pass, while 1, 2, 1 fail at the third chapter.
  Threat last;
  size_t count = 0;
  for (const int32_t chapter : kCampaign) {
    SCOPED_TRACE("chapter " + std::to_string(chapter));
    const auto monsters = ChapterMonsterTable::GetMonsters(chapter);
    ASSERT_NE(monsters, nullptr);
    const Threat threat = RegularThreat(*monsters);
    EXPECT_GE(ChapterLevelTable::Get(chapter)->mLevel, level);
    EXPECT_GE(threat.level, last.level);
    EXPECT_GE(threat.hitpoints, last.hitpoints);
    EXPECT_GE(threat.attack, last.attack);
    // Counts monster rows, bosses included, and does not multiply by mSpawnCount.
    EXPECT_GE(monsters->size(), count);
    level = ChapterLevelTable::Get(chapter)->mLevel;
    // Moves the bar to this chapter, so every chapter is measured against its direct predecessor.
    // After the loop it holds the values of the final chapter.
    last = threat;
    count = monsters->size();
  }
  // Needed because the loop would also accept a campaign that never changes; the last chapter's
  // regular monsters must have a strictly higher level than the first's.
  EXPECT_GT(last.level, RegularThreat(*first).level);
}

// Checks the options of each listed pool one by one, then expands the pool and validates the items
// that come out of it.
TEST_F(SampleBundleCampaignTest, DropPoolsNestSoundlyAndGiveSampleItems) {
  // The pool ids are written out by hand, so a new pool has its own options checked only after its
  // id is added here.
  for (int32_t kind : {1, 2, 3, 4, 5, 6, 11, 12, 21}) {
    SCOPED_TRACE("drop pool " + std::to_string(kind));
    const auto pool = DropTable::Get(kind);
    ASSERT_NE(pool, nullptr);
    for (const auto& option : pool->mOptions) {
      EXPECT_GT(option.mProp, 0);
      // An option is either a reference to another pool or a direct item, and mIsEmbedded says
      // which. The nested pool has to exist; the amount rule below applies to direct items alone.
      if (option.mIsEmbedded) {
        EXPECT_NE(DropTable::Get(option.mPool), nullptr) << "pool " << option.mPool;
      }
      if (!option.mIsEmbedded) {
        // The variation may be at most half the amount, in integer division: 10 allows up to 5, 5
        // allows 2, and a single item allows 0. Even the largest reduction therefore leaves at
        // least one.
        EXPECT_LE(option.mVariation, option.mMerch.mData1 / 2) << "an amount that can vanish";
      }
    }
    const auto drops = DropTable::AllPossibleDrops(kind, true);
    EXPECT_FALSE(drops.empty());
    for (const auto& merch : drops) ExpectValidMerch(*merch, "drop");
  }
}

// Covers the static rows first (path, pools, enemy ranges), then asks for the drop list at each
// level, and finally runs the drop simulation and inspects what it gathered.
TEST_F(SampleBundleCampaignTest, ExpeditionChapterHasItsPathAndDropsAtEveryLevel) {
  const auto expeditions = ChapterTable::GetListOfChallengeChapter();
  ASSERT_FALSE(expeditions.empty());
  ASSERT_NE(ChapterTable::GetFirstExpeditionChapter(), nullptr);
  for (const auto& chapter : expeditions) {
    SCOPED_TRACE("expedition " + std::to_string(chapter->mKind));
    EXPECT_TRUE(ChapterLayoutTable::IsValidChapter(chapter->mKind, ChapterCategory::Challenge));
    // An expedition is itself a Challenge chapter but is unlocked by a Campaign chapter, so the
    // two ids are validated against different categories.
    EXPECT_TRUE(ChapterLayoutTable::IsValidChapter(chapter->mPrerequisite, ChapterCategory::Campaign));
    EXPECT_EQ(chapter->mMaxChallengeLevel, kExpeditionLevels);
    const auto monsters = ChapterMonsterTable::GetMonsters(chapter->mKind);
    ASSERT_NE(monsters, nullptr);
    for (const auto& monster : *monsters) EXPECT_NE(PawnTable::Get(monster->mPawnkind), nullptr);

    for (int32_t page = 1; page <= kExpeditionPages; ++page) {
      const auto path = ExpeditionPathTable::Get(chapter->mKind, page);
      // Asserted because the path is dereferenced on the next line; a missing page ends the test
      // with its number in the message.
      ASSERT_NE(path, nullptr) << "page " << page;
      EXPECT_TRUE(1 <= path->mPathID && path->mPathID <= kExpeditionPathShapes) << "page " << page;
    }

    ASSERT_NE(chapter->mDesc, nullptr);
    // Bound without const, unlike in the campaign test, for the BeginExpeditionDrop and
    // NextExpeditionDrop calls further down.
    ChapterDesc& desc = *chapter->mDesc;
    ASSERT_TRUE(desc.mExpeditionRewards.has_value());
    const auto& rewards = *desc.mExpeditionRewards;
    EXPECT_FALSE(rewards.mMoneyPerHourFormula.empty());
    ASSERT_FALSE(rewards.mDropPoolID.empty());
    // mDropPoolID and mDropPoolWeight are parallel lists: entry i of the second holds the weights
    // of pool i.
    for (size_t i = 0; i < rewards.mDropPoolID.size(); ++i) {
      EXPECT_TRUE(std::any_of(desc.mPools.begin(), desc.mPools.end(),
                              [&](const auto& pool) { return pool.mID == rewards.mDropPoolID[i]; }))
          << "expedition pool " << rewards.mDropPoolID[i] << " is not a pool of the description";
      for (const int32_t weight : rewards.mDropPoolWeight[i]) {
        // Both ends are allowed: 0 means the pool gives nothing at that point, and oddsBase is the
        // full chance.
        EXPECT_TRUE(0 <= weight && weight <= ChapterDesc::oddsBase) << weight;
      }
    }
    // Each level the player can idle at lists real drops; the levels each enemy joins
    // at lie within the chapter.
    for (int32_t level = 1; level <= kExpeditionLevels; ++level) {
      // Tries all 300 levels and not a sample, because the list depends on the level and a gap
      // could sit at a single one.
      const auto drops = desc.AllPossibleDrops(true, level, true);
      ASSERT_FALSE(drops.empty()) << "level " << level;
      for (const auto& merch : drops) ExpectValidMerch(*merch, "expedition drop at level " + std::to_string(level));
    }
    for (const auto& enemy : desc.mEnemies) {
      EXPECT_NE(PawnTable::Get(enemy.mPawnKind), nullptr);
      // Together the three checks keep the range ordered and inside the chapter: 1 <= min <= max
      // <= 300. An enemy met at one level only has min equal to max and passes.
      EXPECT_GE(enemy.mAppearExpeditionLevelMin, 1) << "enemy " << enemy.mID;
      EXPECT_LE(enemy.mAppearExpeditionLevelMin, enemy.mAppearExpeditionLevelMax) << "enemy " << enemy.mID;
      EXPECT_LE(enemy.mAppearExpeditionLevelMax, kExpeditionLevels) << "enemy " << enemy.mID;
    }

    // Twelve hours of idling at the first and the last level gather only real items.
    for (const int16_t level : {int16_t{1}, int16_t{kExpeditionLevels}}) {
      // A fresh list for each level, so items gathered at level 1 cannot hide an empty result at
      // level 300.
      std::vector<std::shared_ptr<MerchInfo>> storage;
      // Has to come before the NextExpeditionDrop calls: those receive only the storage and a
      // number, so the level they drop for is the one given here.
      desc.BeginExpeditionDrop(level, 12, 120, 2027);
      // 720 steps are the minutes in twelve hours, 12 x 60, matching the 12 passed above.
      for (int minute = 0; minute < 720; ++minute) desc.NextExpeditionDrop(storage, 0.2f);
      EXPECT_FALSE(storage.empty()) << "level " << level;
      for (const auto& merch : storage) ExpectValidMerch(*merch, "gathered at level " + std::to_string(level));
    }
  }

  for (const auto& [kind, booster] : ExpeditionBoosterTable::GetAll()) {
    SCOPED_TRACE("booster " + std::to_string(kind));
    EXPECT_GT(booster->mDurationInHour, 0);
    // The sum lets a booster raise just one of the two rates: 0 and 0.5 pass, while 0 and 0 would
    // be a booster with no effect.
    EXPECT_GT(booster->mSilverRateBoost + booster->mDropRateBoost, 0.0f);
  }
}

// Reads the tasks first to count them by star level, then checks the board levels against those
// counts. The order of the two loops matters, since with empty counts every star level would seem
// to have no task.
TEST_F(SampleBundleCampaignTest, BountyBoardLevelsOfferTasksThatExist) {
  const auto& levels = BountyLevelTable::AllData();
  ASSERT_FALSE(levels.empty());
  std::map<int32_t, int32_t> tasksPerStar;
  for (const auto& task : BountyTaskTable::AllData()) {
    SCOPED_TRACE("task " + std::to_string(task->mTaskId));
    // operator[] creates a missing entry as 0, so the first task of a star level counts as 1. The
    // lookups below rely on the same behaviour: a star level without tasks reads as 0 and fails.
    ++tasksPerStar[task->mStarLv];
    EXPECT_GT(task->mHours, 0);
    EXPECT_TRUE(1 <= task->mTotalCount && task->mTotalCount <= 3);
    // The heroes that must meet the rarity are part of the team, so their number cannot exceed it:
    // a task for 3 heroes may ask for 1, 2 or 3 of them.
    EXPECT_TRUE(1 <= task->mRarityCount && task->mRarityCount <= task->mTotalCount);
    EXPECT_TRUE(1 <= task->mRarity && task->mRarity <= 10);
    const auto factions = BountyTaskTable::GetFactions(task->mTaskId);
    ASSERT_TRUE(factions.has_value());
    for (int32_t slot = 0; slot < 3; ++slot) {
      const int32_t faction = (*factions)[static_cast<size_t>(slot)];
      // Slots are counted from 0, so a task for 2 heroes uses slots 0 and 1 and must leave slot 2
      // at 0. A slot in use may also hold 0, and then no faction row is looked up.
      if (slot >= task->mTotalCount) {
        EXPECT_EQ(faction, 0) << "a faction for a slot the task does not have";
      }
      if (faction != 0) {
        EXPECT_NE(FactionTable::Get(faction), nullptr) << "faction " << faction;
      }
    }
    ASSERT_NE(task->mReward, nullptr);
    ExpectValidMerch(*task->mReward, "task reward");
  }

  int32_t expected = 1;
  for (const auto& level : levels) {
    SCOPED_TRACE("board level " + std::to_string(level->mLevel));
    // Board levels must start at 1 and follow each other in table order; 1, 2, 4 fails at the
    // third row.
    EXPECT_EQ(level->mLevel, expected++);
    EXPECT_TRUE(1 <= level->mMinLevel && level->mMinLevel <= level->mMaxLevel);
    // Both ends of the range are included, so a level offering stars 2 to 4 needs at least one
    // task each of 2, 3 and 4.
    for (int32_t star = level->mMinLevel; star <= level->mMaxLevel; ++star) {
      EXPECT_GT(tasksPerStar[star], 0) << "no task of star level " << star;
    }
    const auto conditions = BountyLevelTable::GetConditions(level->mLevel);
    // The highest level is exempt, as there is no further level for its conditions to lead to.
    if (level->mLevel < BountyLevelTable::GetMaxLevel()) {
      EXPECT_FALSE(conditions.empty()) << "a level never left";
    }
    // A condition that asks for tasks of a star level nobody can be given could not be fulfilled.
    for (const auto& [star, count] : conditions) EXPECT_GT(tasksPerStar[star], 0) << "star level " << star;
  }
}

// Goes through the guidance tables one after another and resolves what their rows refer to:
// chapters, heroes, gates and go-to actions. In these rows 0 often means "none", so it is let
// through where the code tests for it.
TEST_F(SampleBundleCampaignTest, GuidanceRowsNameExistingChaptersHeroesAndFeatures) {
  // Feature gates open at existing chapters and reachable account levels.
  for (const auto& gate : UnlockableFeatureTable::AllData()) {
    SCOPED_TRACE("feature " + std::to_string(static_cast<int32_t>(gate->mFeature)) + " " +
                 std::to_string(gate->mParameter));
    // The meaning of mRequirement depends on the condition: a chapter id, an account level or a
    // number of claims. Each case therefore applies its own range.
    switch (gate->mCondition) {
      case UnlockCondition::CampaignChapter:
        EXPECT_TRUE(ChapterLayoutTable::IsValidChapter(gate->mRequirement, ChapterCategory::Campaign))
            << "chapter " << gate->mRequirement;
        break;
      case UnlockCondition::AccountLevel:
        EXPECT_TRUE(1 <= gate->mRequirement && gate->mRequirement <= kMaxAccountLevel);
        break;
      case UnlockCondition::DailyLoginClaimCount:
        EXPECT_GT(gate->mRequirement, 0);
        break;
    }
    if (gate->mFeature == UnlockableFeature::Campaign) {
      // For the Campaign feature, mParameter is the id of the catalogue being opened.
      EXPECT_NE(CampaignCatalogTable::Get(gate->mParameter), nullptr) << "a gate of a missing catalogue";
      // A catalogue opens once the one before it is finished.
      EXPECT_TRUE(ChapterLayoutTable::IsCurChapterLastOfCatalog(gate->mRequirement));
    }
  }
  // The battle result walks the chapter gates in order from the first chapter.
  const auto next = UnlockableFeatureTable::GetNextFeature(0, UnlockCondition::CampaignChapter, 1001, 0);
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(ChapterLayoutTable::IsValidChapter(next->mRequirement, ChapterCategory::Campaign));

  for (const auto& helper : UIHelperTable::AllData()) {
    SCOPED_TRACE("helper " + std::to_string(helper->mGuideID));
    EXPECT_TRUE(1 <= helper->mActionType && helper->mActionType <= kLastActionType);
    EXPECT_GT(helper->mLockedDescID, 0);
    // A hero shard go-to waits for a bare unlock condition (none, a level, a chapter or
    // a login count); an item go-to that waits for a feature names a gate the feature
    // table has.
    if (helper->mType == UIHelperTable::UIHelperType::PawnGachaShardHelper) {
      EXPECT_TRUE(0 <= helper->mUnlockFeature && helper->mUnlockFeature <= 3) << "condition " << helper->mUnlockFeature;
    } else if (helper->mUnlockFeature != 0) {
      // A gate is identified by feature and parameter together, so an existing feature with an
      // unknown parameter still fails. A value of 0 never gets here, as it means the helper waits
      // for nothing.
      EXPECT_NE(
          UnlockableFeatureTable::Get(static_cast<UnlockableFeature>(helper->mUnlockFeature), helper->mUnlockParam),
          nullptr)
          << "feature " << helper->mUnlockFeature << " " << helper->mUnlockParam << " has no gate";
    }
  }

  for (const auto& entry : LoadingTable::AllData()) {
    SCOPED_TRACE("loading entry " + std::to_string(entry->mKeyId));
    // Hero id 0 stands for an entry without a hero; other ids must resolve.
    EXPECT_TRUE(entry->mPawnId == 0 || PawnTable::Get(entry->mPawnId) != nullptr);
    EXPECT_GE(entry->mBGId, 1);
    if (entry->mType == LoadingTable::Type::LoginDays) {
      EXPECT_GT(entry->mCondition, 0);
    }
  }
  // A new player sees a first-days entry; a seasoned one a normal entry.
  ASSERT_NE(LoadingTable::GetRandomData(0), nullptr);
  // Checks the type and not a particular row, because the row is picked at random and any
  // first-days entry is a correct answer.
  EXPECT_EQ(LoadingTable::GetRandomData(0)->mType, LoadingTable::Type::LoginDays);
  ASSERT_NE(LoadingTable::GetRandomData(1000), nullptr);
  EXPECT_EQ(LoadingTable::GetRandomData(1000)->mType, LoadingTable::Type::Normal);

  for (const auto& [type, guide] : GuideTable::GetAll()) {
    SCOPED_TRACE("guide " + std::to_string(static_cast<int32_t>(type)));
    EXPECT_TRUE(1001 <= static_cast<int32_t>(type) && static_cast<int32_t>(type) <= 1202);
    EXPECT_GE(guide->mNumPages, 1);
    // Texts and images are matched to pages by position, so a guide of 3 pages needs exactly 3 of
    // each.
    EXPECT_EQ(guide->mTextContent.size(), static_cast<size_t>(guide->mNumPages));
    EXPECT_EQ(guide->mImageContent.size(), static_cast<size_t>(guide->mNumPages));
  }

  for (const auto& boost : CharacterGrowthChaGrowthTable::GetAll()) {
    EXPECT_TRUE(1 <= boost->mPageTo0 && boost->mPageTo0 <= kLastActionType) << "boost " << boost->mId;
  }
  for (const auto& resource : CharacterGrowthObtainResourcesTable::GetAll()) {
    EXPECT_FALSE(resource->mSubDatas.empty()) << "resource " << resource->mId;
    for (const auto& sub : resource->mSubDatas) {
      EXPECT_TRUE(1 <= sub.mPageTo0 && sub.mPageTo0 <= kLastActionType) << "resource " << resource->mId;
    }
  }
  for (const auto& squad : CharacterGrowthRecommendSquadTable::GetAll()) {
    // The set drops repeated ids, so the size comparison reveals them: heroes 5, 7, 5 give 2
    // against 3. Looping over the set also reports an unknown hero once per squad.
    const std::set<int32_t> heroes(squad->mPawns.begin(), squad->mPawns.end());
    EXPECT_EQ(heroes.size(), squad->mPawns.size()) << "squad " << squad->mId << " names a hero twice";
    for (const int32_t hero : heroes) EXPECT_NE(PawnTable::Get(hero), nullptr) << "squad " << squad->mId;
  }
  EXPECT_EQ(AlertEventTable::Get(3)->mType, AlertEventTable::AlertEventType::ChapterPassed);
}

// Puts each listed phrase inside a sentence and expects it to be both detected and removed, then
// makes sure ordinary hero names pass.
TEST_F(SampleBundleCampaignTest, CensorshipCatchesEveryListedPhraseInSimplifiedChinese) {
  Localization::SetLanguage(SystemLanguage::ChineseSimplified);
  // Without this guard, a switch that did not take effect would let the rest run in another
  // language.
  ASSERT_EQ(Localization::language(), SystemLanguage::ChineseSimplified);
  ASSERT_FALSE(CensorshipTable::phrases().empty());
  for (const auto& phrase : CensorshipTable::phrases()) {
    SCOPED_TRACE(phrase);
    // The phrase gets text on both sides, so a filter that compared whole strings only would fail
    // here.
    const std::string text = "我是" + phrase + "!";
    EXPECT_TRUE(CensorshipTable::HasCensoredPhrase(text));
    // Requires the phrase to be gone but leaves open what replaces it.
    EXPECT_EQ(CensorshipTable::Filter(text).find(phrase), std::string::npos);
  }
  // Hero names are not caught.
  for (const char* name : {"奥德里克", "Aldric"}) EXPECT_FALSE(CensorshipTable::HasCensoredPhrase(name)) << name;
}

// Works in two passes: it first collects the text keys from all the tables, then looks each one up
// in three languages. A new table or key field is covered only once it is added to the collecting
// part.
TEST_F(SampleBundleCampaignTest, EveryKeyTheCampaignRowsNameHasATextInEveryLanguage) {
  std::vector<std::pair<std::string, std::string>> keys;  // key, the row that names it
  // Keeps duplicates on purpose of reporting: a key shared by two rows is listed twice, and a
  // missing text then names both.
  const auto add = [&keys](const std::string& key, const std::string& where) { keys.emplace_back(key, where); };
  for (const auto& [kind, chapter] : ChapterTable::GetAll()) {
    const std::string where = "chapter " + std::to_string(kind);
    add(chapter->mOrderKey, where);
    add(chapter->mNameKey, where);
    add(chapter->mDescKey, where);
    // A chapter without dialogue is skipped here, since this loop covers all chapters; for the
    // campaign chapters another test already demands the row.
    if (const auto dialogue = ChapterDialogueTable::Get(kind)) {
      for (const auto& line : dialogue->mOpeningSequence) add(line, where + " opening");
      for (const auto& line : dialogue->mEndingSequence) add(line, where + " ending");
    }
  }
  for (const int32_t catalog : ChapterTable::GetCampaignCatalogs()) {
    if (const auto page = CampaignCatalogTable::Get(catalog)) {
      add(page->mNameID, "catalogue " + std::to_string(catalog));
    }
  }
  // The level-up screen names the features that open at each account level.
  for (int16_t level = 1; level <= kMaxAccountLevel; ++level) {
    for (const auto& gate : UnlockableFeatureTable::GetFeatureListByLevel(level)) {
      // These keys are not stored in a row but put together from the numbers: feature 7 with
      // parameter 0 would need a text under "feature_7_0". Adding a level gate therefore means
      // adding a text as well.
      add("feature_" + std::to_string(static_cast<int32_t>(gate->mFeature)) + "_" + std::to_string(gate->mParameter),
          "account level " + std::to_string(level));
    }
  }
  for (const auto& level : BountyLevelTable::AllData()) add(level->mNameKey, "bounty level");
  for (const auto& task : BountyTaskTable::AllData()) add(task->mNameKey, "bounty task");
  for (const auto& entry : LoadingTable::AllData()) {
    // Tip keys are numbers in the table and become decimal strings for the lookup; 0 marks an
    // entry without a tip.
    if (entry->mTipKey != 0) add(std::to_string(entry->mTipKey), "loading tip");
  }
  for (const auto& helper : UIHelperTable::AllData()) {
    // The guide id doubles as a text key, so renumbering a helper means renaming its text too.
    add(std::to_string(helper->mGuideID), "go-to helper");
    add(std::to_string(helper->mLockedDescID), "go-to helper");
  }
  for (const auto& [type, guide] : GuideTable::GetAll()) {
    const std::string where = "guide " + std::to_string(static_cast<int32_t>(type));
    add(guide->mTitle, where);
    add(guide->mDialogueL, where);
    add(guide->mDialogueR, where);
    for (const auto& page : guide->mTextContent) add(page, where);
  }
  for (const auto& boost : CharacterGrowthChaGrowthTable::GetAll()) {
    add(boost->mBoostTitle, "growth boost");
    add(boost->mBoostDesc, "growth boost");
  }
  for (const auto& resource : CharacterGrowthObtainResourcesTable::GetAll()) {
    add(resource->mResTitle, "growth resource");
    add(resource->mResDesc, "growth resource");
    for (const auto& sub : resource->mSubDatas) add(sub.mSubDesc, "growth resource");
  }
  for (const auto& squad : CharacterGrowthRecommendSquadTable::GetAll()) {
    add(squad->mTeamAdDesc, "growth squad");
    add(squad->mTeamTitle, "growth squad");
  }
  for (const auto& question : CharacterGrowthQAndATable::GetAll()) {
    add(question->mQustion, "growth question");
    add(question->mAnswer, "growth answer");
  }
  // With no keys the loops below would pass without checking anything.
  ASSERT_FALSE(keys.empty());
  for (const auto language :
       {SystemLanguage::English, SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional}) {
    Localization::SetLanguage(language);
    // Stops the test if the switch failed, as the keys would otherwise be looked up in the
    // previous language and could pass wrongly.
    ASSERT_EQ(Localization::language(), language);
    for (const auto& [key, where] : keys) {
      // An empty result counts as a missing text. EXPECT keeps the loop going, so one run lists
      // every gap along with the row and the language.
      EXPECT_FALSE(Localization::Get(key).empty())
          << where << " names \"" << key << "\" without a text in " << SystemLanguageName(language);
    }
  }
}
