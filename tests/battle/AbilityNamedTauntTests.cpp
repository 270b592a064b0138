// Scenario runner of the passives that taunt and silence enemies: Anticaster,
// ChargedTaunt, BrambleTaunt and ShadowSpace.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PassiveScenarioFixture.h"
#include "battle/abilities/AbilityNamedTaunt.h"
#include "core/Events.h"
#include "platform/Random.h"

namespace {

class TauntScenario : public PassiveScenario {};

TEST_P(TauntScenario, Runs) { GetParam().script(*this); }

using T = BattleAbilityType;
using E = BattleEffectType;

std::vector<DataStructure::BattleEffect> TauntAppliedOf(PassiveScenario& s, BattleEffectType type) {
  std::vector<DataStructure::BattleEffect> out;
  for (const auto& effect : s.Applied()) {
    if (effect.mType == type) out.push_back(effect);
  }
  return out;
}

// Frames until the battle clock has run `seconds` (at 16 frames a second).
void Seconds(PassiveScenario& s, float seconds) { s.Frames(static_cast<int>(seconds * 16.0f + 0.5f)); }

// Only an effective critical hit of another ability silences, for "duration" seconds.
void Anticaster(PassiveScenario& s) {
  BattleAbility* autoAttack = s.owner->autoAttack();
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, autoAttack);
  (void)s.Hit(*s.owner, *s.foe, 0.0f, DamageFlag::Critical | DamageFlag::Dodged, autoAttack);
  (void)s.Hit(*s.owner, *s.foe, 0.0f, DamageFlag::Critical | DamageFlag::Immune, autoAttack);
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::Critical, s.passive);
  EXPECT_TRUE(s.Applied().empty());
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::Critical, autoAttack);
  const auto applied = s.Applied();
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].mType, E::Silence);
  EXPECT_EQ(applied[0].mTarget, s.foe);
  EXPECT_EQ(applied[0].mSpan, BattleEffectSpan::Timed);
  EXPECT_FLOAT_EQ(applied[0].mDuration, 4.0f);
  EXPECT_TRUE(applied[0].mCanBePurgedOrExpelled);
  // Again: the silence merges with the earlier one ("odds" 0 is read and never rolled).
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::Critical, nullptr);
  EXPECT_NE(s.One(*s.foe), nullptr);
}

// Gains count, spending does not subtract, and the excess over "charge" is dropped.
void ChargedTaunt(PassiveScenario& s) {
  auto& taunt = static_cast<AbilityChargedTaunt&>(*s.passive);
  s.Frames(1);
  ASSERT_FALSE(s.owner->enemies().empty());
  s.owner->SetCharge(60.0f);
  s.Frames(1);
  s.owner->SetCharge(0.0f);  // the ultra is spent
  s.Frames(1);
  EXPECT_FLOAT_EQ(taunt.accumulatedCharge(), 60.0f);
  EXPECT_TRUE(s.Applied().empty());
  s.owner->SetCharge(45.0f);
  s.Frames(1);
  EXPECT_FLOAT_EQ(taunt.accumulatedCharge(), 0.0f);
  const auto aggro = TauntAppliedOf(s, E::AggroOverride);
  ASSERT_EQ(aggro.size(), 1u);
  EXPECT_EQ(aggro[0].mTarget, s.foe);
  EXPECT_EQ(aggro[0].mInputValueInt, s.owner->battleInfo().mID);
  EXPECT_FLOAT_EQ(aggro[0].mDuration, 5.0f);
  EXPECT_FALSE(aggro[0].mCanBePurgedOrExpelled);
  const auto heal = TauntAppliedOf(s, E::HealReceiveUp);
  ASSERT_EQ(heal.size(), 1u);
  EXPECT_EQ(heal[0].mTarget, s.owner);
  EXPECT_FLOAT_EQ(heal[0].mInputValue, 0.3f);
  EXPECT_EQ(s.passive->aggroOverridePriority(), 100);
  s.Frames(1);
  EXPECT_EQ(s.foe->attributes().mAggroOverride, s.owner->battleInfo().mID);
  // 5 more after the discarded excess do not activate again.
  s.owner->SetCharge(50.0f);
  s.Frames(1);
  EXPECT_EQ(TauntAppliedOf(s, E::AggroOverride).size(), 1u);
}

