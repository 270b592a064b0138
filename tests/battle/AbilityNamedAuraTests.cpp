// Named passives that keep effects on units and rewrite their values on a period,
// through the scenario runner: frames of 1/16 s drive the periods.

#include <string>

#include "PassiveScenarioFixture.h"
#include "battle/BattleDamageTakingCalc.h"
#include "battle/abilities/AbilityNamedAura.h"
#include "battle/pawn/AIController.h"

namespace {

class AuraScenario : public PassiveScenario {};

TEST_P(AuraScenario, Runs) { GetParam().script(*this); }

// The value of the passive's effect of that type on the pawn, or none.
std::optional<float> ValueOf(const PassiveScenario& s, const BattlePawn& pawn, BattleEffectType type) {
  for (const DataStructure::BattleEffect* effect : s.Carried(pawn)) {
    if (effect->mType == type) return effect->mInputValue;
  }
  return std::nullopt;
}

BattlePawn* Mate(PassiveScenario& s, int32_t kind, int32_t id, int32_t team, const glm::vec3& at) {
  BattlePawn* pawn = s.Make(PassiveScenario::Hero(kind, {}), id, team, at);
  if (pawn) pawn->SetHPforcefully(100000, 100000);
  return pawn;
}

// ---- scripts

void Cheerleader(PassiveScenario& s) {
  std::vector<BattlePawn*> team{s.owner};
  for (int i = 0; i < 3; ++i) {
    team.push_back(Mate(s, 103 + i, 3 + i, 1, {-15.0f + i, 0, -14}));
    ASSERT_NE(team.back(), nullptr);
  }
  s.Frames(1);
  // Four living members and def 10: each carries 40 defence and 20 resistance.
  for (BattlePawn* member : team) {
    EXPECT_EQ(ValueOf(s, *member, BattleEffectType::DefenseUp), 40.0f);
    EXPECT_EQ(ValueOf(s, *member, BattleEffectType::ResistanceUp), 20.0f);
    EXPECT_EQ(s.Carried(*member).size(), 2u);
  }
  // A death drops the member's record at once; the others fall to 30 at the next refresh.
  team[3]->Kill();
  EXPECT_EQ(ValueOf(s, *team[1], BattleEffectType::DefenseUp), 40.0f);
  s.Frames(17);
  EXPECT_EQ(ValueOf(s, *team[1], BattleEffectType::DefenseUp), 30.0f);
  EXPECT_EQ(dynamic_cast<AbilityCheerleader*>(s.passive)->instances().size(), 3u);
  // A member joining later gets its two effects at the next refresh.
  BattlePawn* late = Mate(s, 106, 6, 1, {-14, 0, -16});
  ASSERT_NE(late, nullptr);
  s.Frames(17);
  EXPECT_EQ(ValueOf(s, *late, BattleEffectType::DefenseUp), 40.0f);
  // The owner's death takes the effects off every member.
  s.owner->Kill();
  for (BattlePawn* member : {team[1], team[2], late}) EXPECT_TRUE(s.Carried(*member).empty());
  EXPECT_TRUE(dynamic_cast<AbilityCheerleader*>(s.passive)->instances().empty());
}

void Valkyrie(PassiveScenario& s) {
  struct Case {
    int64_t hp;
    float attack, defense;
  };
  // threshold_1 0.5, threshold_2 0.25: the defence stance needs more than half.
  const Case cases[] = {{1000, 0.0f, 0.2f}, {500, 0.3f, 0.0f}, {300, 0.3f, 0.0f}, {200, 0.5f, 0.0f}, {600, 0.0f, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    s.owner->SetHPforcefully(c.hp, 1000);
    s.Frames(8);
    EXPECT_NEAR(ValueOf(s, *s.owner, BattleEffectType::AttackUp).value_or(-1.0f), c.attack, 1e-6f);
    EXPECT_NEAR(ValueOf(s, *s.owner, BattleEffectType::DefenseUp).value_or(-1.0f), c.defense, 1e-6f);
    EXPECT_NEAR(ValueOf(s, *s.owner, BattleEffectType::ResistanceUp).value_or(-1.0f), c.defense, 1e-6f);
  }
  // After a revive new records are made and written.
  s.owner->Kill();
  s.Revive(*s.owner, 1000.0f);
  s.Frames(8);
  EXPECT_EQ(s.Carried(*s.owner).size(), 3u);
}

void Overcomer(PassiveScenario& s) {
  s.Frames(1);
  const std::size_t n = s.owner->enemies().size();
  ASSERT_GE(n, 1u);
  EXPECT_NEAR(ValueOf(s, *s.owner, BattleEffectType::DefenseUp).value_or(-1.0f), 0.1f * n, 1e-6f);
  EXPECT_NEAR(ValueOf(s, *s.owner, BattleEffectType::ResistanceUp).value_or(-1.0f), 0.1f * n, 1e-6f);
  // No enemy in reach: both 0.
  s.foe->Kill();
  s.Frames(17);
  EXPECT_EQ(ValueOf(s, *s.owner, BattleEffectType::DefenseUp), 0.0f);
  EXPECT_EQ(ValueOf(s, *s.owner, BattleEffectType::ResistanceUp), 0.0f);
}

void Perfection(PassiveScenario& s) {
  auto* perfection = dynamic_cast<AbilityPerfection*>(s.passive);
  ASSERT_NE(perfection, nullptr);
  s.Frames(1);
  EXPECT_NEAR(ValueOf(s, *s.owner, BattleEffectType::AttackUp).value_or(-1.0f), 0.2f, 1e-6f);
  DataStructure::BattleDamageTakingCalc taking;
  s.passive->OnPreTakeDamageCalc(taking);
  EXPECT_NEAR(taking.mBonusDamageTakingDn, 0.1f, 1e-6f);
  // The hit below full health ends it at once; a heal back to full brings it back only
  // at the next refresh.
  (void)s.Hit(*s.foe, *s.owner, 100.0f);
  EXPECT_FALSE(perfection->effective());
  EXPECT_EQ(ValueOf(s, *s.owner, BattleEffectType::AttackUp), 0.0f);
  DataStructure::BattleDamageTakingCalc after;
  s.passive->OnPreTakeDamageCalc(after);
  EXPECT_EQ(after.mBonusDamageTakingDn, 0.0f);
  s.Frames(17);
  EXPECT_FALSE(perfection->effective());
  s.owner->SetHPforcefully(100000, 100000);
  EXPECT_FALSE(perfection->effective());
  s.Frames(17);
  EXPECT_TRUE(perfection->effective());
  EXPECT_NEAR(ValueOf(s, *s.owner, BattleEffectType::AttackUp).value_or(-1.0f), 0.2f, 1e-6f);
}

// Frames until the passive's debuffs sit on the pawn (at most `budget`); the count.
int FramesUntilDebuffed(PassiveScenario& s, const BattlePawn& pawn, int budget) {
  for (int i = 1; i <= budget; ++i) {
    s.Frames(1);
    if (!s.Carried(pawn).empty()) return i;
  }
  return budget + 1;
}

void Pressure(PassiveScenario& s) {
  AIController* ai = s.owner->aiController();
  ASSERT_NE(ai, nullptr);
  ai->SetEnabled(true);  // it follows the owner's taunt to pick its target
  BattlePawn* other = Mate(s, 103, 3, 2, {-13, 0, -14});
  ASSERT_NE(other, nullptr);
  BattlePawn::EffectHandle taunt;
  const auto target = [&](BattlePawn& pawn) {
    if (taunt) s.owner->DeleteBattleEffect(taunt.Get());
    DataStructure::BattleEffectApplier ap = s.Applier(*s.owner, BattleEffectType::AggroOverride, 0.0f);
    ap.mInputValueInt = pawn.battleInfo().mID;
    taunt = s.owner->ApplyBattleEffect(ap, false, false);
  };
  // The debuffs land once the target was kept for more than the delay of 1 s.
  target(*s.foe);
  const int waited = FramesUntilDebuffed(s, *s.foe, 40);
  EXPECT_GE(waited, 17);
  EXPECT_LE(waited, 19);
  EXPECT_NEAR(ValueOf(s, *s.foe, BattleEffectType::DefenseDown).value_or(-1.0f), 0.2f, 1e-6f);
  EXPECT_NEAR(ValueOf(s, *s.foe, BattleEffectType::ResistanceDown).value_or(-1.0f), 0.2f, 1e-6f);
  EXPECT_NEAR(ValueOf(s, *s.foe, BattleEffectType::HealReceiveDown).value_or(-1.0f), 0.3f, 1e-6f);
  // A switch takes them off; switching away and back restarts the wait.
  target(*other);
  s.Frames(10);
  EXPECT_TRUE(s.Carried(*s.foe).empty());
  target(*s.foe);
  s.Frames(10);
  EXPECT_TRUE(s.Carried(*s.foe).empty());
  target(*other);
  EXPECT_GE(FramesUntilDebuffed(s, *other, 40), 17);
  EXPECT_EQ(s.Carried(*other).size(), 3u);
  EXPECT_TRUE(s.Carried(*s.foe).empty());
  // The owner's death removes them at once.
  s.owner->Kill();
  EXPECT_TRUE(s.Carried(*other).empty());
}

void MagicAura(PassiveScenario& s) {
  auto* aura = dynamic_cast<AbilityMagicAura*>(s.passive);
  ASSERT_NE(aura, nullptr);
  s.owner->SetCharge(30.0f);
  s.Frames(16);
  EXPECT_TRUE(s.Carried(*s.foe).empty());
  s.Frames(1);
  // The charge gained times 0.01 on every enemy, never on the owner's team.
  const float first = std::min(0.5f, aura->totalCharge() * 0.01f);
  EXPECT_GE(aura->totalCharge(), 30.0f - 1e-3f);
  EXPECT_NEAR(ValueOf(s, *s.foe, BattleEffectType::DefenseDown).value_or(-1.0f), first, 1e-4f);
  EXPECT_NEAR(ValueOf(s, *s.foe, BattleEffectType::ResistanceDown).value_or(-1.0f), first, 1e-4f);
  EXPECT_TRUE(s.Carried(*s.owner).empty());
  // Spending the charge never lowers the total; 50 gained reaches the cap of 0.5.
  s.owner->SetCharge(0.0f);
  s.Frames(1);
  s.owner->SetCharge(30.0f);
  s.Frames(17);
  EXPECT_GE(aura->totalCharge(), 60.0f - 1e-3f);
  EXPECT_NEAR(ValueOf(s, *s.foe, BattleEffectType::DefenseDown).value_or(-1.0f), 0.5f, 1e-6f);
  // The owner's death takes the debuffs off.
  s.owner->Kill();
  EXPECT_TRUE(s.Carried(*s.foe).empty());
}

const PassiveRow kRows[] = {
    {"Cheerleader", BattleAbilityType::Cheerleader, BattleEffectType::Nothing, "def 10\nres 5\n", Cheerleader},
    {"Valkyrie", BattleAbilityType::Valkyrie, BattleEffectType::Nothing,
     "atk 0.3\ndef 0.2\natk2 0.2\nthreshold_1 0.5\nthreshold_2 0.25\n", Valkyrie},
    {"Overcomer", BattleAbilityType::Overcomer, BattleEffectType::Nothing, "def 0.1\n", Overcomer},
    {"Perfection", BattleAbilityType::Perfection, BattleEffectType::Nothing, "atk 0.2\nreduction 0.1\n", Perfection},
    {"Pressure", BattleAbilityType::Pressure, BattleEffectType::Nothing,
     "defense_debuff 0.2\nheal_debuff 0.3\ndelay 1\n", Pressure},
    {"MagicAura", BattleAbilityType::MagicAura, BattleEffectType::Nothing, "limit 0.5\nfactor 0.01\n", MagicAura},
};

INSTANTIATE_TEST_SUITE_P(NamedAura, AuraScenario, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<PassiveRow>& info) {
                           return std::string(info.param.name) + "_" +
                                  std::to_string(static_cast<int32_t>(info.param.code));
                         });

}  // namespace
