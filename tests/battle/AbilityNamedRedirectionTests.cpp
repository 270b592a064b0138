// Named passives that redirect damage or keep their unit alive, through the scenario
// runner: each row drives hits through the unit's damage hooks (PreTakeDamage, then
// the damage application) and checks what lands where; the two-owner scripts show that
// redirected hits never start a back-and-forth.

#include <optional>
#include <string>

#include "PassiveScenarioFixture.h"
#include "battle/BattleDamage.h"
#include "battle/pawn/BattleAbilityFactory.h"
#include "core/EnumFlags.h"

namespace {

class RedirectionScenario : public PassiveScenario {};

TEST_P(RedirectionScenario, Runs) { GetParam().script(*this); }

constexpr int32_t kRedirectionSecondGear = 30061;

// A hit through the hooks a landed hit meets: the target's and its allies', then the
// application; the number as the target took it.
DataStructure::BattleDamage Land(BattlePawn& from, BattlePawn& to, float number, bool contact = true,
                                 bool magic = false, DamageType type = DamageType::None) {
  DataStructure::BattleDamage damage = PassiveScenario::Damage(from, to, number);
  damage.mContactDamage = contact;
  damage.mMagicDamage = magic;
  damage.mType = type;
  to.PreTakeDamage(damage);
  return PassiveScenario::Process(damage);
}

float Faction(BattlePawn& from, const BattlePawn& to) { return from.GetFactionCoefficient(to.battleInfo().mID); }

// The damages one ability dealt, as raised on the bus.
std::vector<DataStructure::BattleDamage> DealtBy(const PassiveScenario& s, const BattleAbility* ability) {
  std::vector<DataStructure::BattleDamage> out;
  for (const auto& damage : s.bus->damages) {
    if (damage.mAbility == ability) out.push_back(damage);
  }
  return out;
}

// Another unit whose second gear carries a passive of `code` read from `text` (the row's
// own text stays served).
BattlePawn* SecondOwner(PassiveScenario& s, BattleAbilityType code, const char* text, int32_t kind, int32_t id,
                        int32_t team, const glm::vec3& at, BattleAbility** ability) {
  AbilityTable::Get(kRedirectionSecondGear)->mType = code;
  const int32_t rowCode = static_cast<int32_t>(s.GetParam().code);
  const std::string rowText = s.GetParam().text;
  const int32_t second = static_cast<int32_t>(code);
  const std::string secondText = text;
  BattleAbilityFactory::SetDeveloperTextReader([=](int32_t asked) {
    return std::optional<std::string>(asked == rowCode ? rowText : asked == second ? secondText : "");
  });
  BattlePawn* pawn = s.Make(PassiveScenario::Hero(kind, {40101, kRedirectionSecondGear}), id, team, at);
  if (!pawn) return nullptr;
  pawn->SetHPforcefully(100000, 100000);
  for (const auto& abi : pawn->battleAbilities()) {
    if (abi->type() == code) *ability = abi.get();
  }
  return *ability ? pawn : nullptr;
}

bool Redirected(const DataStructure::BattleDamage& damage) {
  return HasFlag(damage.mType, DamageType::Fixed) && HasFlag(damage.mType, DamageType::Insignificant);
}

// ---- scripts

void SpikyArmor(PassiveScenario& s) {
  // A contact hit of 25: 5 is mitigated, and 0.5 s later the attacker takes a fixed
  // 12 (12.5 to even) before the faction coefficient.
  EXPECT_FLOAT_EQ(Land(*s.foe, *s.owner, 25.0f).mNumber, 20.0f);
  s.Frames(7);
  EXPECT_TRUE(s.Dealt().empty());
  s.Frames(1);
  auto dealt = s.Dealt();
  ASSERT_EQ(dealt.size(), 1u);
  EXPECT_EQ(dealt[0].mTarget, s.foe);
  EXPECT_TRUE(Redirected(dealt[0]));
  EXPECT_FALSE(dealt[0].mContactDamage);
  EXPECT_NEAR(dealt[0].mNumberWithOverflow, 12.0f * Faction(*s.owner, *s.foe), 1e-3f);
  // Magic hits and hits of 1.9 or less are left alone; a ranged or insignificant hit is
  // mitigated but not struck back.
  EXPECT_FLOAT_EQ(Land(*s.foe, *s.owner, 25.0f, true, true).mNumber, 25.0f);
  s.SetFormula("mitigation", "1");
  EXPECT_GT(Land(*s.foe, *s.owner, 1.9f).mNumber, 1.0f);
  s.SetFormula("mitigation", "0.2");
  EXPECT_FLOAT_EQ(Land(*s.foe, *s.owner, 25.0f, false).mNumber, 20.0f);
  EXPECT_FLOAT_EQ(Land(*s.foe, *s.owner, 25.0f, true, false, DamageType::Insignificant).mNumber, 20.0f);
  // A mitigated share rounding to 0 takes nothing off.
  EXPECT_FLOAT_EQ(Land(*s.foe, *s.owner, 2.0f, false).mNumber, 2.0f);
  s.Frames(16);
  EXPECT_EQ(s.Dealt().size(), 1u);
  BattleAbility::TextGradient gradient{};
  EXPECT_TRUE(s.passive->GetSpecialDamageNumberColor(gradient));
  EXPECT_FLOAT_EQ(gradient[1].y, 1.0f);
  EXPECT_FLOAT_EQ(gradient[2].z, 123.0f / 255.0f);
  EXPECT_FLOAT_EQ(gradient[3].z, 41.0f / 255.0f);

  // Against another owner: its armour softens the riposte but never answers it, so the
  // exchange ends after one riposte.
  BattleAbility* theirs = nullptr;
  BattlePawn* spiky =
      SecondOwner(s, BattleAbilityType::SpikyArmor, s.GetParam().text, 103, 3, 2, {-14, 0, -14}, &theirs);
  ASSERT_NE(spiky, nullptr);
  s.Frames(1);
  EXPECT_FLOAT_EQ(Land(*spiky, *s.owner, 100.0f).mNumber, 80.0f);
  s.Frames(40);
  dealt = s.Dealt();
  ASSERT_EQ(dealt.size(), 2u);
  EXPECT_EQ(dealt[1].mTarget, spiky);
  const float riposte = 50.0f * Faction(*s.owner, *spiky);
  EXPECT_NEAR(dealt[1].mNumberWithOverflow, riposte - std::nearbyint(0.2f * riposte), 1e-3f);
  EXPECT_TRUE(DealtBy(s, theirs).empty());

  // Ripostes wait past the owner's death, but not for an attacker that died.
  (void)Land(*s.foe, *s.owner, 25.0f);
  (void)Land(*spiky, *s.owner, 25.0f);
  s.owner->Kill();
  spiky->Kill();
  s.Frames(8);
  dealt = s.Dealt();
  ASSERT_EQ(dealt.size(), 3u);
  EXPECT_EQ(dealt[2].mTarget, s.foe);
}

void Tyranny(PassiveScenario& s) {
  BattlePawn* mates[3] = {};
  for (int i = 0; i < 3; ++i) {
    mates[i] = s.Make(PassiveScenario::Hero(103 + i, {}), 3 + i, 1, {-15.0f + i, 0, -14});
    ASSERT_NE(mates[i], nullptr);
    mates[i]->SetHPforcefully(100000, 100000);
  }
  s.Frames(1);
  // The first refresh: 0.05 attack per living team member, itself included.
  const DataStructure::BattleEffect* buff = s.One(*s.owner);
  ASSERT_NE(buff, nullptr);
  EXPECT_EQ(buff->mType, BattleEffectType::AttackUp);
  EXPECT_EQ(buff->mSpan, BattleEffectSpan::ControlledByScript);
  EXPECT_FALSE(buff->mCanBePurgedOrExpelled);
  EXPECT_NEAR(buff->mInputValue, 0.2f, 1e-6f);

  // A hit of 100: the owner takes 50, each of three allies a fixed 17 (16.67).
  EXPECT_FLOAT_EQ(Land(*s.foe, *s.owner, 100.0f).mNumber, 50.0f);
  auto dealt = s.Dealt();
  ASSERT_EQ(dealt.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(dealt[i].mTarget, mates[i]);
    EXPECT_TRUE(Redirected(dealt[i]));
    EXPECT_NEAR(dealt[i].mNumberWithOverflow, 17.0f * Faction(*s.owner, *mates[i]), 1e-3f);
  }
  // A hit of 1: the half rounds to 0, yet each ally takes the least share of 1.
  EXPECT_FLOAT_EQ(Land(*s.foe, *s.owner, 1.0f).mNumber, 1.0f);
  dealt = s.Dealt();
  ASSERT_EQ(dealt.size(), 6u);
  EXPECT_NEAR(dealt[5].mNumberWithOverflow, 1.0f * Faction(*s.owner, *mates[2]), 1e-3f);
  // Insignificant hits pass whole.
  EXPECT_FLOAT_EQ(Land(*s.foe, *s.owner, 100.0f, true, false, DamageType::Insignificant).mNumber, 100.0f);
  EXPECT_EQ(s.Dealt().size(), 6u);

  // With no living ally the owner takes the whole hit; the bonus follows the team.
  for (BattlePawn* mate : mates) mate->Kill();
  s.Frames(17);
  EXPECT_FLOAT_EQ(Land(*s.foe, *s.owner, 100.0f).mNumber, 100.0f);
  EXPECT_EQ(s.Dealt().size(), 6u);
  ASSERT_NE(s.One(*s.owner), nullptr);
  EXPECT_NEAR(s.One(*s.owner)->mInputValue, 0.05f, 1e-6f);

  // Against a Protection owner: half goes to it and it takes its share of the rest, and
  // neither answers the other's redirected hit.
  BattleAbility* protection = nullptr;
  BattlePawn* guard =
      SecondOwner(s, BattleAbilityType::Protection, "absorb 0.3\ntake 0.5\n", 107, 7, 1, {-14, 0, -15}, &protection);
  ASSERT_NE(guard, nullptr);
  s.Frames(1);
  EXPECT_FLOAT_EQ(Land(*s.foe, *s.owner, 100.0f).mNumber, 35.0f);
  dealt = s.Dealt();
  ASSERT_EQ(dealt.size(), 7u);
  EXPECT_EQ(dealt[6].mTarget, guard);
  EXPECT_NEAR(dealt[6].mNumberWithOverflow, 50.0f * Faction(*s.owner, *guard), 1e-3f);
  const auto absorbed = DealtBy(s, protection);
  ASSERT_EQ(absorbed.size(), 1u);
  EXPECT_EQ(absorbed[0].mTarget, guard);
  EXPECT_NEAR(absorbed[0].mNumberWithOverflow, 8.0f * Faction(*guard, *guard), 1e-3f);
  // A hit on the guard is not split by the owner's passive.
  EXPECT_FLOAT_EQ(Land(*s.foe, *guard, 100.0f).mNumber, 100.0f);
  EXPECT_EQ(s.Dealt().size(), 7u);
  EXPECT_EQ(DealtBy(s, protection).size(), 1u);

  // The bonus is made once: after death and revive the owner carries none from here.
  s.owner->Kill();
  s.Revive(*s.owner, 500.0f);
  s.Frames(40);
  EXPECT_TRUE(s.Carried(*s.owner).empty());
}

void Protection(PassiveScenario& s) {
  BattlePawn* mate = s.Make(PassiveScenario::Hero(103, {}), 3, 1, {-15, 0, -14});
  ASSERT_NE(mate, nullptr);
  mate->SetHPforcefully(100000, 100000);
  s.Frames(1);
  // A hit of 100 on the mate: 30 taken off it, a magic fixed 15 upon the owner.
  EXPECT_FLOAT_EQ(Land(*s.foe, *mate, 100.0f).mNumber, 70.0f);
  auto dealt = s.Dealt();
  ASSERT_EQ(dealt.size(), 1u);
  EXPECT_EQ(dealt[0].mTarget, s.owner);
  EXPECT_TRUE(Redirected(dealt[0]));
  EXPECT_TRUE(dealt[0].mMagicDamage);
  EXPECT_NEAR(dealt[0].mNumberWithOverflow, 15.0f * Faction(*s.owner, *s.owner), 1e-3f);
  // Nothing moves for the owner's own hits, insignificant hits, a share rounding to 0,
  // or a mate under a barrier.
  EXPECT_FLOAT_EQ(Land(*s.foe, *s.owner, 100.0f).mNumber, 100.0f);
  EXPECT_FLOAT_EQ(Land(*s.foe, *mate, 100.0f, true, false, DamageType::Insignificant).mNumber, 100.0f);
  EXPECT_FLOAT_EQ(Land(*s.foe, *mate, 1.0f).mNumber, 1.0f);
  const BattlePawn::EffectHandle barrier = s.Apply(*mate, BattleEffectType::Barrier, 50.0f);
  ASSERT_TRUE(mate->hasBarrier());
  (void)Land(*s.foe, *mate, 100.0f);
  EXPECT_EQ(s.Dealt().size(), 1u);
  mate->DeleteBattleEffect(barrier.Get());
  ASSERT_FALSE(mate->hasBarrier());

  // Two owners guarding the same mate each take a share; neither answers the other's
  // redirected hit on itself.
  BattleAbility* theirs = nullptr;
  BattlePawn* second =
      SecondOwner(s, BattleAbilityType::Protection, s.GetParam().text, 104, 4, 1, {-14, 0, -15}, &theirs);
  ASSERT_NE(second, nullptr);
  s.Frames(1);
  EXPECT_FLOAT_EQ(Land(*s.foe, *mate, 100.0f).mNumber, 49.0f);  // 30 off, then 21 of 70
  dealt = s.Dealt();
  const auto other = DealtBy(s, theirs);
  ASSERT_EQ(dealt.size(), 2u);
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(dealt[1].mTarget, s.owner);
  EXPECT_EQ(other[0].mTarget, second);
}

void UnbendingWill(PassiveScenario& s) {
  s.owner->SetHPforcefully(1000, 1000);
  const float maxHp = s.owner->attributes().mMaxHitpoints;
  auto clear = [&s] {
    for (const DataStructure::BattleEffect* effect : s.Carried(*s.owner)) s.owner->DeleteBattleEffect(effect);
  };
  // The first killing blow is always survived with 1 hit point, then invincibility and
  // a heal of 0.3 x maximum over 3 s.
  s.SetBattleTime(0.0f);
  (void)Land(*s.foe, *s.owner, 5000.0f);
  ASSERT_TRUE(s.owner->alive());
  EXPECT_FLOAT_EQ(s.owner->hitpoints(), 1.0f);
  const auto applied = s.Applied();
  ASSERT_EQ(applied.size(), 2u);
  EXPECT_EQ(applied[0].mType, BattleEffectType::Invincible);
  EXPECT_EQ(applied[1].mType, BattleEffectType::HealOverTime);
  EXPECT_NEAR(applied[1].mInputValue, 0.3f * maxHp / 3.0f, 1e-3f);
  for (const auto& effect : applied) {
    EXPECT_EQ(effect.mSpan, BattleEffectSpan::Timed);
    EXPECT_FALSE(effect.mCanBePurgedOrExpelled);
  }
  EXPECT_TRUE(s.owner->attributes().mInvincible || s.Carried(*s.owner).size() == 2u);
  clear();
  s.Frames(1);
  // A blow that does not kill uses nothing; one 20 s later is survived again.
  s.SetBattleTime(10.0f);
  s.owner->SetHPforcefully(1000, 1000);
  (void)Land(*s.foe, *s.owner, 100.0f);
  EXPECT_EQ(s.Applied().size(), 2u);
  s.SetBattleTime(20.0f);
  (void)Land(*s.foe, *s.owner, 5000.0f);
  ASSERT_TRUE(s.owner->alive());
  EXPECT_EQ(s.Applied().size(), 4u);
  clear();
  s.Frames(1);
  // 15 s after that the blow kills.
  s.SetBattleTime(35.0f);
  s.owner->SetHPforcefully(1000, 1000);
  (void)Land(*s.foe, *s.owner, 5000.0f);
  EXPECT_FALSE(s.owner->alive());
  EXPECT_EQ(s.Applied().size(), 4u);
  // A revive makes it ready again.
  s.Revive(*s.owner, 500.0f);
  s.SetBattleTime(36.0f);
  (void)Land(*s.foe, *s.owner, 5000.0f);
  EXPECT_TRUE(s.owner->alive());
  EXPECT_EQ(s.Applied().size(), 6u);
}

void EscapePortal(PassiveScenario& s) {
  s.owner->SetHPforcefully(1000, 1000);
  s.passive->Init();  // the threshold from these hit points: 300
  s.Frames(1);
  (void)s.Hit(*s.foe, *s.owner, 200.0f);
  s.Frames(1);
  EXPECT_TRUE(s.Applied().empty());
  (void)s.Hit(*s.foe, *s.owner, 100.0f);
  s.Frames(1);
  auto applied = s.Applied();
  ASSERT_EQ(applied.size(), 2u);
  EXPECT_EQ(applied[0].mType, BattleEffectType::EvasionUpByValue);
  EXPECT_FLOAT_EQ(applied[0].mInputValue, 0.5f);
  EXPECT_EQ(applied[1].mType, BattleEffectType::Camouflage);
  for (const auto& effect : applied) {
    EXPECT_EQ(effect.mSpan, BattleEffectSpan::Timed);
    EXPECT_FALSE(effect.mCanBePurgedOrExpelled);
  }
  // The loss counts again from 0; heals never lower it.
  (void)s.Hit(*s.foe, *s.owner, 150.0f);
  s.Frames(1);
  s.AutoHeal(*s.owner, 300.0f);
  s.Frames(1);
  EXPECT_EQ(s.Applied().size(), 2u);
  (void)s.Hit(*s.foe, *s.owner, 150.0f);
  s.Frames(1);
  EXPECT_EQ(s.Applied().size(), 4u);
  // With no threshold every change of hit points escapes, heals included.
  s.SetFormula("threshold", "0");
  s.passive->Init();
  s.Frames(1);
  EXPECT_EQ(s.Applied().size(), 4u);
  s.AutoHeal(*s.owner, 10.0f);
  s.Frames(1);
  EXPECT_EQ(s.Applied().size(), 6u);
}

const PassiveRow kRedirectionRows[] = {
    {"SpikyArmor", BattleAbilityType::SpikyArmor, BattleEffectType::Nothing, "delay 0.5\ndeflect 0.5\nmitigation 0.2\n",
     SpikyArmor},
    {"Tyranny", BattleAbilityType::Tyranny, BattleEffectType::Nothing, "atk 0.05\n", Tyranny},
    {"Protection", BattleAbilityType::Protection, BattleEffectType::Nothing, "absorb 0.3\ntake 0.5\n", Protection},
    {"UnbendingWill", BattleAbilityType::UnbendingWill, BattleEffectType::Nothing,
     "cooldown 20\nduration 3\nrestore 0.3\n", UnbendingWill},
    {"EscapePortal", BattleAbilityType::EscapePortal, BattleEffectType::Nothing,
     "threshold 0.3\nduration 3\nevasive_cushion 0.5\nevasive_cushion_duration 2\n", EscapePortal},
};

INSTANTIATE_TEST_SUITE_P(NamedRedirection, RedirectionScenario, ::testing::ValuesIn(kRedirectionRows),
                         [](const ::testing::TestParamInfo<PassiveRow>& info) {
                           return std::string(info.param.name) + "_" +
                                  std::to_string(static_cast<int32_t>(info.param.code));
                         });

}  // namespace
