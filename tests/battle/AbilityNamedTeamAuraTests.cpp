// Scenario runner of the passives that buff the unit's whole team: FlamingInspire, the
// three faction attack boosters, Inspire and BlessingOfWind.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PassiveScenarioFixture.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/abilities/AbilityNamedTeamAura.h"
#include "model/PawnBattleInfoAggregation.h"
#include "tables/PawnTable.h"

namespace {

class TeamAuraScenario : public PassiveScenario {
 protected:
  void TearDown() override {
    BattlePersistentInfo::SetPlayerTeam(std::nullopt);
    PassiveScenario::TearDown();
  }
};

TEST_P(TeamAuraScenario, Runs) { GetParam().script(*this); }

using T = BattleAbilityType;
using E = BattleEffectType;

int32_t FactionOfKind(int32_t kind) {
  const auto hero = PawnTable::Get(kind);
  return hero ? static_cast<int32_t>(hero->mFaction) : 0;
}

// The sample hero kinds of the faction, or of every other faction.
std::vector<int32_t> KindsOf(int32_t faction, bool other = false) {
  std::vector<int32_t> kinds;
  for (int32_t kind = 101; kind <= 112; ++kind) {
    if ((FactionOfKind(kind) == faction) != other) kinds.push_back(kind);
  }
  return kinds;
}

// A teammate of the owner of that kind, its team list refreshed.
BattlePawn* TeamAuraMate(PassiveScenario& s, int32_t kind, int32_t id, const glm::vec3& position) {
  BattlePawn* mate = s.Make(PassiveScenario::Hero(kind, {}), id, 1, position);
  if (mate) mate->SetHPforcefully(100000, 100000);
  return mate;
}

std::vector<const DataStructure::BattleEffect*> TeamAuraCarriedOf(PassiveScenario& s, const BattlePawn& pawn,
                                                                  BattleEffectType type) {
  std::vector<const DataStructure::BattleEffect*> out;
  for (const auto* effect : s.Carried(pawn)) {
    if (effect->mType == type) out.push_back(effect);
  }
  return out;
}

void Kill(PassiveScenario& s, BattlePawn& pawn) {
  (void)s.Hit(*s.foe, pawn, 1e7f);
  ASSERT_FALSE(pawn.alive());
}

// Every third auto-attack calculation ("gap" 2.5 rounds to 2) buffs the team; the bonus
// faction gets more critical rate; a second trigger renews rather than adds; revival
// starts the count over.
void FlamingInspire(PassiveScenario& s) {
  auto& inspire = static_cast<AbilityFlamingInspire&>(*s.passive);
  const int32_t ownerFaction = FactionOfKind(101);
  const auto others = KindsOf(ownerFaction, true);
  ASSERT_FALSE(others.empty());
  BattlePawn* mate = TeamAuraMate(s, others.front(), 3, {-15, 0, -13});
  ASSERT_NE(mate, nullptr);
  s.SetFormula("bonus_faction", std::to_string(FactionOfKind(others.front())));
  s.Frames(1);
  EXPECT_EQ(inspire.attackCounter(), 3);

  (void)s.Strike(*s.owner, *s.foe, 500.0f);
  (void)s.Strike(*s.owner, *s.foe, 500.0f, nullptr);  // not an auto attack: not counted
  (void)s.Strike(*s.owner, *s.foe, 500.0f);
  EXPECT_TRUE(s.Applied().empty());
  (void)s.Strike(*s.owner, *s.foe, 500.0f);
  for (BattlePawn* member : {s.owner, mate}) {
    const auto rate = TeamAuraCarriedOf(s, *member, E::CriticalRateUp);
    const auto damage = TeamAuraCarriedOf(s, *member, E::CriticalDamageRateUp);
    ASSERT_EQ(rate.size(), 1u);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_FLOAT_EQ(rate[0]->mInputValue, member == mate ? 0.3f : 0.1f);
    EXPECT_FLOAT_EQ(damage[0]->mInputValue, 0.5f);
    EXPECT_EQ(rate[0]->mSpan, BattleEffectSpan::Timed);
    EXPECT_FLOAT_EQ(rate[0]->mDuration, 6.0f);
    EXPECT_TRUE(rate[0]->mCanBePurgedOrExpelled);
  }
  for (int i = 0; i < 3; ++i) (void)s.Strike(*s.owner, *s.foe, 500.0f);
  EXPECT_EQ(s.Applied().size(), 4u);
  EXPECT_EQ(s.Carried(*mate).size(), 2u) << "a second trigger renews its buffs";

  (void)s.Strike(*s.owner, *s.foe, 500.0f);
  EXPECT_EQ(inspire.attackCounter(), 2);
  Kill(s, *s.owner);
  s.Revive(*s.owner, 500.0f);
  EXPECT_EQ(inspire.attackCounter(), 3);
}

// The Iron booster: "extra_atk" on every faction-3 hero teammate when the player's team
// holds "faction_thresh" of them, once per teammate; a teammate that dies is buffed again
// once revived; the owner's death takes the buffs back and its revival hands them out
// again, deciding the threshold anew.
void IronBooster(PassiveScenario& s) {
  auto& booster = static_cast<AbilityFactionAtkBooster&>(*s.passive);
  const auto iron = KindsOf(3);
  const auto others = KindsOf(3, true);
  ASSERT_GE(iron.size(), 3u);
  ASSERT_FALSE(others.empty());
  BattlePersistentInfo::SetPlayerTeam(
      BattlePersistentInfo::Team{PassiveScenario::Hero(iron[0], {}), PassiveScenario::Hero(iron[1], {}),
                                 PassiveScenario::Hero(iron[2], {}), PassiveScenario::Hero(others[0], {})});
  s.passive->Init();
  EXPECT_TRUE(booster.shouldApplyExtraBonus());

  BattlePawn* ironMate = TeamAuraMate(s, iron[0], 3, {-15, 0, -13});
  BattlePawn* otherMate = TeamAuraMate(s, others[0], 4, {-17, 0, -15});
  ASSERT_TRUE(ironMate && otherMate);
  s.Frames(1);
  const auto buffs = TeamAuraCarriedOf(s, *ironMate, E::AttackUp);
  ASSERT_EQ(buffs.size(), 1u);
  EXPECT_FLOAT_EQ(buffs[0]->mInputValue, 0.4f);
  EXPECT_EQ(buffs[0]->mSpan, BattleEffectSpan::ControlledByScript);
  EXPECT_FALSE(buffs[0]->mCanBePurgedOrExpelled);
  EXPECT_TRUE(s.Carried(*otherMate).empty());
  EXPECT_EQ(s.Carried(*s.owner).size(), FactionOfKind(101) == 3 ? 1u : 0u);
  s.Frames(40);
  EXPECT_EQ(s.Carried(*ironMate).size(), 1u) << "buffed once";

  Kill(s, *ironMate);
  EXPECT_FALSE(booster.Holds(*ironMate));
  s.Revive(*ironMate, 500.0f);
  s.Frames(17);
  EXPECT_EQ(TeamAuraCarriedOf(s, *ironMate, E::AttackUp).size(), 1u) << "buffed again within a second";

  // Revived below the threshold, the owner hands out "base_atk".
  s.SetFormula("faction_thresh", "4");
  Kill(s, *s.owner);
  EXPECT_TRUE(s.Carried(*ironMate).empty());
  s.Frames(20);
  EXPECT_TRUE(s.Carried(*ironMate).empty()) << "no passes while the owner is dead";
  s.Revive(*s.owner, 500.0f);
  EXPECT_FALSE(booster.shouldApplyExtraBonus());
  s.Frames(17);
  const auto again = TeamAuraCarriedOf(s, *ironMate, E::AttackUp);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_FLOAT_EQ(again[0]->mInputValue, 0.2f);
}

// The other two boosters match their own faction only.
void FactionBooster(PassiveScenario& s) {
  const int32_t faction = s.GetParam().code == T::ChaosBooster ? 1 : 2;
  const auto match = KindsOf(faction);
  const auto others = KindsOf(faction, true);
  ASSERT_TRUE(!match.empty() && !others.empty());
  BattlePawn* matching = TeamAuraMate(s, match[0], 3, {-15, 0, -13});
  BattlePawn* other = TeamAuraMate(s, others[0], 4, {-17, 0, -15});
  ASSERT_TRUE(matching && other);
  s.Frames(1);
  EXPECT_EQ(TeamAuraCarriedOf(s, *matching, E::AttackUp).size(), 1u);
  EXPECT_TRUE(s.Carried(*other).empty());
}

// Every second effective auto hit gives the team life steal, faction 2 also attack; a
// dodged hit does not count; a later trigger adds beside the earlier buffs; revival
// starts the count over.
void Inspire(PassiveScenario& s) {
  auto& inspire = static_cast<AbilityEffectiveAutoHitAura&>(*s.passive);
  const auto balance = KindsOf(2);
  ASSERT_FALSE(balance.empty());
  BattlePawn* mate = TeamAuraMate(s, balance[0], 3, {-15, 0, -13});
  ASSERT_NE(mate, nullptr);
  s.Frames(1);
  BattleAbility* autoAttack = s.owner->autoAttack();
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, autoAttack);
  (void)s.Hit(*s.owner, *s.foe, 0.0f, DamageFlag::Dodged, autoAttack);
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, nullptr);
  EXPECT_TRUE(s.Applied().empty());
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, autoAttack);
  const auto steal = TeamAuraCarriedOf(s, *mate, E::Hemophagia);
  ASSERT_EQ(steal.size(), 1u);
  EXPECT_FLOAT_EQ(steal[0]->mInputValue, 0.15f);
  EXPECT_FLOAT_EQ(steal[0]->mDuration, 5.0f);
  EXPECT_TRUE(steal[0]->mCanBePurgedOrExpelled);
  const auto attack = TeamAuraCarriedOf(s, *mate, E::AttackUp);
  ASSERT_EQ(attack.size(), 1u);
  EXPECT_FLOAT_EQ(attack[0]->mInputValue, 0.25f);
  EXPECT_EQ(TeamAuraCarriedOf(s, *s.owner, E::Hemophagia).size(), 1u);
  EXPECT_EQ(TeamAuraCarriedOf(s, *s.owner, E::AttackUp).size(), FactionOfKind(101) == 2 ? 1u : 0u);

  for (int i = 0; i < 2; ++i) (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, autoAttack);
  EXPECT_EQ(TeamAuraCarriedOf(s, *mate, E::Hemophagia).size(), 2u) << "added beside the earlier one";

  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, autoAttack);
  EXPECT_EQ(inspire.times(), 1);
  Kill(s, *s.owner);
  s.Revive(*s.owner, 500.0f);
  EXPECT_EQ(inspire.times(), 0);
}

