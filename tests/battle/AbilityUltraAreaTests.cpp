// The area strike ultras on scripted layouts: who is caught, when the hits land and with
// which flags and amounts, and what a victim's death or the caster's move changes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AbilityUltraLayoutFixture.h"
#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/ultras/AbilityUltraBlitz.h"
#include "battle/ultras/AbilityUltraGiantSwing.h"
#include "battle/ultras/AbilityUltraGroundPound.h"
#include "core/EnumFlags.h"
#include "platform/Transform.h"

namespace {

size_t CountOn(const std::vector<DataStructure::BattleDamage>& damages, const BattlePawn* target) {
  size_t count = 0;
  for (const auto& damage : damages) count += damage.mTarget == target ? 1 : 0;
  return count;
}

}  // namespace

class AbilityUltraAreaTest : public AbilityUltraLayoutFixture {
 protected:
  float Faction(const BattlePawn& to) { return mCaster->GetFactionCoefficient(to.battleInfo().mID); }
};

// Fewer than three living enemies are all struck; from three on, two; none means no hit.
TEST_F(AbilityUltraAreaTest, ShadowEruptStrikesAtMostTwoLivingEnemies) {
  for (const size_t count : {size_t{0}, size_t{2}, size_t{3}, size_t{4}}) {
    SCOPED_TRACE(count);
    std::vector<glm::vec3> offsets;
    for (size_t i = 0; i < count; ++i) offsets.push_back({1.0f, 0.0f, static_cast<float>(i) - 1.0f});
    ASSERT_TRUE(Layout(BattleAbilityType::ShadowErupt, "atk_ratio 2\natk_ratio_extra 1", offsets));
    BattlePawn* aim = count > 0 ? mEnemies[0] : Dummy(mNextId++, 1, kSpot + glm::vec3(1, 0, 0));
    if (count == 0) aim->Kill();
    CalcProbe::calcs.clear();
    const auto listener = BusListener::Listen();
    ASSERT_TRUE(CastToTrigger(*mCaster, aim));
    EXPECT_EQ(listener->damages.size(), std::min<size_t>(count, 2));
    for (const auto& calc : CalcProbe::calcs) {
      EXPECT_FLOAT_EQ(calc.mSkillMultiplier, 2.0f) << "no amulets consumed";
      EXPECT_TRUE(calc.mMagicDamage);
      EXPECT_FALSE(calc.mContactDamage);
    }
    for (BattlePawn* enemy : mEnemies) EXPECT_LE(CountOn(listener->damages, enemy), 1u);
    ASSERT_TRUE(FinishAct(*UltraOf(*mCaster)));
    if (count == 0) Object::DestroyImmediate(&aim->gameObject());
    Clear();
  }
}

// Melee Blitz: a fixed contact blow of "atk" x the caster's minimum attack at the
// trigger, doubled and followed by a stun only strictly below half the hit points.
TEST_F(AbilityUltraAreaTest, BlitzDoublesAndStunsOnlyBelowHalfHealth) {
  for (const int64_t hp : {int64_t{499}, int64_t{500}}) {
    SCOPED_TRACE(hp);
    ASSERT_TRUE(Layout(BattleAbilityType::Blitz, "atk 2", {{1, 0, 0}}));
    BattlePawn* victim = mEnemies[0];
    victim->SetHPforcefully(hp, 1000);
    auto* blitz = UltraOf<AbilityUltraBlitz>(*mCaster);
    ASSERT_TRUE(blitz);
    EXPECT_FALSE(blitz->usingBowAndArrow());
    EXPECT_FLOAT_EQ(blitz->dispatchSpeed(), 10.0f);
    const auto listener = BusListener::Listen();
    ASSERT_TRUE(CastToTrigger(*mCaster, victim));
    ASSERT_EQ(listener->damages.size(), 1u);
    const auto& blow = listener->damages[0];
    EXPECT_TRUE(HasFlag(blow.mType, DamageType::Fixed));
    EXPECT_TRUE(blow.mContactDamage);
    const bool low = hp < 500;
    const float expected = (low ? 4.0f : 2.0f) * mCaster->attributes().mMinAttack * Faction(*victim);
    EXPECT_NEAR(blow.mNumberWithOverflow, expected, expected * 1e-4f);
    bool stunned = false;
    for (const auto& effect : listener->effects) {
      if (effect.mType == BattleEffectType::Stun && effect.mTarget == victim) {
        stunned = true;
        EXPECT_TRUE(effect.mCanBePurgedOrExpelled);
      }
    }
    EXPECT_EQ(stunned, low);
    Clear();
  }
}

