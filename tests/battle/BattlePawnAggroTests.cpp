/*
 * Checks how a unit picks its opponent from its aggro list. OffsetAggro and the strategy's
 * policies credit enemies with aggro, and a half-second pass cuts the entries by 5 %, sorts them
 * and drops the dead. The choice follows that order but passes over dead units, and camouflaged or
 * unreachable ones while another is left. Tests therefore step frames between giving aggro and
 * reading the rank. The later ones look at the strategy itself: preset policies and the score a
 * policy gives.
 */
#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "BattlePawnFixture.h"
#include "battle/BattleAggroOffset.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/BattlePawn.h"
#include "tables/BattleTargetPolicy.h"
#include "tables/GearTable.h"
#include "tables/WeaponType.h"

namespace {

class BattlePawnAggroTest : public BattlePawnFixture {
 protected:
  // An enemy hero on the other team.
  BattlePawn* Enemy(int32_t id, float x) { return Make(Hero(102, {}), id, 2, {x, 0, -15}); }

  // One pass and no more: 0.5625 s lies past the first half second and short of the second, so the
  // expected values carry a single decay.
  static constexpr int kDecayFrames = 9;  // 9 / 16 s passes the half-second interval
};

TEST_F(BattlePawnAggroTest, EqualAggroGoesToTheLowerBattleIdAndDecaySorts) {
  BattlePawn* unit = Make(Hero(101, {}), 1, 1, {-15, 0, -15});
  BattlePawn* five = Enemy(5, -14);
  BattlePawn* four = Enemy(4, -13);
  BattlePawn* six = Enemy(6, -12);
  ASSERT_TRUE(unit && five && four && six);
  unit->teamStrategy().mPolicies.fill(static_cast<int16_t>(BattleTargetPolicy::Nothing));  // no strategy aggro
  OffsetAggro(*unit, *five, 10.0f);
  OffsetAggro(*unit, *four, 10.0f);
  // five was credited first, so the tie at 10 is settled by id and not by order of arrival.
  EXPECT_EQ(unit->GetCurrentAggroing(), four);
  OffsetAggro(*unit, *six, 1.0f);
  OffsetAggro(*unit, *six, 19.0f);  // no re-sort on an existing entry
  EXPECT_EQ(unit->GetCurrentAggroing(), four);
  EXPECT_FLOAT_EQ(unit->GetAggroOnPawn(6), 20.0f);
  Steps(kDecayFrames);
  // The pass has sorted the list: 20 * 0.95 = 19 now leads, and four and five stand at 10 * 0.95 =
  // 9.5.
  EXPECT_EQ(unit->GetCurrentAggroing(), six);
  EXPECT_FLOAT_EQ(unit->GetAggroOnPawn(6), 19.0f);
  EXPECT_FLOAT_EQ(unit->GetAggroOnPawn(5), 9.5f);
  EXPECT_EQ(unit->GetAggroOnPawn(99), 0.0f);

  // A dead unit leaves the list at the next pass.
  six->Kill();
  // The choice skips the dead at once, ahead of the pass that removes the entry; four wins the tie
  // at 9.5.
  EXPECT_EQ(unit->GetCurrentAggroing(), four);
  Steps(kDecayFrames);
  EXPECT_EQ(unit->aggroList().size(), 2u);
}

TEST_F(BattlePawnAggroTest, CamouflagedAndUnreachableUnitsArePassedOverWhileAnotherCanBeChosen) {
  BattlePawn* unit = Make(Hero(101, {}), 1, 1, {-15, 0, -15});
  BattlePawn* hidden = Enemy(2, -14);
  BattlePawn* plain = Enemy(3, -13);
  BattlePawn* third = Enemy(4, -12);
  ASSERT_TRUE(unit && hidden && plain && third);
  OffsetAggro(*unit, *hidden, 20.0f);
  OffsetAggro(*unit, *plain, 5.0f);
  OffsetAggro(*unit, *third, 1.0f);
  Apply(*hidden, BattleEffectType::Camouflage, 0.0f);
  Steps(kDecayFrames);
  // The camouflaged unit's 20 aggro reads 0 after the pass, but its entry stays in the list, which
  // is why it can be chosen again below.
  EXPECT_EQ(unit->GetAggroOnPawn(2), 0.0f);
  EXPECT_EQ(unit->GetCurrentAggroing(), plain);

  unit->AddUnreachable(*plain);
  Steps(1);
  EXPECT_EQ(unit->GetCurrentAggroing(), third);
  // At 16 frames a second this is 10 s, long enough for the mark to lapse; plain then outranks
  // third again without new aggro being given.
  Steps(10 * 16);
  EXPECT_EQ(unit->GetCurrentAggroing(), plain);  // the mark ran out on the game clock

  // The camouflaged unit is still answered once it is the only living entry.
  third->Kill();
  // With an override on a dead unit, the list decides.
  plain->Kill();
  DataStructure::BattleEffectApplier ap = Applier(*unit, BattleEffectType::AggroOverride, 0.0f);
  ap.mInputValueInt = 3;
  unit->ApplyBattleEffect(ap, true, false);
  Steps(1);
  EXPECT_EQ(unit->attributes().mAggroOverride, 3);
  EXPECT_EQ(unit->GetCurrentAggroing(), hidden);
  ap.mInputValueInt = 2;
  unit->DeleteBattleEffect(unit->GetFirstBattleEffectOfType(BattleEffectType::AggroOverride));
  unit->ApplyBattleEffect(ap, true, false);
  Steps(1);
  EXPECT_EQ(unit->GetCurrentAggroing(), hidden);
}

TEST_F(BattlePawnAggroTest, OnlyTheFirst32EnemiesAreEvaluated) {
  BattlePawn* unit = Make(Hero(101, {}), 1, 1, {0, 0, 0});
  ASSERT_TRUE(unit);
  auto& strategy = unit->teamStrategy();
  // Minion in the leading slot and Nothing in the others gives the evaluated enemies equal aggro:
  // 4.0, cut to 3.8 by the one decay.
  strategy.mPolicies = {static_cast<int16_t>(BattleTargetPolicy::Minion),
                        static_cast<int16_t>(BattleTargetPolicy::Nothing),
                        static_cast<int16_t>(BattleTargetPolicy::Nothing)};
  for (int32_t i = 0; i < 40; ++i) ASSERT_TRUE(Make(Hero(102, {}), 10 + i, 2, {0.1f * static_cast<float>(i), 0, 1}));
  Steps(kDecayFrames);
  ASSERT_EQ(unit->enemies().size(), 40u);
  EXPECT_EQ(unit->aggroList().size(), 32u);
  std::set<int32_t> ids;
  for (const auto& entry : unit->aggroList()) {
    ids.insert(entry.mPawn.Get()->battleInfo().mID);
    EXPECT_FLOAT_EQ(entry.mAggro, 4.0f * 0.95f);
  }
  // The expected units are read from the unit's own enemy list rather than assumed to be ids 10 to
  // 41; comparing sets leaves the aggro list's order out of it.
  std::set<int32_t> first;
  for (std::size_t i = 0; i < 32; ++i) first.insert(unit->enemies()[i]->battleInfo().mID);
  EXPECT_EQ(ids, first);
}

TEST_F(BattlePawnAggroTest, ADaggerWithDefaultPoliciesHuntsRangedWeapons) {
  // Written before Make, so the hero is built with the gear already a dagger and gets the dagger's
  // preset.
  GearTable::Get(40101)->mSubType = static_cast<int32_t>(WeaponType::Dagger);
  BattlePawn* dagger = Make(Hero(101, {40101}), 1, 1, {0, 0, 0});
  ASSERT_TRUE(dagger);
  std::vector<int32_t> data(dagger->teamStrategy().mPolicyData.begin(), dagger->teamStrategy().mPolicyData.end());
  for (int16_t policy : dagger->teamStrategy().mPolicies) {
    EXPECT_EQ(policy, static_cast<int16_t>(BattleTargetPolicy::WeaponType));
  }
  std::sort(data.begin(), data.end());
  EXPECT_EQ(data, (std::vector<int32_t>{2, 4, 5}));

  // Any policy that is not the default keeps the whole preset.
  DataStructure::BattleStrategy custom;
  custom.mPolicies[1] = static_cast<int16_t>(BattleTargetPolicy::LowHitpoint);
  // ApplySpecialRulesOnStrategy takes the strategy to change in place, hence the copy; slots 0 and
  // 2 still hold their defaults and must stay untouched too.
  const DataStructure::BattleStrategy before = custom;
  dagger->ApplySpecialRulesOnStrategy(custom);
  EXPECT_EQ(custom.mPolicies, before.mPolicies);
  EXPECT_EQ(custom.mPolicyData, before.mPolicyData);
}

// TargetOfAlly: the number of living allies whose AI fights the enemy, counting only
// allies that lead with a policy of their own (neither Default nor TargetOfAlly).
TEST_F(BattlePawnAggroTest, TargetOfAllyCountsTheAlliesWhoseAIFightsTheEnemy) {
  using P = BattleTargetPolicy;
  BattlePawn* unit = Make(Hero(101, {}), 1, 1, {-15, 0, -15});
  BattlePawn* first = Enemy(20, -10);
  BattlePawn* second = Enemy(21, -9);
  BattlePawn* nobodys = Enemy(22, -8);
  ASSERT_TRUE(unit && first && second && nobodys);
  struct Ally {
    P lead;
    BattlePawn* target;
    bool dies;
  };
  const Ally allies[] = {
      {P::LowHitpoint, first, false},  {P::Class, first, false},         {P::Default, first, false},
      {P::TargetOfAlly, first, false}, {P::HighHitpoint, second, false}, {P::LowHitpoint, first, true},
  };
  mWithAI = true;
  std::vector<BattlePawn*> made;
  for (const Ally& a : allies) {
    BattlePawn* ally = Make(Hero(103, {}), 2 + static_cast<int32_t>(made.size()), 1,
                            {-15.0f + 0.5f * static_cast<float>(made.size()), 0, -16});
    ASSERT_TRUE(ally && ally->aiController());
    ally->teamStrategy().mPolicies = {static_cast<int16_t>(a.lead), static_cast<int16_t>(P::Nothing),
                                      static_cast<int16_t>(P::Nothing)};
    // A taunt decides whom its AI fights.
    DataStructure::BattleEffectApplier ap = Applier(*ally, BattleEffectType::AggroOverride, 0.0f);
    ap.mInputValueInt = a.target->battleInfo().mID;
    ally->ApplyBattleEffect(ap, false, false);
    made.push_back(ally);
  }
  Steps(2);
  // The ally marked to die is killed only once its AI is known to fight first, so the score leaves
  // it out for being dead and not for lacking a target.
  for (std::size_t i = 0; i < made.size(); ++i) {
    ASSERT_EQ(made[i]->aiController()->targetOpponent(), allies[i].target) << i;
    if (allies[i].dies) made[i]->Kill();
  }
  const auto score = [&](const BattlePawn& enemy) {
    return unit->EvaluateEnemyUsingPolicy(enemy, static_cast<int32_t>(P::TargetOfAlly), 0);
  };
  // Five allies were set on first: LowHitpoint and Class count, Default and TargetOfAlly do not,
  // and the second LowHitpoint is dead, which leaves 2.
  EXPECT_EQ(score(*first), 2.0f);
  EXPECT_EQ(score(*second), 1.0f);
  EXPECT_EQ(score(*nobodys), 0.0f);
  // A unit's own AI target never counts for itself: the first ally sees only the second.
  EXPECT_EQ(made[0]->EvaluateEnemyUsingPolicy(*first, static_cast<int32_t>(P::TargetOfAlly), 0), 1.0f);
}

}  // namespace
