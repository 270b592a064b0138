#include <cmath>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "BattlePawnFixture.h"
#include "battle/BattleEffect.h"
#include "battle/abilities/BattleAbilityPulseModule.h"
#include "battle/abilities/SimpleApplier.h"
#include "battle/pawn/BattlePawn.h"

namespace {

class AbilityPulseTest : public BattlePawnFixture {
 protected:
  void SetUp() override {
    BattlePawnFixture::SetUp();
    mNear = Make(Hero(101, {}), 1, 1, {-15, 0, -15});
    mTwin = Make(Hero(102, {}), 2, 1, {-15, 0, -15});
    mFar = Make(Hero(103, {}), 3, 1, {-15, 0, -10});
    ASSERT_TRUE(mNear && mTwin && mFar);
    Steps(1);
    mPulse.Setup([this](BattlePawn& pawn) { mReached.push_back(&pawn); });
  }
  void Text(std::string_view maxRadius, std::string_view speed) {
    mPulse.SerializeLine("max_radius", {maxRadius});
    mPulse.SerializeLine("speed", {speed});
    mPulse.SerializeLine("other", {"99"});
  }
  // Steps of 1/16 s until the step in which `pawn` was reached; -1 if never.
  int StepOf(const BattlePawn* pawn, int budget = 40) {
    for (int step = 1; step <= budget; ++step) {
      const size_t before = mReached.size();
      mPulse.Tick(1.0f / 16.0f, mPawns);
      if (mReached.size() > before && mReached.back() == pawn) return step;
    }
    return -1;
  }

  BattlePawn* mNear = nullptr;
  BattlePawn* mTwin = nullptr;
  BattlePawn* mFar = nullptr;
  std::vector<BattlePawn*> mPawns;
  std::vector<BattlePawn*> mReached;
  BattleAbilityPulseModule mPulse;
};

TEST_F(AbilityPulseTest, RingReachesOnePawnPerStepStrictlyInsideItsRadius) {
  Text("5", "10");  // 0.625 per step
  mPawns = {mNear, mTwin};
  // Both 3 units from the centre (the crowd has pushed the twins apart, so the centre is
  // off to the side of the line between them): the radius first exceeds 3 at step 5
  // (3.125); the twin follows one step later.
  glm::vec3 half = (mTwin->position() - mNear->position()) * 0.5f;
  half.y = 0.0f;
  const glm::vec3 across =
      glm::length(half) > 1e-4f ? glm::normalize(glm::vec3(-half.z, 0.0f, half.x)) : glm::vec3(1, 0, 0);
  mPulse.Trigger(mNear->position() + half + across * std::sqrt(9.0f - glm::dot(half, half)));
  EXPECT_EQ(StepOf(mNear), 5);
  EXPECT_EQ(StepOf(mTwin), 1);
  EXPECT_EQ(mReached.size(), 2u);

  // Exactly on the ring (2.5 after four steps) is outside; the fifth step reaches it.
  mReached.clear();
  mPawns = {mNear};
  mPulse.Trigger(mNear->position() + glm::vec3(0, 0, 2.5f));
  for (int i = 0; i < 4; ++i) mPulse.Tick(1.0f / 16.0f, mPawns);
  EXPECT_TRUE(mReached.empty());
  mPulse.Tick(1.0f / 16.0f, mPawns);
  EXPECT_EQ(mReached.size(), 1u);
}

TEST_F(AbilityPulseTest, StopsAtItsMaximumRadiusEvenWithPawnsLeftInside) {
  Text("5", "100");  // full size in one step
  mPawns = {mNear, mTwin, mFar};
  mPulse.Trigger(mNear->position());
  mPulse.Tick(1.0f / 16.0f, mPawns);
  EXPECT_FALSE(mPulse.expanding());
  EXPECT_FLOAT_EQ(mPulse.radius(), 5.0f);
  for (int i = 0; i < 10; ++i) mPulse.Tick(1.0f / 16.0f, mPawns);
  ASSERT_EQ(mReached.size(), 1u);
  EXPECT_EQ(mReached[0], mNear);

  // A new trigger forgets the pawns reached before.
  mReached.clear();
  Text("20", "100");
  mPulse.Trigger(mNear->position());
  for (int i = 0; i < 10; ++i) mPulse.Tick(1.0f / 16.0f, mPawns);
  EXPECT_EQ(mReached.size(), 3u);
}

TEST_F(AbilityPulseTest, WithoutSizeOrSpeedItStopsAtOnceAndReachesNoOne) {
  for (const auto& [maxRadius, speed] :
       std::vector<std::pair<std::string_view, std::string_view>>{{"", ""}, {"0", "10"}, {"x", "10"}, {"5", "0"}}) {
    BattleAbilityPulseModule pulse;
    pulse.Setup([this](BattlePawn& pawn) { mReached.push_back(&pawn); });
    if (!maxRadius.empty()) pulse.SerializeLine("max_radius", {maxRadius});
    if (!speed.empty()) pulse.SerializeLine("speed", {speed});
    pulse.Trigger(mNear->position());
    pulse.Tick(1.0f / 16.0f, {mNear});
    // Without a speed the ring stays at radius 0 below its size: it runs on, empty.
    EXPECT_EQ(pulse.expanding(), speed == "0") << maxRadius << " " << speed;
    EXPECT_EQ(pulse.radius(), 0.0f);
  }
  EXPECT_TRUE(mReached.empty());
}

TEST_F(AbilityPulseTest, SimpleAppliersHealAndChargeLivingTargets) {
  mNear->SetHPforcefully(500, 2000);
  const auto listener = BusListener::Listen();
  HookAbility ability;
  ability.Setup(nullptr, 0, mTwin);
  SimpleApplier::HealByProportion(*mNear, ability, 0.1f);
  ASSERT_EQ(listener->effects.size(), 1u);
  EXPECT_EQ(listener->effects[0].mType, BattleEffectType::Heal);
  EXPECT_FLOAT_EQ(listener->effects[0].mInputValue, 200.0f);
  EXPECT_GT(mNear->hitpoints(), 500.0f);

  const auto& attributes = mTwin->attributes();
  SimpleApplier::HealbyAttackRatio(*mNear, ability, 2.0f);
  ASSERT_EQ(listener->effects.size(), 2u);
  EXPECT_FLOAT_EQ(listener->effects[1].mInputValue, attributes.mMinAttack + attributes.mMaxAttack);

  const float charge = mNear->GetCharge();
  SimpleApplier::UltraChargeGain(*mNear, ability, 30.0f);
  EXPECT_GT(mNear->GetCharge(), charge);

  mFar->Kill();
  const size_t before = listener->effects.size();
  SimpleApplier::HealByProportion(*mFar, ability, 0.1f);
  SimpleApplier::UltraChargeGain(*mFar, ability, 30.0f);
  EXPECT_EQ(listener->effects.size(), before);
  EXPECT_EQ(mFar->GetCharge(), 0.0f);
}

}  // namespace