// With a bow the blow rides an arrow: nothing at the trigger, a non-contact blow on
// arrival; an arrow whose target died in flight lands without damage.
TEST_F(AbilityUltraAreaTest, BlitzArrowHitsOnArrivalAndOnlyALivingTarget) {
  constexpr int32_t kBow = 42101;
  constexpr int32_t kArcher = 102;  // a model with bow clips
  for (const bool dies : {false, true}) {
    SCOPED_TRACE(dies);
    ASSERT_TRUE(Layout(BattleAbilityType::Blitz, "atk 2\nprojectile 8, 1", {{4, 0, 0}}, kBow, kArcher));
    auto* blitz = UltraOf<AbilityUltraBlitz>(*mCaster);
    ASSERT_TRUE(blitz);
    ASSERT_TRUE(blitz->usingBowAndArrow());
    EXPECT_FLOAT_EQ(blitz->dispatchSpeed(), 8.0f);
    Steps(8);  // the arrow's effect loads
    const auto listener = BusListener::Listen();
    ASSERT_TRUE(Activate(*mCaster, mEnemies[0]));
    ASSERT_TRUE(RunToTrigger(*blitz));
    EXPECT_TRUE(listener->damages.empty()) << "the arrow is in flight";
    if (dies) mEnemies[0]->Kill();
    for (int i = 0; i < 48 && listener->damages.empty(); ++i) Steps(1);
    Steps(2);
    const size_t hits = CountOn(listener->damages, mEnemies[0]);
    EXPECT_EQ(hits, dies ? 0u : 1u);
    if (hits == 1) {
      EXPECT_FALSE(listener->damages[0].mContactDamage);
    }
    Clear();
  }
}

// Arrows in flight together each bring their blow to the target they were sent to.
TEST_F(AbilityUltraAreaTest, BlitzArrowsInFlightTogetherHitTheirOwnTargets) {
  constexpr int32_t kBow = 42101;
  constexpr int32_t kArcher = 102;
  ASSERT_TRUE(
      Layout(BattleAbilityType::Blitz, "atk 2\nprojectile 8, 1", {{4, 0, 0}, {5, 0, 3}, {3, 0, -3}}, kBow, kArcher));
  auto* blitz = UltraOf<AbilityUltraBlitz>(*mCaster);
  ASSERT_TRUE(blitz && blitz->usingBowAndArrow());
  Steps(8);  // the arrow's effect loads
  const auto listener = BusListener::Listen();
  ASSERT_TRUE(Activate(*mCaster, mEnemies[0]));
  ASSERT_TRUE(RunToTrigger(*blitz));
  for (size_t i = 1; i < 3; ++i) {
    blitz->SetTarget(mEnemies[i]);
    blitz->Trigger();
  }
  EXPECT_TRUE(listener->damages.empty()) << "three arrows in flight";
  for (int i = 0; i < 60 && listener->damages.size() < 3; ++i) Steps(1);
  Steps(2);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(CountOn(listener->damages, mEnemies[i]), 1u) << i;
}

