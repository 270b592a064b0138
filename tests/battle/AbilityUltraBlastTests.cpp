// The blast ultras on scripted layouts: who each one strikes (around the caster, every
// enemy, the target per enemy near it), the wind-ups and flights before the hits, the
// flags and the effects they leave, and the pulse that reaches one enemy a frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AbilityUltraLayoutFixture.h"
#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/ultras/AbilityUltraBramblePhantom.h"
#include "battle/ultras/AbilityUltraFullAoE.h"
#include "core/EnumFlags.h"

class AbilityUltraBlastTest : public AbilityUltraLayoutFixture {
 protected:
  std::vector<DataStructure::BattleEffect> EffectsOf(const BusListener& listener, const BattlePawn* pawn) {
    std::vector<DataStructure::BattleEffect> out;
    for (const auto& effect : listener.effects) {
      if (effect.mTarget == pawn && effect.mAbility == UltraOf(*mCaster)) out.push_back(effect);
    }
    return out;
  }
};

// A target beside the caster and an enemy 4.5 away from it: the hits each blast deals,
// how long after the trigger, with which flags, and the effect it leaves.
TEST_F(AbilityUltraBlastTest, BlastsStrikeTheirGroupWithTheirFlagsAndEffects) {
  using T = BattleAbilityType;
  using E = BattleEffectType;
  struct Case {
    T type;
    const char* text;
    int delayFrames;  // after the trigger
    bool farHit;
    bool contact;
    bool magic;
    bool undodgeable;
    E enemyEffect;  // Nothing: none
    E casterEffect;
    bool purgeable;
  };
  const std::vector<Case> cases{
      {T::DragonsBreath, "atk_ratio 1.2\nduration 3", 10, true, true, true, true, E::Burn, E::Nothing, true},
      {T::MagmaticExplosion, "atk_ratio 1.2\ndamage_taking_up_ratio 0.2", 8, true, true, false, true, E::DamageTakingUp,
       E::Nothing, true},
      {T::SmokeScreen, "atk_ratio 1.2\nradius 3", 0, false, false, true, false, E::Nothing, E::Nothing, false},
      // The kind of the caster's melee weapon, as the damage calculation fills it.
      {T::ShadowEye, "atk_ratio 1.2\nradius 3", 0, false, false, false, false, E::Nothing, E::Nothing, false},
      {T::LightOfSeraing, "atk_ratio 1.2\ndamage_reduction 0.3\nduration 5\nradius 3", 0, false, false, true, false,
       E::Nothing, E::DamageTakingDown, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.type));
    ASSERT_TRUE(Layout(c.type, c.text, {{1.5f, 0, 0}, {0, 0, 4.5f}}));
    CalcProbe::calcs.clear();
    const auto listener = BusListener::Listen();
    ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
    int frames = 0;
    while (frames < 20 && listener->damages.empty()) {
      Steps(1);
      ++frames;
    }
    Steps(1);
    EXPECT_NEAR(frames, c.delayFrames, 1);
    EXPECT_EQ(HitsOn(*listener, mEnemies[0]), 1u);
    EXPECT_EQ(HitsOn(*listener, mEnemies[1]), c.farHit ? 1u : 0u);
    ASSERT_FALSE(CalcProbe::calcs.empty());
    for (const auto& calc : CalcProbe::calcs) {
      EXPECT_FLOAT_EQ(calc.mSkillMultiplier, 1.2f);
      EXPECT_EQ(calc.mContactDamage, c.contact);
      EXPECT_EQ(calc.mMagicDamage, c.magic);
      EXPECT_EQ(HasFlag(calc.mType, DamageType::Undodgeable), c.undodgeable);
    }
    for (BattlePawn* enemy : mEnemies) {
      const auto effects = EffectsOf(*listener, enemy);
      ASSERT_EQ(effects.size(), c.enemyEffect == E::Nothing ? 0u : 1u);
      if (!effects.empty()) {
        EXPECT_EQ(effects[0].mType, c.enemyEffect);
        EXPECT_EQ(effects[0].mCanBePurgedOrExpelled, c.purgeable);
      }
    }
    const auto own = EffectsOf(*listener, mCaster);
    ASSERT_EQ(own.size(), c.casterEffect == E::Nothing ? 0u : 1u);
    if (!own.empty()) {
      EXPECT_EQ(own[0].mType, c.casterEffect);
      EXPECT_FLOAT_EQ(own[0].mInputValue, 0.3f);
      EXPECT_FALSE(own[0].mCanBePurgedOrExpelled);
    }
    Clear();
  }
}