// Every effective auto hit ("interval_times" 1): speed and evasion, and a faction-3
// member a second, separate evasion bonus.
void BlessingOfWind(PassiveScenario& s) {
  const auto iron = KindsOf(3);
  ASSERT_FALSE(iron.empty());
  BattlePawn* mate = TeamAuraMate(s, iron[0], 3, {-15, 0, -13});
  ASSERT_NE(mate, nullptr);
  s.Frames(1);
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::Immune, s.owner->autoAttack());
  EXPECT_TRUE(s.Applied().empty());
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, s.owner->autoAttack());
  const auto speed = TeamAuraCarriedOf(s, *mate, E::AutoAttackSpeedUp);
  ASSERT_EQ(speed.size(), 1u);
  EXPECT_FLOAT_EQ(speed[0]->mInputValue, 0.2f);
  const auto evasion = TeamAuraCarriedOf(s, *mate, E::EvasionUp);
  ASSERT_EQ(evasion.size(), 2u);
  EXPECT_FLOAT_EQ(evasion[0]->mInputValue + evasion[1]->mInputValue, 0.15f);
  EXPECT_FLOAT_EQ(evasion[0]->mDuration, 4.0f);
  EXPECT_EQ(TeamAuraCarriedOf(s, *s.owner, E::EvasionUp).size(), FactionOfKind(101) == 3 ? 2u : 1u);
}

