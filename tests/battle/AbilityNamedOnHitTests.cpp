// Named passives that answer their unit's hits, through the scenario runner: whole
// auto-attack calculations where the pipeline matters, the hook itself where the hit's
// flags must be exact; and the OffenseDrive ultra crediting its stuns to the caster's
// Overpower passive.

#include <optional>
#include <string>

#include "AbilityUltraFixture.h"
#include "PassiveScenarioFixture.h"
#include "battle/BattleDamage.h"
#include "battle/abilities/AbilityNamedOnHit.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/ultras/AbilityUltraOffenseDrive.h"
#include "core/EnumFlags.h"
#include "model/GearView.h"
#include "tables/GearTable.h"
#include "tables/WeaponType.h"

namespace {

class OnHitScenario : public PassiveScenario {};

TEST_P(OnHitScenario, Runs) { GetParam().script(*this); }

// The hook a landed hit of the owner's auto ability (or another) reaches the passive by.
DataStructure::BattleDamage Landed(PassiveScenario& s, BattlePawn& to, float number,
                                   DamageFlag flags = DamageFlag::None, DamageType type = DamageType::None,
                                   std::optional<BattleAbility*> ability = std::nullopt) {
  DataStructure::BattleDamage damage =
      PassiveScenario::Damage(*s.owner, to, number, flags, ability ? *ability : s.owner->autoAttack());
  damage.mType = type;
  s.passive->OnPostDealDamageOtherAbility(damage);
  return damage;
}

std::vector<DataStructure::BattleEffect> AppliedOf(const PassiveScenario& s, BattleEffectType type) {
  std::vector<DataStructure::BattleEffect> out;
  for (const auto& effect : s.Applied()) {
    if (effect.mType == type) out.push_back(effect);
  }
  return out;
}

// ---- scripts

void Overpower(PassiveScenario& s) {
  // An effective auto hit stuns (odds 1); the next hit on the stunned target deals 1.5x.
  const float first = s.Strike(*s.owner, *s.foe, 100.0f);
  const DataStructure::BattleEffect* stun = s.One(*s.foe);
  ASSERT_NE(stun, nullptr);
  EXPECT_EQ(stun->mType, BattleEffectType::Stun);
  EXPECT_FALSE(stun->mCanBePurgedOrExpelled);
  EXPECT_NEAR(s.Strike(*s.owner, *s.foe, 100.0f), 1.5f * first, 1e-2f);
  // A target stunned by someone else: the stun is renewed but stays theirs, so no bonus.
  BattlePawn* other = s.Make(PassiveScenario::Hero(102, {}), 3, 2, {-13, 0, -14});
  ASSERT_NE(other, nullptr);
  other->SetHPforcefully(100000, 100000);
  (void)s.Apply(*other, BattleEffectType::Stun, 0.0f, BattleEffectSpan::ControlledByScript, false, s.foe,
                s.foe->autoAttack());
  EXPECT_NEAR(s.Strike(*s.owner, *other, 100.0f), first, 1e-2f);
  EXPECT_NEAR(s.Strike(*s.owner, *other, 100.0f), first, 1e-2f);
  EXPECT_EQ(s.One(*other), nullptr);
  // Hits of no auto ability, dodged hits and failed draws stun no one.
  const std::size_t stuns = AppliedOf(s, BattleEffectType::Stun).size();
  (void)Landed(s, *other, 100.0f, DamageFlag::None, DamageType::None, nullptr);
  (void)Landed(s, *other, 100.0f, DamageFlag::Dodged);
  s.SetFormula("odds", "0");
  (void)Landed(s, *other, 100.0f);
  EXPECT_EQ(AppliedOf(s, BattleEffectType::Stun).size(), stuns);
}

void Disarm(PassiveScenario& s) {
  const Wrapper::Gear* weapon = s.owner->weapon();
  const bool bow = weapon && weapon->data() && weapon->data()->mSubType == static_cast<int32_t>(WeaponType::Bow);
  auto* disarm = dynamic_cast<AbilityDisarm*>(s.passive);
  ASSERT_NE(disarm, nullptr);
  EXPECT_FLOAT_EQ(disarm->debuffPerHit(), bow ? 0.1f : 0.05f);
  // Blocked hits of any ability stack one purgeable debuff up to 20 applications;
  // unblocked and insignificant blocked hits add nothing.
  (void)Landed(s, *s.foe, 10.0f, DamageFlag::None);
  (void)Landed(s, *s.foe, 10.0f, DamageFlag::Blocked, DamageType::Insignificant);
  EXPECT_EQ(s.One(*s.foe), nullptr);
  for (int i = 0; i < 21; ++i) (void)Landed(s, *s.foe, 10.0f, DamageFlag::Blocked, DamageType::None, nullptr);
  const DataStructure::BattleEffect* debuff = s.One(*s.foe);
  ASSERT_NE(debuff, nullptr);
  EXPECT_EQ(debuff->mType, BattleEffectType::BlockRateDown);
  EXPECT_TRUE(debuff->mCanBePurgedOrExpelled);
  EXPECT_EQ(debuff->mMergeCounter, 20);
  EXPECT_NEAR(debuff->mInputValue, 20.0f * disarm->debuffPerHit(), 1e-4f);
}

void ChargeSteal(PassiveScenario& s) {
  s.foe->SetCharge(50.0f);
  s.owner->SetCharge(0.0f);
  (void)Landed(s, *s.foe, 100.0f);
  s.Frames(7);
  EXPECT_TRUE(s.Applied().empty());
  s.Frames(1);
  // 0.5 s later, at most 30 moves from the target to the owner.
  EXPECT_FLOAT_EQ(s.foe->ultraCharge(), 20.0f);
  EXPECT_FLOAT_EQ(s.owner->ultraCharge(), 30.0f);
  const auto gain = AppliedOf(s, BattleEffectType::UltraCharge);
  ASSERT_EQ(gain.size(), 1u);
  EXPECT_EQ(gain[0].mTarget, s.owner);
  // Nothing from 0.1 charge or less, on a final blow, from a dodged hit or another
  // ability's hit, or from a target that died meanwhile.
  s.foe->SetCharge(0.1f);
  (void)Landed(s, *s.foe, 100.0f);
  s.foe->SetCharge(50.0f);
  DataStructure::BattleDamage finalBlow =
      PassiveScenario::Damage(*s.owner, *s.foe, 100.0f, DamageFlag::None, s.owner->autoAttack());
  finalBlow.mIsFinalBlow = true;
  s.passive->OnPostDealDamageOtherAbility(finalBlow);
  (void)Landed(s, *s.foe, 100.0f, DamageFlag::Dodged);
  (void)Landed(s, *s.foe, 100.0f, DamageFlag::None, DamageType::None, nullptr);
  s.foe->SetCharge(0.1f);
  s.Frames(10);
  s.foe->SetCharge(50.0f);
  BattlePawn* doomed = s.Make(PassiveScenario::Hero(103, {}), 3, 2, {-13, 0, -14});
  ASSERT_NE(doomed, nullptr);
  doomed->SetCharge(50.0f);
  (void)Landed(s, *doomed, 100.0f);
  doomed->Kill();
  s.Frames(10);
  EXPECT_EQ(AppliedOf(s, BattleEffectType::UltraCharge).size(), 1u);
  EXPECT_EQ(AppliedOf(s, BattleEffectType::UltraChargeDecrease).size(), 1u);
}

void WallOff(PassiveScenario& s) {
  s.owner->SetHPforcefully(1000, 100000);
  // Hits of 4 and 25 heal 1 (the least) and 2 (2.5 to even) 0.5 s later; a hit of 1 or
  // one of another ability heals nothing.
  (void)Landed(s, *s.foe, 4.0f);
  (void)Landed(s, *s.foe, 25.0f);
  (void)Landed(s, *s.foe, 1.0f);
  (void)Landed(s, *s.foe, 100.0f, DamageFlag::None, DamageType::None, nullptr);
  s.Frames(7);
  EXPECT_TRUE(s.Applied().empty());
  s.Frames(1);
  auto heals = AppliedOf(s, BattleEffectType::Heal);
  ASSERT_EQ(heals.size(), 2u);
  EXPECT_FLOAT_EQ(heals[0].mInputValue, 1.0f);
  EXPECT_FLOAT_EQ(heals[1].mInputValue, 2.0f);
  EXPECT_EQ(heals[0].mTarget, s.owner);
  // An auto heal of 30 heals the owner 3 more.
  s.AutoHeal(*s.owner, 30.0f);
  s.Frames(8);
  heals = AppliedOf(s, BattleEffectType::Heal);
  ASSERT_EQ(heals.size(), 3u);
  EXPECT_FLOAT_EQ(heals[2].mInputValue, 3.0f);
  // With odds 0 nothing.
  s.SetFormula("odds", "0");
  (void)Landed(s, *s.foe, 25.0f);
  s.Frames(8);
  EXPECT_EQ(AppliedOf(s, BattleEffectType::Heal).size(), 3u);
}

void RuneSmash(PassiveScenario& s) {
  auto* smash = dynamic_cast<AbilityRuneSmash*>(s.passive);
  ASSERT_NE(smash, nullptr);
  // No suit, limit-break level 0: the base chance and attack.
  EXPECT_FALSE(smash->oddsSuitEquipped());
  EXPECT_FALSE(smash->atkSuitEquipped());
  EXPECT_FLOAT_EQ(smash->GetActivateOdds(), 0.1f + s.owner->wrapper()->limitBreakLevel() * 0.02f);
  EXPECT_FLOAT_EQ(smash->GetAttackRatio(), 1.5f + s.owner->wrapper()->limitBreakLevel() * 0.1f);
  s.SetFormula("odds", "1");
  // Enemies within range 3 of the target, or reaching into it by their radius, are
  // smashed 0.2 s later with magic damage; one farther is not.
  const glm::vec3 at = s.foe->position();
  BattlePawn* edge = s.Make(PassiveScenario::Hero(103, {}), 3, 2, at + glm::vec3(0, 0, -3.2f));
  BattlePawn* far = s.Make(PassiveScenario::Hero(104, {}), 4, 2, at + glm::vec3(0, 0, -8.0f));
  ASSERT_TRUE(edge && far);
  const PawnModelLayout* model = edge->modelLayout();
  ASSERT_TRUE(model && model->radius() > 0.2f) << "the edge case needs a model radius";
  s.Frames(1);
  (void)Landed(s, *s.foe, 100.0f);
  s.Frames(2);
  EXPECT_TRUE(s.Dealt().empty());
  s.Frames(2);
  const auto dealt = s.Dealt();
  ASSERT_EQ(dealt.size(), 2u);
  for (const auto& damage : dealt) {
    EXPECT_TRUE(damage.mMagicDamage);
    EXPECT_FALSE(damage.mContactDamage);
    EXPECT_NE(damage.mTarget, far);
  }
  // Dodged hits and hits of other abilities never smash.
  (void)Landed(s, *s.foe, 100.0f, DamageFlag::Dodged);
  (void)Landed(s, *s.foe, 100.0f, DamageFlag::None, DamageType::None, nullptr);
  s.Frames(8);
  EXPECT_EQ(s.Dealt().size(), 2u);
}

const PassiveRow kOnHitRows[] = {
    {"Overpower", BattleAbilityType::Overpower, BattleEffectType::Nothing, "odds 1\nex_dmg_up 0.5\n", Overpower},
    {"WallOff", BattleAbilityType::WallOff, BattleEffectType::Nothing, "delay 0.5\nratio 0.1\nodds 1\n", WallOff},
    {"ChargeSteal", BattleAbilityType::ChargeSteal, BattleEffectType::Nothing, "max 30\ndelay 0.5\n", ChargeSteal},
    {"Disarm", BattleAbilityType::Disarm, BattleEffectType::Nothing, "debuff_bow 0.1\ndebuff_dagger 0.05\n", Disarm},
    {"RuneSmash", BattleAbilityType::RuneSmash, BattleEffectType::Nothing,
     "range 3\nodds 0.1\natk 1.5\nodds_bonus 0.02\natk_bonus 0.1\n", RuneSmash},
};

INSTANTIATE_TEST_SUITE_P(NamedOnHit, OnHitScenario, ::testing::ValuesIn(kOnHitRows),
                         [](const ::testing::TestParamInfo<PassiveRow>& info) {
                           return std::string(info.param.name) + "_" +
                                  std::to_string(static_cast<int32_t>(info.param.code));
                         });

// OffenseDrive credits its stuns to the caster's Overpower passive, whose extra damage
// then applies to the stunned target.
class OffenseDriveWithOverpower : public AbilityUltraFixture {};

TEST_F(OffenseDriveWithOverpower, StunsInThePassivesName) {
  constexpr int32_t kPassiveGear = 30051;
  AbilityTable::Get(kPassiveGear)->mType = BattleAbilityType::Overpower;
  mTexts[static_cast<int32_t>(BattleAbilityType::Overpower)] = "odds 0\nex_dmg_up 0.5\n";
  UseUltra(BattleAbilityType::OffenseDrive, "atk 0\nspeed 0\nduration 4");
  BattlePawn* caster = Make(Hero(101, {kWeapon, kUltraGear, kPassiveGear}), 1, 1, {-15, 0, -15});
  BattlePawn* enemy = Dummy(2, 2, {-14, 0, -14});
  ASSERT_TRUE(caster && enemy);
  Steps(1);
  auto* overpower = caster->GetBattleAbility<AbilityOverpower>();
  auto* drive = UltraOf<AbilityUltraOffenseDrive>(*caster);
  ASSERT_TRUE(overpower && drive);
  const auto hit = [&] {
    const auto listener = BusListener::Listen();
    DataStructure::BattleDamageCalc calc = AutoAttackCalc(*caster, *enemy, 100.0f);
    caster->DoDamage(calc);
    return listener->damages.at(0).mNumberWithOverflow;
  };
  drive->Trigger();
  const float first = hit();
  const DataStructure::BattleEffect* stun = enemy->GetBattleEffectOfTypeFromAbility(BattleEffectType::Stun, overpower);
  ASSERT_NE(stun, nullptr);
  EXPECT_EQ(enemy->GetBattleEffectOfTypeFromAbility(BattleEffectType::Stun, drive), nullptr);
  EXPECT_NEAR(hit(), 1.5f * first, 1e-2f);
}

}  // namespace
