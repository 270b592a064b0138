// The area ultras with riders on scripted layouts: who stands in the area or the band,
// the hits' multipliers and flags, the effects left behind and FlowerRain's chain of
// extra hits on critical hits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AbilityUltraLayoutFixture.h"
#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/ultras/AbilityUltraBlooming.h"
#include "battle/ultras/AbilityUltraFlowerRain.h"
#include "core/EnumFlags.h"

namespace {

// Every hit of its unit's other abilities is critical.
class AlwaysCritical : public CalcProbe {
 public:
  void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) override {
    calc.mCriticalRateFixedBonus = 1.0f;
    CalcProbe::OnPreDealDamageCalcOtherAbility(calc);
  }
};

size_t CalcsOn(const BattlePawn* target) {
  size_t count = 0;
  for (const auto& calc : CalcProbe::calcs) count += calc.mTarget == target ? 1 : 0;
  return count;
}

}  // namespace

class AbilityUltraRiderTest : public AbilityUltraLayoutFixture {};

// Target 2 ahead, one enemy exactly "radius" 2 from it, one 4 from it: the first two
// take the hit, the rider goes on the living among them (on every enemy for
// CuttingEdgeHarvesting), with each ultra's flags and purgeability.
TEST_F(AbilityUltraRiderTest, AreaAroundTheTargetTakesHitsAndRiders) {
  using T = BattleAbilityType;
  using E = BattleEffectType;
  struct Case {
    T type;
    const char* text;
    bool magic;
    E effect;  // Nothing: no rider
    bool purgeable;
    bool everyEnemy;
  };
  const std::vector<Case> cases{
      {T::Resplendent, "atk_ratio 1.5\nradius 2\nduration 3\ntaking_dmg_up_ratio 0.2", false, E::DamageTakingUp, false,
       false},
      {T::DarkCorrugation, "atk_ratio 1.5\naccuracy_down_ratio 0.2\nduration 3\nradius 2\nex_atk_ratio 1", true,
       E::AccuracyDown, true, false},
      {T::CuttingEdgeHarvesting, "atk_ratio 1.5\nluck_down_ratio 0.2\nduration 3\nradius 2", false,
       E::AttackerCriticalRateReductionDown, true, true},
      {T::FlowerRain, "atk_ratio 1.5\nex_atk_ratio 1\nradius 2", false, E::Nothing, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.type));
    ASSERT_TRUE(Layout(c.type, c.text, {{2, 0, 0}, {2, 0, 2}, {2, 0, -4}}));
    CalcProbe::calcs.clear();
    const auto listener = BusListener::Listen();
    ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
    for (size_t i = 0; i < mEnemies.size(); ++i) {
      SCOPED_TRACE(i);
      const bool inside = i < 2;
      EXPECT_EQ(CalcsOn(mEnemies[i]), inside ? 1u : 0u);
      size_t riders = 0;
      for (const auto& effect : listener->effects) {
        if (effect.mTarget != mEnemies[i] || effect.mAbility != UltraOf(*mCaster)) continue;
        ++riders;
        EXPECT_EQ(effect.mType, c.effect);
        EXPECT_EQ(effect.mCanBePurgedOrExpelled, c.purgeable);
        EXPECT_FLOAT_EQ(effect.mDuration, 3.0f);
        EXPECT_FLOAT_EQ(effect.mInputValue, 0.2f);
      }
      EXPECT_EQ(riders, c.effect != E::Nothing && (inside || c.everyEnemy) ? 1u : 0u);
    }
    for (const auto& calc : CalcProbe::calcs) {
      EXPECT_FLOAT_EQ(calc.mSkillMultiplier, 1.5f) << "no darkness points without the passive";
      EXPECT_EQ(calc.mMagicDamage, c.magic);
      EXPECT_FALSE(calc.mContactDamage);
    }
    ASSERT_TRUE(FinishAct(*UltraOf(*mCaster)));
    Clear();
  }
}

TEST_F(AbilityUltraRiderTest, WithoutATargetTheAreaIsEmpty) {
  ASSERT_TRUE(Layout(BattleAbilityType::CuttingEdgeHarvesting, "atk_ratio 1\nluck_down_ratio 0.2\nduration 3\nradius 9",
                     {{2, 0, 0}}));
  const auto listener = BusListener::Listen();
  ASSERT_TRUE(CastToTrigger(*mCaster, nullptr));
  EXPECT_TRUE(listener->damages.empty());
  ASSERT_EQ(listener->effects.size(), 1u) << "the rider still reaches every enemy";
}

