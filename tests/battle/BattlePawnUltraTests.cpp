/*
 * Drives a real pawn through the ultra charge cycle: filling, pausing, spending and firing. The
 * fixture builds one team 1 unit whose auto attack is hooked, and each test sets the charge
 * directly, so no test depends on how much combat has filled it. Effects are applied and then
 * stepped once before their influence is checked. Activation is observed from outside, through the
 * hook's trace and a bus listener.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattlePawnFixture.h"
#include "battle/pawn/BattlePawn.h"
#include "model/BattlePawnProxyDesc.h"

namespace {

class BattlePawnUltraTest : public BattlePawnFixture {
 protected:
  // The hook goes in before the unit is made, and the trace is cleared after the first step so
  // that tests see only the calls they cause.
  void SetUp() override {
    BattlePawnFixture::SetUp();
    UseHookAutoAttack();
    mUnit = Make(Hero(101, {40101}), 1, 1, {-15, 0, -15});
    ASSERT_TRUE(mUnit && mUnit->autoAttack());
    Steps(1);
    HookAbility::trace.clear();
  }
  BattlePawn* mUnit = nullptr;
};

TEST_F(BattlePawnUltraTest, TheChargeIsPaidWhenItReachesTheRequirementLessATenth) {
  struct Case {
    float requirement;
    float charge;
    bool paid;
    float left;
  };
  // For 100 the threshold is 99.9: 99.95 pays, while 99.85 is refused and stays untouched. Paying
  // from 140 leaves 0, so the surplus is not carried over.
  const Case cases[] = {
      {0.4f, 0.0f, true, 0.0f},      // a requirement below 0.5 is free
      {0.4f, 30.0f, true, 30.0f},    // and leaves the charge
      {100.0f, 99.95f, true, 0.0f},  // the whole charge is spent
      {100.0f, 99.85f, false, 99.85f}, {100.0f, 140.0f, true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charge);
    mUnit->SetCharge(c.charge);
    EXPECT_EQ(mUnit->ConsumeSuperCharge(c.requirement), c.paid);
    EXPECT_FLOAT_EQ(mUnit->GetCharge(), c.left);
  }
}

TEST_F(BattlePawnUltraTest, GainsFollowTheSpeedModifiersAndThePause) {
  mUnit->SetCharge(0.0f);
  // A slowdown of 1.5 exceeds the whole gain, yet the result stops at 0 instead of draining
  // charge. The two later gains of 10 make the 20 below.
  Apply(*mUnit, BattleEffectType::UltraChargeSpeedDown, 1.5f);
  Steps(1);
  EXPECT_EQ(mUnit->GainUltraCharge(10.0f, true, false), 0.0f);
  EXPECT_EQ(mUnit->GainUltraCharge(10.0f, false, false), 10.0f);  // only auto attacks are scaled
  EXPECT_EQ(mUnit->GainUltraCharge(10.0f, true, true), 10.0f);
  EXPECT_EQ(mUnit->GetCharge(), 20.0f);

  Apply(*mUnit, BattleEffectType::StopUltraCharge, 0.0f);
  Steps(1);
  EXPECT_TRUE(mUnit->ultraChargePaused());
  EXPECT_EQ(mUnit->GainUltraCharge(10.0f, false, false), 0.0f);
  EXPECT_EQ(mUnit->GainUltraCharge(5.0f, false, true), 5.0f);  // a refund bypasses the pause
  EXPECT_EQ(mUnit->GetCharge(), 25.0f);

  // The return value is the 30 asked for, although only 25 was there to take.
  EXPECT_EQ(mUnit->DecreaseUltraCharge(30.0f), 30.0f);
  EXPECT_EQ(mUnit->GetCharge(), 0.0f);
  mUnit->SetCharge(-4.0f);
  EXPECT_EQ(mUnit->GetCharge(), 0.0f);

  // The casting pause ends with the unit.
  mUnit->SetUltraChargePaused(true);
  mUnit->Kill();
  Apply(*mUnit, BattleEffectType::Revive, 100.0f);
  Steps(1);
  EXPECT_FALSE(mUnit->ultraChargePaused());
}

TEST_F(BattlePawnUltraTest, OnlyHeroesOfTeamOneAreFiredByHand) {
  BattlePawn* enemy = Make(Hero(102, {}), 2, 2, {0, 0, 0});
  auto desc = std::make_shared<DataStructure::BattlePawnProxyDesc>();
  desc->mPawnKind = 103;
  desc->mLevel = 10;
  desc->mModelScale = 1.0f;
  // Shares team 1 with mUnit but carries a proxy description, so team alone does not grant manual
  // firing.
  BattlePawn* monster = Make(Hero(103, {}), 3, 1, {1, 0, 0}, desc);
  ASSERT_TRUE(enemy && monster);
  for (bool manual : {true, false}) {
    mMode->SetUltraTriggerMode(manual);
    EXPECT_EQ(mUnit->ultraTriggerManually(), mMode->ultraTriggerManually());
    EXPECT_FALSE(enemy->ultraTriggerManually());
    EXPECT_FALSE(monster->ultraTriggerManually());
  }
}

TEST_F(BattlePawnUltraTest, ActivationPaysAndIsRelayedToEveryAbility) {
  const auto bus = BusListener::Listen();
  BattleAbility& ability = *mUnit->autoAttack();
  // With a requirement of 50 the threshold is 49.9, so 49.85 fails and 49.95 activates.
  const_cast<AbilityTable::Data*>(ability.data())->mSuperChargeRequirement = 50.0f;
  mUnit->SetCharge(49.85f);
  EXPECT_FALSE(ability.TryActivate());
  EXPECT_FALSE(ability.activated());
  EXPECT_TRUE(HookAbility::trace.empty());

  mUnit->SetCharge(49.95f);
  EXPECT_TRUE(ability.TryActivate());
  EXPECT_EQ(mUnit->GetCharge(), 0.0f);
  // The listener was there for both attempts, so the refused one announced nothing.
  EXPECT_EQ(bus->ultras, 1);
  ability.Deactivate(false);
  EXPECT_EQ(HookAbility::trace, (std::vector<std::string>{"1 AbilityActivate", "1 AbilityDeactivate"}));
  EXPECT_TRUE(!mUnit->IsBattleAbilityActing());

  mMode->mElapsedTime = 12.0f;
  mUnit->UltraTriggerComplete(ability);
  EXPECT_EQ(mUnit->stats().mNumUltra, 1);
  EXPECT_EQ(mUnit->ultraLastTriggerCompleteTime(), 12.0f);
}

}  // namespace
