// The feature-unlock check: the first row of a (feature, parameter) pair decides, each
// condition opens exactly at its requirement, bare conditions, and the texts that say
// what a closed feature waits for.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LocalPlayerTestAccess.h"
#include "core/Localization.h"
#include "model/AccountInfo.h"
#include "state/LocalPlayer.h"
#include "tables/UnlockableFeatureTable.h"

namespace {

using Feature = UnlockableFeature;

class FeatureCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalPlayer::Clear();
    UnlockableFeatureTable::Clear();
  }
  void TearDown() override {
    LocalPlayer::Clear();
    UnlockableFeatureTable::Clear();
    Localization::Load("");
  }
  static void Rows(std::string_view text) { UnlockableFeatureTable().Load(text, false); }
  static DataStructure::AccountInfo& account() { return LocalPlayerTestAccess::account(); }
};

// Columns: feature, parameter, condition, requirement.
TEST_F(FeatureCheckTest, FirstRowOfThePairDecides) {
  Rows(
      "2 0 1 20\n"  // Arena: level 20
      "2 0 1 5\n"   // a later row of the same pair is never consulted
      "2 1 1 30\n"  // Arena, parameter 1: level 30
      "11 0 2 3005\n");
  account().mLevel = 10;
  EXPECT_FALSE(LocalPlayer::FeatureCheck(Feature::Arena, 0));
  account().mLevel = 25;
  EXPECT_TRUE(LocalPlayer::FeatureCheck(Feature::Arena, 0));
  EXPECT_FALSE(LocalPlayer::FeatureCheck(Feature::Arena, 1));
  EXPECT_TRUE(LocalPlayer::FeatureCheck(Feature::Arena, 2)) << "no row for the parameter: open";
  EXPECT_TRUE(LocalPlayer::FeatureCheck(Feature::Legion, 0)) << "no row for the feature: open";
  EXPECT_FALSE(LocalPlayer::FeatureCheck(Feature::Xeno, 0)) << "the level does not open a chapter row";
  EXPECT_TRUE(LocalPlayer::FeatureCheck(nullptr));
}

// Each condition compares its own account value, closed one below the requirement and
// open at it; the row form and the bare form agree.
TEST_F(FeatureCheckTest, EachConditionOpensAtItsRequirement) {
  struct Case {
    const char* name;
    int32_t condition;
    int32_t requirement;
    void (*set)(DataStructure::AccountInfo&, int32_t);
  };
  const Case cases[] = {
      {"account level", 1, 20, [](DataStructure::AccountInfo& a, int32_t v) { a.mLevel = static_cast<int16_t>(v); }},
      {"campaign chapter", 2, 3005, [](DataStructure::AccountInfo& a, int32_t v) { a.mCurrentChapter = v; }},
      {"daily-login claims", 3, 7, [](DataStructure::AccountInfo& a, int32_t v) { a.mDailyLoginClaimCount = v; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalPlayer::Clear();
    UnlockableFeatureTable::Data row;
    row.mFeature = Feature::Arena;
    row.mCondition = static_cast<UnlockCondition>(c.condition);
    row.mRequirement = c.requirement;
    // Another condition's value at the requirement opens nothing.
    for (const Case& other : cases) {
      if (&other != &c) other.set(account(), c.requirement);
    }
    c.set(account(), c.requirement - 1);
    EXPECT_FALSE(LocalPlayer::FeatureCheck(&row));
    EXPECT_FALSE(LocalPlayer::FeatureCheckValue(c.condition, c.requirement));
    c.set(account(), c.requirement);
    EXPECT_TRUE(LocalPlayer::FeatureCheck(&row));
    EXPECT_TRUE(LocalPlayer::FeatureCheckValue(c.condition, c.requirement));
  }
}

// An unknown condition in a row counts as met; given bare it counts as unmet. Condition
// 0 given bare is always met.
TEST_F(FeatureCheckTest, UnknownConditionsOpenRowsButNotBareChecks) {
  Rows("2 0 9 50\n");
  EXPECT_TRUE(LocalPlayer::FeatureCheck(Feature::Arena, 0));
  EXPECT_FALSE(LocalPlayer::FeatureCheckDesc(Feature::Arena, 0));
  EXPECT_TRUE(LocalPlayer::FeatureCheckValue(0, 1000));
  EXPECT_FALSE(LocalPlayer::FeatureCheckValue(4, 0));
  EXPECT_FALSE(LocalPlayer::FeatureCheckValue(-1, 0));
}

// Before PlayerLoad the record is empty: a positive requirement keeps its feature closed.
TEST_F(FeatureCheckTest, EmptyRecordOpensOnlyZeroRequirements) {
  Rows("2 0 1 1\n11 0 2 1001\n21 0 3 1\n14 0 1 0\n");
  EXPECT_FALSE(LocalPlayer::FeatureCheck(Feature::Arena, 0));
  EXPECT_FALSE(LocalPlayer::FeatureCheck(Feature::Xeno, 0));
  EXPECT_FALSE(LocalPlayer::FeatureCheck(Feature::Convene, 0));
  EXPECT_TRUE(LocalPlayer::FeatureCheck(Feature::Summon, 0));
}

TEST_F(FeatureCheckTest, DescriptionSaysWhatIsMissing) {
  Localization::Load(
      "account_levelup_campaignchapter=Clear chapter {0}{1}{2} to open {3}\n"
      "account_levelup_accountlevel=Reach level {0} to open {1}\n"
      "feature_unlock_Arena=the Arena\n"
      "feature_unlock_Xeno=Xeno\n"
      "feature_unlock_999=a feature of the future\n");
  Rows(
      "11 0 2 3005\n"  // Xeno: chapter 3-5
      "2 0 1 20\n"     // Arena: level 20
      "21 0 3 7\n"     // Convene: daily-login claims
      "999 0 1 40\n"   // a feature this build has no name for
      "2 1 2 12000\n");
  account().mLevel = 19;
  account().mCurrentChapter = 3004;
  EXPECT_EQ(LocalPlayer::FeatureCheckDesc(Feature::Xeno, 0), "Clear chapter 3-5 to open Xeno");
  EXPECT_EQ(LocalPlayer::FeatureCheckDesc(Feature::Arena, 1), "Clear chapter 12-0 to open the Arena");
  EXPECT_EQ(LocalPlayer::FeatureCheckDesc(Feature::Arena, 0), "Reach level 20 to open the Arena");
  EXPECT_EQ(LocalPlayer::FeatureCheckDesc(static_cast<Feature>(999), 0),
            "Reach level 40 to open a feature of the future");
  EXPECT_FALSE(LocalPlayer::FeatureCheck(Feature::Convene, 0));
  EXPECT_EQ(LocalPlayer::FeatureCheckDesc(Feature::Convene, 0), std::nullopt) << "claims give no description";
  EXPECT_EQ(LocalPlayer::FeatureCheckDesc(Feature::Legion, 0), std::nullopt) << "no row";

  account().mLevel = 20;
  account().mCurrentChapter = 3005;
  EXPECT_EQ(LocalPlayer::FeatureCheckDesc(Feature::Xeno, 0), std::nullopt);
  EXPECT_EQ(LocalPlayer::FeatureCheckDesc(Feature::Arena, 0), std::nullopt);
}

}  // namespace