// The band runs from the caster toward its target: ahead and within half the width is
// in, beside it or behind the caster is out.
TEST_F(AbilityUltraRiderTest, BloomingHitsTheBandTowardTheTarget) {
  ASSERT_TRUE(
      Layout(BattleAbilityType::Blooming, "atk_ratio 1.3\nwidth 2", {{2, 0, 0}, {5, 0, 0.8f}, {6, 0, 6}, {-3, 0, 0}}));
  CalcProbe::calcs.clear();
  ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
  const std::vector<size_t> expected{1, 1, 0, 0};
  for (size_t i = 0; i < mEnemies.size(); ++i) EXPECT_EQ(CalcsOn(mEnemies[i]), expected[i]) << i;
  for (const auto& calc : CalcProbe::calcs) EXPECT_FLOAT_EQ(calc.mSkillMultiplier, 1.3f);

  const glm::vec3 x(1, 0, 0);
  EXPECT_TRUE(AbilityUltraBlooming::InBand({3, 0, 1}, x, 2));
  EXPECT_FALSE(AbilityUltraBlooming::InBand({3, 0, 1.01f}, x, 2));
  EXPECT_FALSE(AbilityUltraBlooming::InBand({0, 0, 0.5f}, x, 2)) << "not ahead";
}

// An effective critical hit calls one extra hit with "ex_atk_ratio"; a dodged one or
// one on an immune pawn none; a blocked critical one does.
TEST_F(AbilityUltraRiderTest, FlowerRainFollowsOnlyEffectiveCriticalHits) {
  ASSERT_TRUE(Layout(BattleAbilityType::FlowerRain, "atk_ratio 1\nex_atk_ratio 0.7\nradius 2", {{2, 0, 0}}));
  ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));  // the cast's values
  auto* rain = UltraOf<AbilityUltraFlowerRain>(*mCaster);
  using F = DamageFlag;
  struct Case {
    F flags;
    bool extra;
  };
  for (const Case c :
       {Case{F::Critical, true}, Case{F::Critical | F::Blocked, true}, Case{F::Critical | F::Dodged, false},
        Case{F::Critical | F::Immune, false}, Case{F::None, false}}) {
    SCOPED_TRACE(static_cast<int32_t>(c.flags));
    CalcProbe::calcs.clear();
    DataStructure::BattleDamage damage;
    damage.mAbility = rain;
    damage.mInstigator = mCaster;
    damage.mTarget = mEnemies[0];
    damage.mDamageFlag = c.flags;
    rain->OnPostDealDamage(damage);
    ASSERT_EQ(CalcsOn(mEnemies[0]), c.extra ? 1u : 0u);
    if (c.extra) {
      EXPECT_FLOAT_EQ(CalcProbe::calcs[0].mSkillMultiplier, 0.7f);
    }
  }
}

// With every hit critical the chain of extra hits stops at its cap, or at once when the
// pawn died.
TEST_F(AbilityUltraRiderTest, FlowerRainsChainIsCappedAndStopsOnADeadPawn) {
  UseWeaponAbility<AlwaysCritical>(BattleAbilityType::AutoAttack);
  for (const bool fragile : {false, true}) {
    SCOPED_TRACE(fragile);
    ASSERT_TRUE(Layout(BattleAbilityType::FlowerRain, "atk_ratio 1\nex_atk_ratio 0.5\nradius 2", {{2, 0, 0}}));
    if (fragile) mEnemies[0]->SetHPforcefully(1, 1000);
    CalcProbe::calcs.clear();
    const auto listener = BusListener::Listen();
    ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
    EXPECT_EQ(CalcsOn(mEnemies[0]), fragile ? 1u : 1u + AbilityUltraFlowerRain::kMaxChain);
    for (const auto& damage : listener->damages) EXPECT_TRUE(HasFlag(damage.mDamageFlag, DamageFlag::Critical));
    ASSERT_TRUE(FinishAct(*UltraOf(*mCaster)));
    Clear();
  }
}
