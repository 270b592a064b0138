// Pawn filters and self conditions: which values make a filter (and which make none),
// rounding of the integer values, the strict hit point filters against the inclusive
// self conditions at their boundary, faction and class (also for a unit without a hero
// row), the effect scans, and the diagnostic texts.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "battle/abilities/template/BattlePawnFilter.h"
#include "battle/abilities/template/SelfCondition.h"
#include "support/BattleTestViews.h"

namespace {

using Type = BattlePawnFilter::Type;

// A failed creation is reported with the type's number and the empty pointer is handed back:
// ASSERT macros need a function returning void, so this helper can only use EXPECT.
std::unique_ptr<BattlePawnFilter> Make(Type type, float value) {
  const float values[] = {value};
  auto filter = BattlePawnFilter::Create(type, values);
  EXPECT_TRUE(filter) << static_cast<int>(type);
  return filter;
}

TEST(BattlePawnFilter, CreateNeedsAKnownTypeAndAValue) {
  const std::vector<float> one{1.0f};
  // Codes 1 to 7 each make a filter from one value and none from an empty list. The ASSERT ends
  // the test before the next line would read through an empty pointer.
  for (int32_t code = 1; code <= 7; ++code) {
    const auto filter = BattlePawnFilter::Create(static_cast<Type>(code), one);
    ASSERT_TRUE(filter) << code;
    EXPECT_EQ(filter->type(), static_cast<Type>(code));
    EXPECT_FALSE(BattlePawnFilter::Create(static_cast<Type>(code), {})) << code;
  }
  // The value is a good one here, so the code alone must refuse: 0 and 8 lie just outside the
  // range, -1 and 1000 further off.
  for (int32_t code : {0, 8, -1, 1000}) EXPECT_FALSE(BattlePawnFilter::Create(static_cast<Type>(code), one)) << code;
}

TEST(BattlePawnFilter, HitPointFiltersAreStrictAndSelfConditionsInclusive) {
  // The first pair of flags is expected of the strict filters, the second of the self conditions.
  // In each row whenAbove is the opposite of below and whenBelow the opposite of above: at 50/100
  // against 0.5 both filters refuse and both conditions hold.
  struct Case {
    float hitpoints, maxHitpoints, threshold;
    bool below, above, whenAbove, whenBelow;
  } cases[] = {
      {50, 100, 0.5f, false, false, true, true},  // exactly half
      {49, 100, 0.5f, true, false, false, true},
      {51, 100, 0.5f, false, true, true, false},
      {100, 100, 1.0f, false, false, true, true},
      {0, 100, 0.0f, false, false, true, true},
      {30, 0, 0.1f, true, false, false, true},  // no maximum: proportion 0, never NaN
      {std::numeric_limits<float>::quiet_NaN(), 100, 0.1f, true, false, false, true},
  };
  // The NaN row expects what proportion 0 gives: 0 is below 0.1, so HpBelow passes. A plain
  // comparison with NaN would be false on both sides and fail that row.
  for (const Case& c : cases) {
    const TestUnit unit(c.hitpoints, c.maxHitpoints);
    EXPECT_EQ(Make(Type::HpBelow, c.threshold)->Filter(unit), c.below) << c.hitpoints << "/" << c.maxHitpoints;
    EXPECT_EQ(Make(Type::HpAbove, c.threshold)->Filter(unit), c.above) << c.hitpoints << "/" << c.maxHitpoints;
    EXPECT_EQ(SelfCondition::WhenHpIsAbove(unit, c.threshold), c.whenAbove) << c.hitpoints << "/" << c.maxHitpoints;
    EXPECT_EQ(SelfCondition::WhenHpIsBelow(unit, c.threshold), c.whenBelow) << c.hitpoints << "/" << c.maxHitpoints;
  }
}

TEST(BattlePawnFilter, FactionZeroPassesEveryoneWhileClassZeroIsAClass) {
  TestUnit red(10, 10);
  red.WithHero(Faction::Red, 1);
  TestUnit classless(10, 10);
  classless.WithHero(Faction::Blue, 0);
  const TestUnit monster(10, 10);  // no hero row

  // Faction 0 places no demand, so it also passes the monster, which has no hero row to read a
  // faction from.
  const auto anyFaction = Make(Type::ByFaction, 0.0f);
  EXPECT_TRUE(anyFaction->Filter(red));
  EXPECT_TRUE(anyFaction->Filter(monster));
  const auto redOnly = Make(Type::ByFaction, 1.4f);  // rounds to 1
  EXPECT_TRUE(redOnly->Filter(red));
  EXPECT_FALSE(redOnly->Filter(classless));
  EXPECT_FALSE(redOnly->Filter(monster));
  // Rounding halves away from zero would give 3 and refuse this Green unit. The temporary unit
  // lives until the end of the full expression, so Filter can still read it.
  EXPECT_TRUE(Make(Type::ByFaction, 2.5f)->Filter(TestUnit(1, 1).WithHero(Faction::Green, 0)));  // half to even: 2

  // Unlike faction 0, class 0 must match exactly: class 1 is refused, and a missing hero row does
  // not count as class 0.
  const auto classZero = Make(Type::ByClass, 0.0f);
  EXPECT_TRUE(classZero->Filter(classless));
  EXPECT_FALSE(classZero->Filter(red));
  EXPECT_FALSE(classZero->Filter(monster));
  EXPECT_TRUE(Make(Type::ByClass, 0.5f)->Filter(classless));  // half to even: 0
  EXPECT_TRUE(Make(Type::ByClass, 1.0f)->Filter(red));

  EXPECT_TRUE(Make(Type::Any, 0.0f)->Filter(monster));
}

TEST(BattlePawnFilter, EffectFiltersScanTheEffectsTheUnitCarries) {
  TestUnit buffed(10, 10);
  buffed.WithEffect(BattleEffectType::AttackUp).WithEffect(BattleEffectType::HealOverTime);
  TestUnit poisoned(10, 10);
  poisoned.WithEffect(BattleEffectType::AttackUp).WithEffect(BattleEffectType::Poison);
  TestUnit stunned(10, 10);
  stunned.WithEffect(BattleEffectType::Stun);
  const TestUnit clean(10, 10);

  // The effect's code travels as a float, like any other filter value, and is rounded back to an
  // integer before the scan.
  const auto attackUp = Make(Type::HasSpecificNegativeEffect, static_cast<float>(BattleEffectType::AttackUp));
  EXPECT_TRUE(attackUp->Filter(buffed));  // any type, positive ones too
  EXPECT_TRUE(attackUp->Filter(poisoned));
  EXPECT_FALSE(attackUp->Filter(stunned));
  EXPECT_FALSE(attackUp->Filter(clean));
  EXPECT_TRUE(Make(Type::HasSpecificNegativeEffect, 3001.4f)->Filter(poisoned));

  // Group 0 takes a negative effect of either group seen here, but not the buffs alone. Group 2
  // finds only the poisoned unit, whose AttackUp does not hide its Poison, and group 3 only the
  // stunned one. Were 2.5 rounded to 3, the stunned unit would match instead.
  struct Case {
    float group;
    bool buffed, poisoned, stunned, clean;
  } cases[] = {
      {0, false, true, true, false},     {1, false, false, false, false}, {2, false, true, false, false},
      {3, false, false, true, false},    {4, false, false, false, false}, {-1, false, false, false, false},
      {2.5f, false, true, false, false},  // half to even: 2
  };
  for (const Case& c : cases) {
    const auto filter = Make(Type::HasSpecificNegativeEffectGroup, c.group);
    EXPECT_EQ(filter->Filter(buffed), c.buffed) << c.group;
    EXPECT_EQ(filter->Filter(poisoned), c.poisoned) << c.group;
    EXPECT_EQ(filter->Filter(stunned), c.stunned) << c.group;
    EXPECT_EQ(filter->Filter(clean), c.clean) << c.group;
  }
}

TEST(BattlePawnFilter, PrintSelfNamesTheTypeAndItsValue) {
  EXPECT_EQ(Make(Type::ByFaction, 3.0f)->PrintSelf(), "ByFaction faction=3");
  EXPECT_EQ(Make(Type::ByClass, 2.0f)->PrintSelf(), "ByClass class=2");
  // 0.25 and 0.75 are exact in binary, so the expected text needs no allowance for rounding.
  EXPECT_EQ(Make(Type::HpBelow, 0.25f)->PrintSelf(), "HpBelow threshold=0.25");
  EXPECT_EQ(Make(Type::HpAbove, 0.75f)->PrintSelf(), "HpAbove threshold=0.75");
  EXPECT_EQ(Make(Type::HasSpecificNegativeEffect, 3003.0f)->PrintSelf(), "HasSpecificNegativeEffect Effect=Stun");
  // A code without a known effect name is printed as its number.
  EXPECT_EQ(Make(Type::HasSpecificNegativeEffect, 37.0f)->PrintSelf(), "HasSpecificNegativeEffect Effect=37");
  EXPECT_EQ(Make(Type::HasSpecificNegativeEffectGroup, 2.0f)->PrintSelf(),
            "HasSpecificNegativeEffectGroup EffectGroup=2");
  // Any leaves its value out of the text, though it was created with one.
  EXPECT_EQ(Make(Type::Any, 0.0f)->PrintSelf(), "Any");
}

}  // namespace
