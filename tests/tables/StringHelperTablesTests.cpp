/*
 * Checks two text helpers: the label made from a chapter id, and the name a reward type takes from
 * the localisation texts loaded beforehand.
 */
#include <gtest/gtest.h>

#include "core/Localization.h"
#include "net/StringHelper.h"
#include "tables/MerchHelper.h"
#include "tables/MerchType.h"

namespace {

TEST(StringHelperTablesTest, CampaignChapterIsCatalogueDashIndex) {
  struct Case {
    int32_t chapter;
    const char* text;
  };
  // The last three digits are the index and the three before them the catalogue: 12999 splits into
  // 12 and 999, while 1002003 drops its leading 1 and gives 2 and 3.
  for (const Case c : {Case{2005, "2-5"}, Case{1001, "1-1"}, Case{1002003, "2-3"}, Case{12999, "12-999"}})
    EXPECT_EQ(StringHelper::CampaignChapterString(c.chapter), c.text) << c.chapter;
}

// The summon resources' texts keep a slot for an amount ("Scroll {0}"): the name leaves it out.
TEST(StringHelperTablesTest, OnlyCurrencyLikeRewardsHaveAResourceName) {
  Localization::Load(
      "money_0=Silver\nmoney_1=Gold\nsummon_resource_0=Scroll {0}\nsummon_resource_1=Dust\nfriend_point=Hearts\n");
  EXPECT_EQ(MerchHelper::GetLocalizeResourceName(MerchType::Money0), "Silver");
  EXPECT_EQ(MerchHelper::GetLocalizeResourceName(MerchType::Money1), "Gold");
  // The space before the slot goes too, so the name has no trailing blank.
  EXPECT_EQ(MerchHelper::GetLocalizeResourceName(MerchType::Summon), "Scroll");
  EXPECT_EQ(MerchHelper::GetLocalizeResourceName(MerchType::SummonByproduct), "Dust");
  EXPECT_EQ(MerchHelper::GetLocalizeResourceName(MerchType::FriendPoint), "Hearts");
  EXPECT_EQ(MerchHelper::GetLocalizeResourceName(MerchType::Nothing), "");
  Localization::Load("");
}

}  // namespace
