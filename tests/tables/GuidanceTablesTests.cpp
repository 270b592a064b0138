// The screen-support tables (feature unlocks, loading screen entries, help guides, go-to
// helpers, alert kinds) and the four hero growth guide tables on small inline texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "support/TableFixture.h"
#include "tables/AlertEventTable.h"
#include "tables/CharacterGrowthChaGrowthTable.h"
#include "tables/CharacterGrowthObtainResourcesTable.h"
#include "tables/CharacterGrowthQAndATable.h"
#include "tables/CharacterGrowthRecommendSquadTable.h"
#include "tables/GuideTable.h"
#include "tables/LoadingTable.h"
#include "tables/TableError.h"
#include "tables/UIHelperTable.h"
#include "tables/UnlockableFeatureTable.h"

namespace {

// Fills nine tables from short inline texts and checks what their lookups return, which row order
// they keep and which texts they reject. Rows go in through a temporary object's Load but come
// back through static functions, so they are state shared by the whole process, and ResetTables
// has to clear each table used here. Rejected texts go through LoadError, which gives "no error"
// when a load succeeds, so those checks only ask that some error came back.
class GuidanceTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    UnlockableFeatureTable::Clear();
    LoadingTable::Clear();
    GuideTable::Clear();
    UIHelperTable::Clear();
    AlertEventTable::Clear();
    CharacterGrowthChaGrowthTable::Clear();
    CharacterGrowthObtainResourcesTable::Clear();
    CharacterGrowthRecommendSquadTable::Clear();
    CharacterGrowthQAndATable::Clear();
    // The loading screen test installs a scripted source, which is shared just like the rows;
    // dropping it here keeps its fractions out of other tests.
    Random::Install(nullptr);
  }
};

using C = UnlockCondition;

TEST_F(GuidanceTablesTest, NextFeatureLiesAheadWithinTheOffset) {
  // Columns are feature, parameter, condition and requirement. The rows are deliberately not
  // sorted by requirement, so taking the first row in range would give a wrong answer.
  UnlockableFeatureTable().Load(
      "2 0 1 22\n5 0 1 15\n6 0 1 25\n7 0 1 12\n8 1 1 13\n"  // levels
      "19 0 2 2005\n20 0 2 1010\n1 0 2 2005\n",             // chapters
      false);
  // In the first case the range reaches 12 + 10 = 22 and holds both 22, listed first, and 15; the
  // smaller requirement wins. An offset of 0 sets no upper end, which is how 1010 finds 2005. In
  // the last case requirement plus offset exceeds 32 bits and still has to give no row.
  const struct {
    int32_t requirement, offset;
    UnlockCondition condition;
    int32_t expected;  // requirement of the row found; 0: none
    UnlockableFeature feature;
  } cases[] = {
      {12, 10, C::AccountLevel, 15, UnlockableFeature::Workshop},  // 12 itself is not ahead; 13 has parameter 1
      {12, 2, C::AccountLevel, 0, UnlockableFeature::Nothing},
      {12, 3, C::AccountLevel, 15, UnlockableFeature::Workshop},          // the end is included
      {1010, 0, C::CampaignChapter, 2005, UnlockableFeature::Paralogue},  // the earlier of the tie
      {2005, 0, C::CampaignChapter, 0, UnlockableFeature::Nothing},
      {0, 100, C::DailyLoginClaimCount, 0, UnlockableFeature::Nothing},
      {2147483640, 2147483647, C::AccountLevel, 0, UnlockableFeature::Nothing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.requirement);
    const auto row = UnlockableFeatureTable::GetNextFeature(0, c.condition, c.requirement, c.offset);
    if (c.expected == 0) {
      EXPECT_EQ(row, nullptr);
    } else {
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->mRequirement, c.expected);
      EXPECT_EQ(row->mFeature, c.feature);
    }
  }
  // Get matches feature and parameter together, so a feature that exists only with parameter 0 is
  // not found with 1.
  EXPECT_EQ(UnlockableFeatureTable::Get(UnlockableFeature::Arena, 0)->mRequirement, 22);
  EXPECT_EQ(UnlockableFeatureTable::Get(UnlockableFeature::Arena, 1), nullptr);
}

