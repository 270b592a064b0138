#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattlePawnFixture.h"
#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/abilities/AbilityAutoAttack.h"
#include "battle/abilities/AbilityAutoAttackRanged.h"
#include "battle/abilities/AbilityAutoHeal.h"
#include "battle/pawn/BattleAbilityFactory.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/registration/BattleAbilities.h"
#include "core/Defines.h"
#include "core/MathU.h"

namespace {

// Sample heroes with their sample weapons, fighting through their own AI with the
// ability texts and effects of the sample bundles.
class AbilityDuelTest : public BattlePawnFixture {
 protected:
  AbilityDuelTest() {
    mSampleAutoAbilities = true;
    mWithAI = true;
  }
  void SetUp() override {
    BattlePawnFixture::SetUp();
    Defines::AuthPipeline = AuthenticationPipline::Default;
    BattleAbilityFactory::SetDeveloperTextReader(nullptr);
    RegisterBattleAbilities();
    MathU::SrandSeq(7);
    Steps(1);  // the mode starts
    mMode->mState = BattleState::InProgress;
  }

  // One frame, the battle's clock running with it (the scripted mode keeps its own).
  void Frame() {
    Steps(1);
    mMode->mElapsedTime += mMode->mDeltaTime;
  }

  // Frames until the unit has died, or -1 when the budget ran out.
  int FramesUntilDead(const BattlePawn& unit, int budget = 60 * 60) {
    for (int frame = 1; frame <= budget; ++frame) {
      Frame();
      if (!unit.alive()) return frame;
    }
    return -1;
  }
};

TEST_F(AbilityDuelTest, EachWeaponWinsADuelWithItsOwnAutoAbility) {
  struct Case {
    const char* name;
    int32_t kind;
    int32_t weapon;
    int32_t autoKind;
    bool ranged;
    bool beam;
    float apart;  // metres between the two at the start, within the attacker's reach
  };
  const std::vector<Case> cases{
      {"sword", 101, 40101, 10001, false, false, 1.2f},
      {"bow", 102, 42101, 10003, true, false, 5.0f},
      {"rod", 103, 44101, 10005, true, true, 4.0f},
  };
  int32_t id = 0;
  float x = -15.0f;  // one pair after the other along the arena's open south side
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattlePawn* attacker = Make(Hero(c.kind, {c.weapon}), ++id, 1, {x, 0, -18});
    BattlePawn* target = Make(Hero(107, {}), ++id, 2, {x, 0, -18 + c.apart});
    x += 12.0f;
    ASSERT_TRUE(attacker && target);
    BattleAbility* ability = attacker->autoAttack();
    ASSERT_TRUE(ability);
    EXPECT_EQ(ability->data()->mKind, c.autoKind);
    auto* ranged = dynamic_cast<AbilityAutoAttackRanged*>(ability);
    EXPECT_EQ(ranged != nullptr, c.ranged);
    if (ranged) {
      EXPECT_EQ(ranged->usesPath(), c.beam);
    }
    // The enemy fights back with its hero's default weapon, but falls first.
    target->SetHPforcefully(400, 400);

    const auto listener = BusListener::Listen();
    const int frames = FramesUntilDead(*target);
    ASSERT_GT(frames, 0) << listener->damages.size() << " hits, attacker alive " << attacker->alive();
    ASSERT_TRUE(attacker->alive());
    std::erase_if(listener->damages, [&](const auto& damage) { return damage.mTarget != target; });
    ASSERT_FALSE(listener->damages.empty());
    for (const auto& damage : listener->damages) {
      EXPECT_EQ(damage.mInstigator, attacker);
      EXPECT_EQ(damage.mAbility, ability);
      EXPECT_EQ(damage.mContactDamage, !c.ranged);
    }
    EXPECT_TRUE(listener->damages.back().mIsFinalBlow);
    // Effective hits charged the ultra.
    EXPECT_GT(attacker->GetCharge(), 0.0f);
  }
}

TEST_F(AbilityDuelTest, AnOrbHealsAWoundedAllyWhileAnEnemyIsNear) {
  BattlePawn* healer = Make(Hero(106, {45101}), 1, 1, {0, 0, -14});
  BattlePawn* ally = Make(Hero(101, {}), 2, 1, {2, 0, -12});
  BattlePawn* enemy = Make(Hero(107, {40101}), 3, 2, {2, 0, -9});
  ASSERT_TRUE(healer && ally && enemy);
  auto* heal = dynamic_cast<AbilityAutoHeal*>(healer->autoAttack());
  ASSERT_TRUE(heal);
  EXPECT_EQ(heal->data()->mKind, 10006);
  ally->SetHPforcefully(200, 5000);
  enemy->SetHPforcefully(100000, 100000);

  const auto listener = BusListener::Listen();
  float healed = 0.0f;
  for (int frame = 0; frame < 60 * 30 && healed <= 0.0f && ally->alive(); ++frame) {
    Frame();
    for (const auto& effect : listener->effects) {
      // The orb's heals (the hero's trait may heal too).
      if (effect.mType == BattleEffectType::Heal && effect.mAbility == heal) healed += effect.mInputValue;
    }
    listener->effects.clear();
  }
  EXPECT_GT(healed, 0.0f);
  EXPECT_GT(healer->GetCharge(), 0.0f);
}

}  // namespace
