// The timed window ultras: the steps while a status lasts and the healing they share
// out, the extra hits added to auto attacks, and the mark whose death within the window
// speeds up the caster's team.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AbilityUltraLayoutFixture.h"
#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/ultras/AbilityUltraConcentratedOrder.h"
#include "battle/ultras/AbilityUltraLunarEclipse.h"
#include "battle/ultras/AbilityUltraSparksArrow.h"

class AbilityUltraWindowTest : public AbilityUltraLayoutFixture {
 protected:
  // The layout and an ally of the caster beside it.
  bool LayoutWithAlly(BattleAbilityType type, const std::string& text, const std::vector<glm::vec3>& offsets) {
    if (!Layout(type, text, offsets)) return false;
    mAlly = Dummy(mNextId++, 2, kSpot + glm::vec3(-1.5f, 0, 0));
    Steps(1);
    return mAlly != nullptr;
  }

  BattlePawn* mAlly = nullptr;
};

// Steps one interval apart while the status lasts (3.5 s: three of them); each living
// enemy in the area takes a hit and a healing cut, and each effective hit heals the
// caster's living team by equal shares of "heal_ratio" of its damage.
TEST_F(AbilityUltraWindowTest, LunarEclipseStepsWhileItsStatusLastsAndSharesItsHealing) {
  ASSERT_TRUE(LayoutWithAlly(BattleAbilityType::LunarEclipse,
                             "atk_ratio 1\ninterval 1\nheal_down_ratio 0.3\nduration 3.5\nheal_ratio 0.3\nradius 3",
                             {{1.5f, 0, 0}, {1.5f, 0, 8}}));
  auto* eclipse = UltraOf<AbilityUltraLunarEclipse>(*mCaster);
  const auto listener = BusListener::Listen();
  ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
  EXPECT_TRUE(eclipse->onStatus());
  std::vector<int> frames;
  for (int frame = 1; frame <= 70; ++frame) {
    Steps(1);
    if (eclipse->activated() && eclipse->actEnded()) eclipse->Deactivate(false);
    if (HitsOn(*listener, mEnemies[0]) > frames.size()) frames.push_back(frame);
  }
  EXPECT_FALSE(eclipse->onStatus());
  ASSERT_EQ(frames.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(frames[i], 16 * static_cast<int>(i + 1), 1) << i;
  EXPECT_EQ(HitsOn(*listener, mEnemies[1]), 0u) << "outside the area";

  float dealt = 0.0f;
  for (const auto& damage : listener->damages) dealt += damage.mAbility == eclipse ? damage.mNumber : 0.0f;
  size_t cuts = 0;
  float healed = 0.0f;
  for (const auto& effect : listener->effects) {
    if (effect.mAbility != eclipse) continue;
    if (effect.mType == BattleEffectType::HealReceiveDown) {
      ++cuts;
      EXPECT_EQ(effect.mTarget, mEnemies[0]);
      EXPECT_TRUE(effect.mCanBePurgedOrExpelled);
      EXPECT_FLOAT_EQ(effect.mDuration, 1.0f);
    } else if (effect.mType == BattleEffectType::Heal) {
      EXPECT_TRUE(effect.mTarget == mCaster || effect.mTarget == mAlly);
      healed += effect.mInputValue;
    }
  }
  EXPECT_EQ(cuts, 3u);
  EXPECT_NEAR(healed, dealt * 0.3f, 0.01f) << "shared over the two members";
}

// While the status lasts: an auto hit on a living pawn adds one hit on the cast target,
// a critical one a hit per living enemy within "radius" of the struck pawn; other
// abilities' hits add none, nor do hits after the status.
TEST_F(AbilityUltraWindowTest, SparksArrowAddsHitsToAutoAttacks) {
  ASSERT_TRUE(LayoutWithAlly(BattleAbilityType::SparksArrow, "duration 2\natk_ratio 0.6\nradius 3",
                             {{1.5f, 0, 0}, {1.5f, 0, 1.5f}, {1.5f, 0, -1.5f}, {1.5f, 0, 9}}));
  auto* sparks = UltraOf<AbilityUltraSparksArrow>(*mCaster);
  ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
  ASSERT_TRUE(mCaster->autoAttack() && mCaster->autoAttack()->isAuto());
  struct Case {
    BattleAbility* ability;
    DamageFlag flags;
    size_t extra;
  };
  for (const Case c : {Case{mCaster->autoAttack(), DamageFlag::None, 1},
                       Case{mCaster->autoAttack(), DamageFlag::Critical, 3}, Case{sparks, DamageFlag::None, 0}}) {
    SCOPED_TRACE(static_cast<int32_t>(c.flags));
    CalcProbe::calcs.clear();
    DataStructure::BattleDamage damage;
    damage.mAbility = c.ability;
    damage.mInstigator = mCaster;
    damage.mTarget = mEnemies[1];
    damage.mDamageFlag = c.flags;
    sparks->OnPostDealDamageOtherAbility(damage);
    ASSERT_EQ(CalcProbe::calcs.size(), c.extra);
    for (const auto& calc : CalcProbe::calcs) {
      EXPECT_EQ(calc.mTarget, mEnemies[0]) << "all extra hits land on the cast target";
      EXPECT_FLOAT_EQ(calc.mSkillMultiplier, 0.6f);
      EXPECT_TRUE(calc.mMagicDamage);
    }
  }
  Steps(40);
  EXPECT_FALSE(sparks->onStatus());
}

// The mark is the living enemy that has dealt the most (the later one on a tie); its
// death within "restrict_duration" speeds up the caster's living team, after it nothing.
TEST_F(AbilityUltraWindowTest, ConcentratedOrderRewardsTheMarksDeathWithinTheWindow) {
  for (const bool inTime : {true, false}) {
    SCOPED_TRACE(inTime);
    ASSERT_TRUE(LayoutWithAlly(BattleAbilityType::ConcentratedOrder,
                               "atk_ratio 1\nrestrict_duration 2\neffect_duration 5\nspeed_up 0.2",
                               {{1.5f, 0, 0}, {1.5f, 0, 1.5f}, {1.5f, 0, -1.5f}}));
    auto* order = UltraOf<AbilityUltraConcentratedOrder>(*mCaster);
    mCaster->SetHPforcefully(1000000, 1000000);
    for (const auto& [enemy, attack] :
         {std::pair{mEnemies[0], 50.0f}, std::pair{mEnemies[1], 80.0f}, std::pair{mEnemies[2], 80.0f}}) {
      DataStructure::BattleDamageCalc calc = AutoAttackCalc(*enemy, *mCaster, attack);
      calc.mType = DamageType::Fixed;
      enemy->DoDamage(calc);
    }
    const auto listener = BusListener::Listen();
    ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
    EXPECT_EQ(order->mark(), mEnemies[2]) << "the later of the two at 80";
    EXPECT_EQ(HitsOn(*listener, mEnemies[2]), 1u);
    EXPECT_TRUE(order->applying());
    Steps(inTime ? 16 : 40);
    mEnemies[2]->Kill();
    Steps(2);
    EXPECT_FALSE(order->applying());
    size_t buffs = 0;
    for (const auto& effect : listener->effects) {
      if (effect.mAbility != order || effect.mType != BattleEffectType::AutoAttackSpeedUp) continue;
      ++buffs;
      EXPECT_TRUE(effect.mTarget == mCaster || effect.mTarget == mAlly);
      EXPECT_FLOAT_EQ(effect.mInputValue, 0.2f);
    }
    EXPECT_EQ(buffs, inTime ? 2u : 0u);
    Object::DestroyImmediate(&mAlly->gameObject());
    Clear();
  }
}