// The cone points at the target when the cast begins; an enemy is caught inside
// "radius" (plus its model radius) and the half opening; hits land 0.2 s after the
// trigger, contact, and only on the living.
TEST_F(AbilityUltraAreaTest, GiantSwingCatchesTheConeAndHitsItLater) {
  // Ahead, ahead-left at 30 degrees, at 60 degrees, behind, and ahead beyond reach.
  const std::vector<glm::vec3> offsets{{2, 0, 0}, {1.5f, 0, 0.866f}, {1.0f, 0, 1.732f}, {-2, 0, 0}, {9, 0, 0}};
  ASSERT_TRUE(Layout(BattleAbilityType::GiantSwing, "radius 3\natk 1.5\nangle 90", offsets));
  auto* swing = UltraOf<AbilityUltraGiantSwing>(*mCaster);
  ASSERT_TRUE(swing);
  EXPECT_NEAR(swing->dotAngle(), std::cos(glm::radians(45.0f)), 1e-5f);
  EXPECT_FLOAT_EQ(swing->maxRange(), 0.0f);
  CalcProbe::calcs.clear();
  const auto listener = BusListener::Listen();
  ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
  EXPECT_NEAR(swing->direction().x, 1.0f, 1e-5f);
  EXPECT_TRUE(listener->damages.empty()) << "caught now, hit later";
  mEnemies[1]->Kill();
  Steps(4);
  EXPECT_EQ(CountOn(listener->damages, mEnemies[0]), 1u);
  EXPECT_EQ(CountOn(listener->damages, mEnemies[1]), 0u) << "died before the hit";
  for (size_t i = 2; i < mEnemies.size(); ++i) EXPECT_EQ(CountOn(listener->damages, mEnemies[i]), 0u) << i;
  ASSERT_EQ(CalcProbe::calcs.size(), 1u);
  EXPECT_FLOAT_EQ(CalcProbe::calcs[0].mSkillMultiplier, 1.5f);
  EXPECT_TRUE(CalcProbe::calcs[0].mContactDamage);
}

TEST_F(AbilityUltraAreaTest, GiantSwingWithoutAnAngleCatchesOnlyWhatIsInLine) {
  ASSERT_TRUE(Layout(BattleAbilityType::GiantSwing, "radius 3\natk 1", {{2, 0, 0}, {1.5f, 0, -1.5f}}));
  EXPECT_FLOAT_EQ(UltraOf<AbilityUltraGiantSwing>(*mCaster)->dotAngle(), 1.0f);
  const auto listener = BusListener::Listen();
  ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
  Steps(4);
  EXPECT_EQ(CountOn(listener->damages, mEnemies[0]), 1u);
  EXPECT_EQ(CountOn(listener->damages, mEnemies[1]), 0u);
}

// GroundPound strikes around the spot where its cast began, 0.3 s after the trigger,
// skipping victims that died meanwhile.
TEST_F(AbilityUltraAreaTest, GroundPoundStrikesAroundTheSpotWhereTheCastBegan) {
  // Near the start spot (two), and far from it but beside where the caster is moved.
  ASSERT_TRUE(Layout(BattleAbilityType::GroundPound, "radius 2\natk 1.2", {{1, 0, 0}, {0, 0, 1.5f}, {6, 0, 0}}));
  auto* pound = UltraOf<AbilityUltraGroundPound>(*mCaster);
  ASSERT_TRUE(pound);
  CalcProbe::calcs.clear();
  const auto listener = BusListener::Listen();
  ASSERT_TRUE(Activate(*mCaster, mEnemies[0]));
  const glm::vec3 start = pound->activatePosition();
  EXPECT_NEAR(glm::distance(start, kSpot), 0.0f, 0.5f);
  mCaster->gameObject().transform().SetPosition(kSpot + glm::vec3(6, 0, 1));
  ASSERT_TRUE(RunToTrigger(*pound));
  EXPECT_TRUE(listener->damages.empty());
  mEnemies[1]->Kill();
  Steps(3);
  EXPECT_TRUE(listener->damages.empty()) << "0.3 s after the trigger";
  Steps(3);
  EXPECT_EQ(CountOn(listener->damages, mEnemies[0]), 1u);
  EXPECT_EQ(CountOn(listener->damages, mEnemies[1]), 0u);
  EXPECT_EQ(CountOn(listener->damages, mEnemies[2]), 0u) << "the circle stays where the cast began";
  ASSERT_EQ(CalcProbe::calcs.size(), 1u);
  EXPECT_FLOAT_EQ(CalcProbe::calcs[0].mSkillMultiplier, 1.2f);
  EXPECT_TRUE(CalcProbe::calcs[0].mContactDamage);
  EXPECT_FALSE(CalcProbe::calcs[0].mMagicDamage);
}