TEST_F(GuidanceTablesTest, FeaturesOfALevelLeaveOutRangingInstances) {
  // Of these five rows, the first drops out for its parameter 2, the fourth for being a chapter
  // condition and the fifth for level 21. The two left keep file order: feature 3 comes before
  // feature 2.
  UnlockableFeatureTable().Load("3 2 1 20\n3 0 1 20\n2 0 1 20\n4 0 2 20\n5 0 1 21\n", false);
  const auto list = UnlockableFeatureTable::GetFeatureListByLevel(20);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->mFeature, UnlockableFeature::Ranging);
  EXPECT_EQ(list[0]->mParameter, 0);
  EXPECT_EQ(list[1]->mFeature, UnlockableFeature::Arena);
  EXPECT_NE(LoadError(UnlockableFeatureTable(), "3 2 1"), "no error");
}

TEST_F(GuidanceTablesTest, LoadingScreenPrefersFirstDaysEntriesThenDrawsANormalOne) {
  // At 3 the row ending in 2 is passed over for the one ending in 4; at 4 neither applies and the
  // draw falls to rows 1 and 4.
  LoadingTable().Load("1 1 0 100 0 0\n2 2 2005 101 1 2\n3 3 0 102 1 4\n4 4 0 103 0 0\n", false);
  EXPECT_EQ(LoadingTable::GetRandomData(0)->mKeyId, 2);
  EXPECT_EQ(LoadingTable::GetRandomData(3)->mKeyId, 3);
  // With two candidates, 0.75 lies in the upper half (0.75 * 2 = 1.5, index 1), so the second is
  // drawn.
  Random::Install(ScriptedRandom::FromFractions({0.75}));
  EXPECT_EQ(LoadingTable::GetRandomData(4)->mKeyId, 4);  // the second of the two Normal rows

  // The single row is past its days at 5 and there is no Normal row to fall back on, so the result
  // is null.
  LoadingTable().Load("2 2 2005 101 1 2\n", false);
  EXPECT_EQ(LoadingTable::GetRandomData(5), nullptr);
  EXPECT_EQ(LoadingTable::AllData().size(), 1u);  // a reload keeps only its own rows
  // An empty text is a valid load that leaves no rows, and a lookup then returns null instead of
  // drawing from an empty list.
  LoadingTable().Load("", false);
  EXPECT_EQ(LoadingTable::GetRandomData(0), nullptr);
}

TEST_F(GuidanceTablesTest, GuidesReadTheirPagesAndNullPictures) {
  // The ninth field counts the pages, and each page is a text followed by a picture.
  GuideTable().Load(
      "1001 1 title null dl dr null pr 2 text_a null text_b pic_b\n"
      "1002 4 title2 bundle dl dr pl pr 0\n",
      false);
  const auto guide = GuideTable::Get(static_cast<GuideType>(1001));
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->mCatalog, GuideTable::GuideCatalog::Battle);
  EXPECT_TRUE(guide->mImageContentBundle.empty());  // text only
  EXPECT_EQ(guide->mDialoguePortraitL, "null");     // dialogue columns stay as written
  EXPECT_EQ(guide->mTextContent, (std::vector<std::string>{"text_a", "text_b"}));
  // A null picture becomes an empty string rather than being skipped, so texts and pictures stay
  // paired by index.
  EXPECT_EQ(guide->mImageContent, (std::vector<std::string>{"", "pic_b"}));
  EXPECT_TRUE(GuideTable::Get(static_cast<GuideType>(1002))->mTextContent.empty());

  // The counted page lacks its picture field. The next two checks cover a negative count and one
  // far larger than the fields present.
  EXPECT_NE(LoadError(GuideTable(), "1001 1 t b dl dr pl pr 1 text"), "no error");
  EXPECT_NE(LoadError(GuideTable(), "1001 1 t b dl dr pl pr -1"), "no error");
  EXPECT_NE(LoadError(GuideTable(), "1001 1 t b dl dr pl pr 2000000000 a b"), "no error");
  // A repeated guide id is an error, unlike the obtain-resources table below, where the first row
  // wins.
  EXPECT_NE(LoadError(GuideTable(), "1001 1 t b dl dr pl pr 0\n1001 1 t b dl dr pl pr 0"), "no error");
}

