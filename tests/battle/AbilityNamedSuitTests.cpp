// The sample suits that named passives look for: a unit wearing both pieces of a suit
// has it completed, and the passive takes its bonus; one piece short gives none.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "BattlePawnFixture.h"
#include "battle/abilities/AbilityNamedOnHit.h"
#include "battle/abilities/AbilityNamedTaunt.h"
#include "battle/pawn/BattleAbilityFactory.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/registration/BattleAbilities.h"
#include "core/Defines.h"

namespace {

// Each test dresses several units in different gear and gets back the ability object each one
// carries, so the outfits are compared side by side in one battle.
class NamedSuitTest : public BattlePawnFixture {
 protected:
  void SetUp() override {
    BattlePawnFixture::SetUp();
    Defines::AuthPipeline = AuthenticationPipline::Default;  // the bundle's texts
    // The reader is set through a static call, so one installed by another test could still be in
    // place; null clears it before any unit is made.
    BattleAbilityFactory::SetDeveloperTextReader(nullptr);
    RegisterBattleAbilities();
  }
  // Returns the unit's first ability of class A, or null when the unit could not be made or
  // carries none. The unit keeps ownership of the result.
  template <class A>
  A* Worn(const std::vector<int32_t>& gear) {
    const int32_t id = ++mId;
    // The id also spaces the units out: ids 1, 2 and 3 stand at z -13, -11 and -9.
    BattlePawn* unit = Make(Hero(101, gear), id, 1, {-15.0f, 0.0f, -15.0f + 2.0f * static_cast<float>(id)});
    if (!unit) return nullptr;
    for (const auto& ability : unit->battleAbilities())
      if (auto* found = dynamic_cast<A*>(ability.get())) return found;
    return nullptr;
  }
  int mId = 0;
};

constexpr int32_t kSuitWeapon = 40101, kRuneSmash = 14491, kShadowSpace = 14551;

TEST_F(NamedSuitTest, RuneSmashTakesTheOddsAndAttackOfItsCompletedSuits) {
  // `none` wears one piece of each pair; adding 51151 completes the odds suit and 51251 the attack
  // suit, so `luck` has only the first.
  AbilityRuneSmash* none = Worn<AbilityRuneSmash>({kSuitWeapon, kRuneSmash, 50151, 50251});
  AbilityRuneSmash* both = Worn<AbilityRuneSmash>({kSuitWeapon, kRuneSmash, 50151, 51151, 50251, 51251});
  AbilityRuneSmash* luck = Worn<AbilityRuneSmash>({kSuitWeapon, kRuneSmash, 50151, 51151});
  ASSERT_TRUE(none && both && luck);
  EXPECT_FALSE(none->oddsSuitEquipped());
  EXPECT_FALSE(none->atkSuitEquipped());
  EXPECT_TRUE(both->oddsSuitEquipped());
  EXPECT_TRUE(both->atkSuitEquipped());
  EXPECT_TRUE(luck->oddsSuitEquipped());
  EXPECT_FALSE(luck->atkSuitEquipped());
  // Comparing differences keeps the check independent of the base values.
  EXPECT_FLOAT_EQ(both->GetActivateOdds() - none->GetActivateOdds(), AbilityRuneSmash::SuitOddsBonus);
  EXPECT_FLOAT_EQ(both->GetAttackRatio() - none->GetAttackRatio(), AbilityRuneSmash::SuitAtkBonus);
}

TEST_F(NamedSuitTest, ShadowSpaceSeesItsCooldownAndDurationSuits) {
  AbilityShadowSpace* none = Worn<AbilityShadowSpace>({kSuitWeapon, kShadowSpace, 50351, 52251});
  AbilityShadowSpace* both = Worn<AbilityShadowSpace>({kSuitWeapon, kShadowSpace, 50351, 51351, 52251, 52351});
  ASSERT_TRUE(none && both);
  EXPECT_FALSE(none->coolDownSuitEquipped());
  EXPECT_FALSE(none->durationSuitEquipped());
  EXPECT_TRUE(both->coolDownSuitEquipped());
  EXPECT_TRUE(both->durationSuitEquipped());
}

}  // namespace