// A taunt every "cooldown" seconds that leaves the earlier one running; hits taken come
// back onto the taunted enemy 0.2 s later unless the taunt is lost first.
void BrambleTaunt(PassiveScenario& s) {
  auto& bramble = static_cast<AbilityBrambleTaunt&>(*s.passive);
  // No enemy in range: the timer keeps growing and the taunt comes at once when one is.
  ASSERT_TRUE(PassiveScenario::Place(*s.foe, {15, 0, 15}));
  Seconds(s, 4.0f);
  ASSERT_TRUE(s.owner->enemies().empty());
  EXPECT_TRUE(s.Applied().empty());
  ASSERT_TRUE(PassiveScenario::Place(*s.foe, {-13, 0, -15}));
  s.Frames(2);
  ASSERT_EQ(TauntAppliedOf(s, E::AggroOverride).size(), 1u);
  EXPECT_EQ(bramble.tauntTarget(), s.foe);
  s.Frames(1);
  ASSERT_EQ(s.foe->attributes().mAggroOverride, s.owner->battleInfo().mID);

  const float foeHp = s.foe->hitpoints();
  (void)s.Hit(*s.foe, *s.owner, 200.0f);
  DataStructure::BattleDamage insignificant = PassiveScenario::Damage(*s.foe, *s.owner, 50.0f);
  insignificant.mType = DamageType::Insignificant;
  (void)PassiveScenario::Process(insignificant);
  s.Frames(2);
  EXPECT_TRUE(s.Dealt().empty()) << "reflected before 0.2 s";
  s.Frames(3);
  const auto dealt = s.Dealt();
  ASSERT_EQ(dealt.size(), 1u);
  EXPECT_EQ(dealt[0].mTarget, s.foe);
  EXPECT_EQ(dealt[0].mType, DamageType::Insignificant | DamageType::Fixed);
  EXPECT_FALSE(dealt[0].mContactDamage);
  EXPECT_GT(dealt[0].mNumber, 0.0f);
  EXPECT_LT(s.foe->hitpoints(), foeHp);

  // The next taunt, 3 s after the first: the first AggroOverride is still carried.
  Seconds(s, 3.0f);
  EXPECT_EQ(TauntAppliedOf(s, E::AggroOverride).size(), 2u);
  EXPECT_EQ(s.Carried(*s.foe).size(), 2u);

  // A hit taken just before the taunt is lost is not reflected.
  s.Frames(1);
  (void)s.Hit(*s.foe, *s.owner, 200.0f);
  s.foe->DeleteBattleEffectFromAbility(s.passive);
  s.Frames(6);
  EXPECT_EQ(s.Dealt().size(), 1u);
  EXPECT_FALSE(bramble.inEffect());
  EXPECT_EQ(bramble.tauntTarget(), nullptr);
}

void RaiseSkirmish() { Events::Invoke(EventEnum::SkirmishEnter); }