TEST_F(GuidanceTablesTest, HelperListsAreRebuiltOnEveryCallAndReload) {
  const std::string text =
      "1 22 1 500 501 3 0 5 0\n1 22 2 502 503 4 0 0 0\n2 1001 0 504 505 5 1 0 0\n1 22 1 506 507 6 0 0 0\n";
  // Loading twice through one object shows that a load replaces the rows; appending would give 6
  // entries instead of 3.
  UIHelperTable table;
  table.Load(text, false);
  table.Load(text, false);
  using T = UIHelperTable::UIHelperType;
  EXPECT_EQ(UIHelperTable::GetList(T::ItemHelper, 22).size(), 3u);
  EXPECT_EQ(UIHelperTable::GetList(T::ItemHelper, 22).size(), 3u);
  EXPECT_EQ(UIHelperTable::GetList(T::PawnGachaShardHelper, 1001).size(), 1u);
  // Two rows share type 1, id 22 and index 1; the first, with guide 500, is returned, not the one
  // with 506.
  EXPECT_EQ(UIHelperTable::Get(T::ItemHelper, 22, 1)->mGuideID, 500);
  // The last argument is matched against the index column, not the place in the list: three rows
  // exist, but none has index 3.
  EXPECT_EQ(UIHelperTable::Get(T::ItemHelper, 22, 3), nullptr);
  EXPECT_EQ(UIHelperTable::Get(T::ItemHelper, 22, 1)->mUnlockFeature, 5);
}

TEST_F(GuidanceTablesTest, AlertKindsAreUniqueAndFullyNumeric) {
  AlertEventTable().Load("7 1 9 0 0 0\n", false);
  EXPECT_EQ(AlertEventTable::Get(7)->mType, AlertEventTable::AlertEventType::ChapterPassed);
  EXPECT_EQ(AlertEventTable::Get(8), nullptr);
  // A field that is not a number fails the load instead of being read as 0.
  EXPECT_NE(LoadError(AlertEventTable(), "7 1 9 x 0 0"), "no error");
  EXPECT_NE(LoadError(AlertEventTable(), "7 1 9 0 0"), "no error");
  EXPECT_NE(LoadError(AlertEventTable(), "7 1 9 0 0 0\n7 1 9 0 0 0"), "no error");
}

TEST_F(GuidanceTablesTest, GrowthGuideRowsKeepFileOrderAndTheirSubEntries) {
  // The fifth field counts sub-entries of three fields each. Fields after the counted ones, here
  // "extra 9", are ignored, and a count of -1 gives an empty list where the guide table fails.
  CharacterGrowthObtainResourcesTable().Load(
      "1 icon t d 0\n"
      "2 icon t d 2 sub_a 3 4 sub_b 5 6 extra 9\n"
      "2 icon2 t d -1\n",
      false);
  EXPECT_TRUE(CharacterGrowthObtainResourcesTable::Get(1)->mSubDatas.empty());
  const auto second = CharacterGrowthObtainResourcesTable::Get(2);
  ASSERT_EQ(second->mSubDatas.size(), 2u);
  EXPECT_EQ(second->mSubDatas[1].mSubDesc, "sub_b");
  EXPECT_EQ(second->mSubDatas[1].mPageTo1, 6);
  EXPECT_EQ(second->mResIcon, "icon");  // the first of a repeated id
  EXPECT_EQ(CharacterGrowthObtainResourcesTable::GetAll().size(), 3u);
  EXPECT_TRUE(CharacterGrowthObtainResourcesTable::GetAll()[2]->mSubDatas.empty());
  // The second sub-entry lacks its last number.
  EXPECT_NE(LoadError(CharacterGrowthObtainResourcesTable(), "1 icon t d 2 sub_a 3 4 sub_b 5"), "no error");
  EXPECT_NE(LoadError(CharacterGrowthObtainResourcesTable(), "1 icon t d 1000000 a 1 2"), "no error");

  CharacterGrowthChaGrowthTable().Load("1 icon title desc 12 3\n", false);
  EXPECT_EQ(CharacterGrowthChaGrowthTable::Get(1)->mPageTo0, 12);
  EXPECT_NE(LoadError(CharacterGrowthChaGrowthTable(), "1 icon title desc 12"), "no error");
  CharacterGrowthRecommendSquadTable().Load("1 pic 2001 2002 2003 2004 desc title\n", false);
  // The four hero columns fill indexes 0 to 3, so index 3 holds 2004; the description comes before
  // the title.
  EXPECT_EQ(CharacterGrowthRecommendSquadTable::Get(1)->mPawns[3], 2004);
  EXPECT_EQ(CharacterGrowthRecommendSquadTable::Get(1)->mTeamTitle, "title");
  CharacterGrowthQAndATable().Load("1 q a\n", false);
  EXPECT_EQ(CharacterGrowthQAndATable::Get(1)->mAnswer, "a");
  EXPECT_NE(LoadError(CharacterGrowthQAndATable(), "1 q"), "no error");
}

}  // namespace