// The breath's wind-up: an enemy dead by then is neither hit nor burnt; a caster dead
// by then still breathes.
TEST_F(AbilityUltraBlastTest, DragonsBreathLandsAfterItsWindUpOnTheLivingOnly) {
  ASSERT_TRUE(Layout(BattleAbilityType::DragonsBreath, "atk_ratio 1\nduration 3", {{1.5f, 0, 0}, {1.5f, 0, 1.5f}}));
  const auto listener = BusListener::Listen();
  ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
  mEnemies[1]->Kill();
  mCaster->Kill();
  Steps(12);
  EXPECT_EQ(HitsOn(*listener, mEnemies[0]), 1u);
  EXPECT_EQ(HitsOn(*listener, mEnemies[1]), 0u);
  EXPECT_EQ(EffectsOf(*listener, mEnemies[0]).size(), 1u);
  EXPECT_TRUE(EffectsOf(*listener, mEnemies[1]).empty());
}

// Finale strikes its target once per living enemy within "radius" of it, itself
// included; the others take nothing.
TEST_F(AbilityUltraBlastTest, FinaleHitsItsTargetOncePerEnemyNearIt) {
  ASSERT_TRUE(Layout(BattleAbilityType::Finale, "atk_ratio 0.8\nradius 4",
                     {{1.5f, 0, 0}, {1.5f, 0, 2.5f}, {1.5f, 0, -2.5f}, {1.5f, 0, 9}}));
  const auto listener = BusListener::Listen();
  ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
  EXPECT_EQ(HitsOn(*listener, mEnemies[0]), 3u);
  for (size_t i = 1; i < mEnemies.size(); ++i) EXPECT_EQ(HitsOn(*listener, mEnemies[i]), 0u) << i;
}

// The pulse reaches one enemy per frame, the earliest in the enemy list first among
// those inside; every reached enemy is hit and expelled (recorded). A pulse at its
// full size in one frame reaches a single enemy.
TEST_F(AbilityUltraBlastTest, FullAoEsPulseReachesOneEnemyAFrame) {
  for (const bool oneFrame : {false, true}) {
    SCOPED_TRACE(oneFrame);
    ASSERT_TRUE(Layout(BattleAbilityType::FullAoE,
                       oneFrame ? "atk 1\nmax_radius 6\nspeed 1000" : "atk 1\nmax_radius 6\nspeed 20",
                       {{1.5f, 0, 0}, {0, 0, 1.5f}, {-1.5f, 0, 0}, {0, 0, -1.5f}}));
    auto* aoe = UltraOf<AbilityUltraFullAoE>(*mCaster);
    ASSERT_TRUE(aoe);
    const auto listener = BusListener::Listen();
    ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
    std::vector<size_t> perFrame;
    for (int frame = 0; frame < 8; ++frame) {
      const size_t before = listener->damages.size();
      Steps(1);
      perFrame.push_back(listener->damages.size() - before);
    }
    size_t total = 0;
    for (const size_t hits : perFrame) {
      EXPECT_LE(hits, 1u);
      total += hits;
    }
    EXPECT_EQ(total, oneFrame ? 1u : 4u);
    EXPECT_FALSE(aoe->pulse().expanding());
    if (!oneFrame) {
      EXPECT_EQ(listener->damages.front().mTarget, mCaster->enemies().front()) << "the earliest in the list first";
      for (BattlePawn* enemy : mEnemies) {
        const auto effects = EffectsOf(*listener, enemy);
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects[0].mType, BattleEffectType::Expel);
      }
    }
    Clear();
  }
}

// The thorn hits on arrival while its target lives; the evasion rise comes at the
// trigger either way.
TEST_F(AbilityUltraBlastTest, BramblePhantomsThornHitsOnlyALivingTarget) {
  for (const bool dies : {false, true}) {
    SCOPED_TRACE(dies);
    ASSERT_TRUE(
        Layout(BattleAbilityType::BramblePhantom, "atk_ratio 1.1\ndodge_up_ratio 0.25\nduration 4", {{4, 0, 0}}));
    auto* bramble = UltraOf<AbilityUltraBramblePhantom>(*mCaster);
    ASSERT_TRUE(bramble);
    Steps(8);  // the thorn's effect loads
    const auto listener = BusListener::Listen();
    ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
    EXPECT_EQ(bramble->inFlight(), 1u);
    EXPECT_TRUE(listener->damages.empty());
    const auto own = EffectsOf(*listener, mCaster);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].mType, BattleEffectType::EvasionUp);
    EXPECT_FLOAT_EQ(own[0].mInputValue, 0.25f);
    if (dies) mEnemies[0]->Kill();
    for (int i = 0; i < 40 && bramble->inFlight() > 0; ++i) Steps(1);
    EXPECT_EQ(bramble->inFlight(), 0u);
    EXPECT_EQ(HitsOn(*listener, mEnemies[0]), dies ? 0u : 1u);
    Clear();
  }
}
