/*
 * Builds small two-team battles and checks that an ability carried by one pawn gives each living
 * teammate a single MinAttackUp effect, and gives none to dead pawns or enemies. The set-up
 * rewrites ability row 40101 before any pawn exists, so the owner made afterwards carries the type
 * under test. The tests then advance the world with Steps, sixteen to the second, and count
 * effects by the ability that applied them.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattlePawnFixture.h"
#include "battle/BattleEffect.h"
#include "battle/abilities/AbilityPermanentStatToAllAlly.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/registration/BattleAbilities.h"
#include "core/MathU.h"

namespace {

class AbilityPermanentStatTest : public BattlePawnFixture {
 protected:
  void SetUp() override {
    BattlePawnFixture::SetUp();
    RegisterBattleAbilities();
    MathU::SrandSeq(7);
    auto row = AbilityTable::Get(40101);
    row->mType = BattleAbilityType::PermanentStatToAllAlly;
    row->mEffectType = BattleEffectType::MinAttackUp;
    // Code 7 yields the text whose formula gives 2*4+1 = 9, the value EffectsFrom expects; other
    // codes yield an empty string.
    BattleAbilityFactory::SetDeveloperTextReader(
        [](int32_t code) { return std::optional<std::string>(code == 7 ? "value 2*4+1\n" : ""); });
  }

  // Also checks the value and span of each effect it counts, so a wrong effect fails the test even
  // when the count is right.
  static int EffectsFrom(const BattlePawn& pawn, const BattleAbility* ability) {
    int n = 0;
    for (const auto& effect : pawn.battleEffects()) {
      if (effect->mAbility == ability && effect->mType == BattleEffectType::MinAttackUp) {
        ++n;
        EXPECT_FLOAT_EQ(effect->mInputValue, 9.0f);
        EXPECT_EQ(effect->mSpan, BattleEffectSpan::ControlledByScript);
      }
    }
    return n;
  }
};

TEST_F(AbilityPermanentStatTest, CoversEveryLivingMemberOnceAndLaterOnesAsTheyLive) {
  BattlePawn* owner = Make(Hero(101, {40101}), 1, 1, {-15, 0, -15});
  BattlePawn* a = Make(Hero(102, {}), 2, 1, {-15, 0, -14});
  BattlePawn* b = Make(Hero(103, {}), 3, 1, {-14, 0, -15});
  BattlePawn* dead = Make(Hero(104, {}), 4, 1, {-14, 0, -14});
  BattlePawn* enemy = Make(Hero(105, {}), 5, 2, {-10, 0, -10});
  ASSERT_TRUE(owner && a && b && dead && enemy);
  BattleAbility* ability = nullptr;
  for (const auto& abi : owner->battleAbilities()) {
    if (dynamic_cast<AbilityPermanentStatToAllAlly*>(abi.get())) ability = abi.get();
  }
  ASSERT_NE(ability, nullptr);
  dead->Kill();
  // Nothing before the first expiry (the team list is empty at set-up), all living
  // members by 4 seconds.
  Steps(1);
  EXPECT_EQ(EffectsFrom(*owner, ability), 0);
  Steps(64);
  for (BattlePawn* member : {owner, a, b}) EXPECT_EQ(EffectsFrom(*member, ability), 1);
  EXPECT_EQ(EffectsFrom(*dead, ability), 0);
  EXPECT_EQ(EffectsFrom(*enemy, ability), 0);
  // Later searches add no second effect.
  Steps(64);
  for (BattlePawn* member : {owner, a, b}) EXPECT_EQ(EffectsFrom(*member, ability), 1);
}

TEST_F(AbilityPermanentStatTest, NoOneIsCoveredAfterTheOwnersDeath) {
  BattlePawn* owner = Make(Hero(101, {40101}), 1, 1, {-15, 0, -15});
  BattlePawn* a = Make(Hero(102, {}), 2, 1, {-15, 0, -14});
  ASSERT_TRUE(owner && a);
  Steps(1);
  owner->Kill();
  // Five seconds, longer than the four in which a living owner covers its team in the test above.
  Steps(80);
  EXPECT_EQ(a->battleEffects().size(), 0u);
}

}  // namespace
