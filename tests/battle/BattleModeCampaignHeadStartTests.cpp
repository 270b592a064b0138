// The ultra head start of the first campaign chapters, on real units of the sample heroes.

#include <gtest/gtest.h>

#include <vector>

#include "BattlePawnFixture.h"
#include "battle/modes/BattleModeCampaign.h"
#include "battle/pawn/BattleAbility.h"
#include "tables/AbilityTable.h"

namespace {

class HeadStartUltra : public BattleAbility {
 protected:
  bool IsUltraClass() const override { return true; }
};

// A campaign mode whose frame does nothing: the test calls PostLoad itself.
class StillCampaign : public BattleModeCampaign {
 protected:
  void Update() override {}
};

// The sample hero 101 wears the ultra skill 21011, here an ultra with a charge
// requirement of 80.
class CampaignHeadStartTest : public BattlePawnFixture {
 protected:
  void SetUp() override {
    BattlePawnFixture::SetUp();
    const auto row = AbilityTable::Get(21011);
    ASSERT_TRUE(row);
    row->mSuperChargeRequirement = 80.0f;
    ASSERT_TRUE(BattleAbilityFactory::Register<HeadStartUltra>(row->mType));
  }
};

TEST_F(CampaignHeadStartTest, ChaptersUpTo1010GiveLivingHeroesAThirdOfTheirUltra) {
  struct Case {
    BattleMode mode;
    int32_t chapter;
    float gained;
  };
  const std::vector<Case> cases = {
      {BattleMode::Campaign, 1010, 24.0f},
      {BattleMode::Campaign, 1001, 24.0f},
      {BattleMode::Campaign, 1011, 0.0f},
      {BattleMode::Xeno, 1001, 0.0f},
  };
  int32_t id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chapter);
    BattlePersistentInfo::SetBattleInfo(c.mode, c.chapter);
    BattlePawn* hero = Make(Hero(101, {21011}), ++id, 1, {-5, 0, -15});
    BattlePawn* fallen = Make(Hero(101, {21011}), ++id, 1, {-3, 0, -15});
    BattlePawn* enemy = Make(Hero(101, {21011}), ++id, 2, {5, 0, -15});
    ASSERT_TRUE(hero && fallen && enemy);
    ASSERT_NE(hero->ultra(), nullptr);
    hero->SetCharge(5.0f);
    fallen->Kill();
    auto* mode = GameObject::Create("BattleModeCampaign")->AddComponent<StillCampaign>();
    mode->PostLoad();
    EXPECT_FLOAT_EQ(hero->GetCharge(), 5.0f + c.gained) << "added to what it has";
    EXPECT_FLOAT_EQ(fallen->GetCharge(), 0.0f) << "a fallen hero gets nothing";
    EXPECT_FLOAT_EQ(enemy->GetCharge(), 0.0f) << "only the player's team";
    for (BattlePawn* pawn : {hero, fallen, enemy}) pawn->Despawn();
    Object::DestroyImmediate(&mode->gameObject());
    Steps(1);
  }
}

}  // namespace