// Of three living enemies the first skirmish silences two, picked by the engine
// generator; later skirmishes do not silence. While the window is open, enemies that
// crit, dodge or block are struck; the cooldown silences again; a cooldown of zero or less
// silences on every frame. The subscription ends with the unit's release.
void ShadowSpace(PassiveScenario& s) {
  auto& shadow = static_cast<AbilityShadowSpace&>(*s.passive);
  EXPECT_FALSE(shadow.coolDownSuitEquipped());
  EXPECT_FALSE(shadow.durationSuitEquipped());
  // The second enemy is armed, so that the owner is in its range.
  BattlePawn* second = s.Make(PassiveScenario::Hero(103, {40101}), 3, 2, {-15, 0, -13});
  BattlePawn* third = s.Make(PassiveScenario::Hero(104, {}), 4, 2, {15, 0, 17});
  ASSERT_TRUE(second && third);
  // The shuffle draws from [0, 3), then [1, 3): 2, then 1, so the order is 2, 1, 0.
  Random::Install(ScriptedRandom::FromFractions({0.9, 0.0}));
  RaiseSkirmish();
  Random::Install(nullptr);
  auto silences = TauntAppliedOf(s, E::Silence);
  ASSERT_EQ(silences.size(), 2u);
  EXPECT_EQ(silences[0].mTarget, third);
  EXPECT_EQ(silences[1].mTarget, second);
  EXPECT_FLOAT_EQ(silences[0].mDuration, 3.0f);
  EXPECT_FALSE(silences[0].mCanBePurgedOrExpelled);
  RaiseSkirmish();
  EXPECT_EQ(TauntAppliedOf(s, E::Silence).size(), 2u);
  ASSERT_TRUE(shadow.inEffect());

  // Punished: the enemy's critical hit and its dodge; not its plain or insignificant hits.
  second->SetHPforcefully(100000, 100000);
  s.Frames(1);
  ASSERT_FALSE(second->enemies().empty());
  (void)s.Hit(*second, *s.owner, 10.0f);
  DataStructure::BattleDamage insignificant = PassiveScenario::Damage(*second, *s.owner, 10.0f, DamageFlag::Critical);
  insignificant.mType = DamageType::Insignificant;
  (void)PassiveScenario::Process(insignificant);
  // No frame in between: the first hit starts the combat, whose range lists hold no unit
  // of this scene from the next frame on.
  (void)s.Hit(*second, *s.owner, 10.0f, DamageFlag::Critical);
  (void)s.Hit(*s.owner, *second, 0.0f, DamageFlag::Dodged, s.owner->autoAttack());
  s.Frames(1);
  const auto dealt = s.Dealt();
  ASSERT_EQ(dealt.size(), 2u);
  for (const auto& strike : dealt) {
    EXPECT_EQ(strike.mTarget, second);
    EXPECT_EQ(strike.mType, DamageType::Insignificant | DamageType::Unblockable | DamageType::Undodgeable);
  }

  // The window closes after "duration"; the cooldown of 12 s brings the next silence.
  Seconds(s, 2.9f);
  EXPECT_FALSE(shadow.inEffect());
  Seconds(s, 9.0f);
  EXPECT_EQ(TauntAppliedOf(s, E::Silence).size(), 4u);
  EXPECT_TRUE(shadow.inEffect());

  s.SetFormula("cooldown", "0");
  s.Frames(3);
  EXPECT_EQ(TauntAppliedOf(s, E::Silence).size(), 10u);

  const int handlers = Events::HandlerCount(EventEnum::SkirmishEnter);
  (void)s.Hit(*s.foe, *s.owner, 1e7f);
  ASSERT_FALSE(s.owner->alive());
  EXPECT_EQ(Events::HandlerCount(EventEnum::SkirmishEnter), handlers - 1);
  s.Revive(*s.owner, 500.0f);
  EXPECT_EQ(Events::HandlerCount(EventEnum::SkirmishEnter), handlers);
}

const PassiveRow kTauntRows[] = {
    {"Anticaster", T::Anticaster, E::Nothing, "duration 4\nodds 0", Anticaster},
    {"ChargedTaunt", T::ChargedTaunt, E::Nothing, "charge 100\nduration 5\nheal_bonus 0.3", ChargedTaunt},
    {"BrambleTaunt", T::BrambleTaunt, E::Nothing, "cooldown 3\nduration 10", BrambleTaunt},
    {"ShadowSpace", T::ShadowSpace, E::Nothing, "cooldown 12\nduration 3\natk 1\natk_bonus 0.1", ShadowSpace},
};

INSTANTIATE_TEST_SUITE_P(TauntPassives, TauntScenario, ::testing::ValuesIn(kTauntRows),
                         [](const ::testing::TestParamInfo<PassiveRow>& info) {
                           return std::string(info.param.name) + "_" +
                                  std::to_string(static_cast<int32_t>(info.param.code));
                         });

}  // namespace