const PassiveRow kTeamAuraRows[] = {
    {"FlamingInspire", T::FlamingInspire, E::Nothing,
     "gap 2.5\nbase_duration 6\nbase_critic_dmg 0.5\nduration_bonus 1\ndmg_bonus 0.1\nrate_bonus 0.1\n"
     "faction_bonus 0.2\nbonus_faction 0",
     FlamingInspire},
    {"ChaosBooster", T::ChaosBooster, E::Nothing, "base_atk 0.2\nextra_atk 0.4\nfaction_thresh 3", FactionBooster},
    {"BalanceBooster", T::BalanceBooster, E::Nothing, "base_atk 0.2\nextra_atk 0.4\nfaction_thresh 3", FactionBooster},
    {"IronBooster", T::IronBooster, E::Nothing, "base_atk 0.2\nextra_atk 0.4\nfaction_thresh 3", IronBooster},
    {"Inspire", T::Inspire, E::Nothing, "interval_times 2\nheal_by_atk_ratio 0.15\nduration 5\nex_atk_up_ratio 0.25",
     Inspire},
    {"BlessingOfWind", T::BlessingOfWind, E::Nothing,
     "interval_times 1\nauto_speed_up 0.2\nevasion_up 0.1\nduration 4\nex_evasion_up 0.05", BlessingOfWind},
};

INSTANTIATE_TEST_SUITE_P(TeamAuraPassives, TeamAuraScenario, ::testing::ValuesIn(kTeamAuraRows),
                         [](const ::testing::TestParamInfo<PassiveRow>& info) {
                           return std::string(info.param.name) + "_" +
                                  std::to_string(static_cast<int32_t>(info.param.code));
                         });

}  // namespace
