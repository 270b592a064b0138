// The drive and stacking ultras: the drives' refreshed buffs, undodgeable stunning hits
// and taunts that a stun lifts, BellyDrum's blows and stack cap, BleedOff's stack limit
// and per-stack cap, and ShadowCamo's charge pause.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AbilityUltraSupportFixture.h"
#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/ultras/AbilityUltraBleedOff.h"
#include "battle/ultras/AbilityUltraDefenseDrive.h"
#include "battle/ultras/AbilityUltraOffenseDrive.h"
#include "battle/ultras/AbilityUltraSupportApplier.h"
#include "core/EnumFlags.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"
#include "tables/WeaponType.h"

class AbilityUltraDriveStackTest : public AbilityUltraSupportFixture {
 protected:
  std::vector<const DataStructure::BattleEffect*> Held(const BattlePawn& pawn, BattleEffectType type) const {
    std::vector<const DataStructure::BattleEffect*> out;
    for (const auto& effect : pawn.battleEffects()) {
      if (effect->mType == type && effect->mAbility == mCaster->ultra()) out.push_back(effect.get());
    }
    return out;
  }
  float AtkBaseInterval() const {
    const PawnTable::Data* row = mCaster->heroData();
    return row ? row->mAtkBaseInterval : 0.0f;
  }
};

// A second cast within the drive refreshes its buffs to end "duration" after it instead
// of stacking them; the charge pauses for the duration and one base attack interval.
TEST_F(AbilityUltraDriveStackTest, OffenseDriveRecastRefreshesItsBuffs) {
  ASSERT_TRUE(Teams(BattleAbilityType::OffenseDrive, "atk 0.3\nspeed 0.2\nduration 4", 0, 1));
  auto* drive = UltraOf<AbilityUltraOffenseDrive>(*mCaster);
  drive->Trigger();
  mMode->mElapsedTime += 2.0f;
  drive->Trigger();
  for (const BattleEffectType type : {BattleEffectType::AttackUp, BattleEffectType::AutoAttackSpeedUp}) {
    const auto held = Held(*mCaster, type);
    ASSERT_EQ(held.size(), 1u) << static_cast<int32_t>(type);
    EXPECT_FLOAT_EQ(held[0]->mEndTime, mMode->mElapsedTime + 4.0f);
  }
  EXPECT_FLOAT_EQ(drive->effectEndTime(), mMode->mElapsedTime + 4.0f);
  EXPECT_FLOAT_EQ(drive->ultraChargePauseTimer(), 4.0f + AtkBaseInterval());
}

// While the drive lasts the caster's auto attacks are never dodged and stun their
// target, the stun credited to the ultra for a caster without an Overpower passive;
// after it they are dodged again and stun no one.
TEST_F(AbilityUltraDriveStackTest, OffenseDriveMakesHitsUndodgeableAndStunning) {
  ASSERT_TRUE(Teams(BattleAbilityType::OffenseDrive, "atk 0.3\nspeed 0.2\nduration 4", 0, 1));
  SetCombat(0.0f, 1.0f, 0.0f);  // every dodgeable hit is dodged
  BattlePawn* enemy = mEnemies[0];
  enemy->SetHPforcefully(1000000, 1000000);
  auto* drive = UltraOf<AbilityUltraOffenseDrive>(*mCaster);
  const auto autoHit = [&] {
    const auto listener = BusListener::Listen();
    DataStructure::BattleDamageCalc calc = AutoAttackCalc(*mCaster, *enemy, 100.0f);
    mCaster->DoDamage(calc);
    return listener->damages.at(0);
  };
  drive->Trigger();
  ApplierProbe::received.clear();
  const auto driven = autoHit();
  EXPECT_FALSE(HasFlag(driven.mDamageFlag, DamageFlag::Dodged));
  EXPECT_TRUE(HasFlag(driven.mType, DamageType::Undodgeable));
  ASSERT_EQ(ApplierProbe::received.size(), 1u);
  const auto& stun = ApplierProbe::received[0];
  EXPECT_EQ(stun.receiver, enemy);
  EXPECT_EQ(stun.applier.mType, BattleEffectType::Stun);
  EXPECT_EQ(stun.applier.mAbility, drive);

  mMode->mElapsedTime += 4.5f;
  ApplierProbe::received.clear();
  EXPECT_TRUE(HasFlag(autoHit().mDamageFlag, DamageFlag::Dodged));
  EXPECT_TRUE(ApplierProbe::received.empty());
}

// DefenseDrive taunts every enemy with priority 10 and pauses the caster's charge; a
// frame in which the caster cannot move deletes the taunts and lifts the pause.
TEST_F(AbilityUltraDriveStackTest, DefenseDriveTauntsUntilItsCasterIsStunned) {
  ASSERT_TRUE(Teams(BattleAbilityType::DefenseDrive, "def 0.2\nres 0.2\nduration 6", 0, 2));
  auto* drive = UltraOf<AbilityUltraDefenseDrive>(*mCaster);
  EXPECT_EQ(drive->aggroOverridePriority(), 10);
  EXPECT_EQ(drive->maxRange(), 20.0f);
  drive->Trigger();
  for (BattlePawn* enemy : mEnemies) {
    const auto taunts = Held(*enemy, BattleEffectType::AggroOverride);
    ASSERT_EQ(taunts.size(), 1u);
    EXPECT_EQ(taunts[0]->mInputValueInt, mCaster->battleInfo().mID);
  }
  EXPECT_EQ(drive->placedTaunts(), 2u);
  EXPECT_TRUE(drive->ultraChargePausedFromCasting());
  Steps(1);
  EXPECT_EQ(Held(*mEnemies[0], BattleEffectType::AggroOverride).size(), 1u);

  AbilityUltraSupportApplier stun{BattleEffectType::Stun, BattleEffectSpan::ControlledByScript, 0.0f, 0.0f, false};
  ASSERT_TRUE(stun.ApplyTo(*mEnemies[0]->autoAttack(), *mEnemies[0], *mCaster));
  Steps(2);
  for (BattlePawn* enemy : mEnemies) EXPECT_TRUE(Held(*enemy, BattleEffectType::AggroOverride).empty());
  EXPECT_EQ(drive->placedTaunts(), 0u);
  EXPECT_FALSE(drive->ultraChargePausedFromCasting());
}

// BellyDrum's self-blow is fixed, passes barriers and never kills; its enemy blow is
// the same fixed share; then the caster steals life. Its stack check follows the cap
// its "limit" raised.
TEST_F(AbilityUltraDriveStackTest, BellyDrumPaysWithoutDyingAndWatchesItsCap) {
  ASSERT_TRUE(Teams(BattleAbilityType::BellyDrum, "penalty 0.25\nlimit 0.6\nhemophagia 0.3\nduration 10", 0, 1));
  EXPECT_FLOAT_EQ(mCaster->StackLimitForBattleEffect(BattleEffectType::AttackUp), 0.6f);
  mEnemies[0]->SetHPforcefully(1000000, 1000000);
  mCaster->SetHPforcefully(1, 4000);
  AbilityUltraSupportApplier barrier{BattleEffectType::Barrier, BattleEffectSpan::ControlledByScript, 0.0f, 5000.0f};
  ASSERT_TRUE(barrier.ApplyTo(*mCaster->autoAttack(), *mCaster, *mCaster));
  const auto listener = BusListener::Listen();
  auto* drum = UltraOf(*mCaster);
  drum->Trigger();
  EXPECT_EQ(mCaster->hitpoints(), 1.0f);
  ASSERT_EQ(listener->damages.size(), 2u);
  EXPECT_EQ(listener->damages[0].mTarget, mCaster);
  EXPECT_TRUE(HasFlag(listener->damages[0].mType, DamageType::IgnoreBarrier));
  EXPECT_EQ(listener->damages[1].mTarget, mEnemies[0]);
  EXPECT_TRUE(HasFlag(listener->damages[1].mType, DamageType::Fixed));
  EXPECT_NEAR(listener->damages[1].mNumberWithOverflow,
              1000.0f * mCaster->GetFactionCoefficient(mEnemies[0]->battleInfo().mID), 0.5f);
  const auto own = From(mCaster);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].mType, BattleEffectType::Hemophagia);
  EXPECT_FLOAT_EQ(own[0].mInputValue, 0.3f);

  // Attack bonuses of the caster's other abilities stack up to the cap.
  EXPECT_TRUE(drum->CanStackFurtherOn(*mCaster));
  AbilityUltraSupportApplier bonus{BattleEffectType::AttackUp, BattleEffectSpan::ControlledByScript, 0.0f, 0.6f};
  bonus.purgeable = true;
  ASSERT_TRUE(bonus.ApplyTo(*mCaster->autoAttack(), *mCaster, *mCaster));
  EXPECT_FALSE(drum->CanStackFurtherOn(*mCaster));
}

// The stack limit comes from the caster's weapon, cut to a whole number and at least 1;
// casts beyond it only refresh the poison, whose per-stack value is capped by "max".
TEST_F(AbilityUltraDriveStackTest, BleedOffStacksUpToItsWeaponsLimit) {
  struct Case {
    bool bow;
    const char* limits;
    int32_t expected;
  };
  const int32_t weaponType = GearTable::Get(kWeapon)->mSubType;
  for (const Case c :
       {Case{true, "limit_bow 3.7\nlimit_dagger 5", 3}, Case{false, "limit_bow 3.7\nlimit_dagger 5", 5},
        Case{false, "limit_bow 3\nlimit_dagger 0.4", 1}, Case{false, "limit_bow 3\nlimit_dagger -2", 1}}) {
    SCOPED_TRACE(c.limits);
    GearTable::Get(kWeapon)->mSubType = c.bow ? static_cast<int32_t>(WeaponType::Bow) : 0;
    ASSERT_TRUE(Teams(BattleAbilityType::BleedOff, std::string("atk 1\nduration 5\nmax 0.3\n") + c.limits, 0, 1));
    auto* bleed = UltraOf<AbilityUltraBleedOff>(*mCaster);
    EXPECT_EQ(bleed->stackNumberLimit(), c.expected);
    EXPECT_FLOAT_EQ(bleed->maxDpsRatioPerStack(), 0.3f / static_cast<float>(c.expected));
  }
  GearTable::Get(kWeapon)->mSubType = static_cast<int32_t>(WeaponType::Bow);
  ASSERT_TRUE(Teams(BattleAbilityType::BleedOff, "atk 100\nduration 5\nmax 0.3\nlimit_bow 3", 0, 1));
  BattlePawn* enemy = mEnemies[0];
  enemy->SetHPforcefully(10000, 10000);
  auto* bleed = UltraOf<AbilityUltraBleedOff>(*mCaster);
  bleed->SetTarget(enemy);
  for (int cast = 1; cast <= 4; ++cast) {
    SCOPED_TRACE(cast);
    EXPECT_EQ(bleed->CanStackFurtherOn(*enemy), cast <= 3);
    mMode->mElapsedTime += 0.5f;
    bleed->Trigger();
    const auto poison = Held(*enemy, BattleEffectType::Poison);
    ASSERT_EQ(poison.size(), 1u);
    EXPECT_EQ(poison[0]->mMergeCounter, std::min(cast, 3));
    // A tough share: every stack is capped at 0.3 / 3 of the maximum hit points.
    EXPECT_NEAR(poison[0]->mInputValue, 1000.0f * static_cast<float>(std::min(cast, 3)), 0.5f);
    EXPECT_FLOAT_EQ(poison[0]->mEndTime, mMode->mElapsedTime + 5.0f);
  }
  EXPECT_FALSE(bleed->CanStackFurtherOn(*enemy));
  GearTable::Get(kWeapon)->mSubType = weaponType;
  // A dead target gets nothing.
  enemy->Kill();
  ApplierProbe::received.clear();
  bleed->Trigger();
  EXPECT_EQ(FromUltra(), 0u);
}

TEST_F(AbilityUltraDriveStackTest, ShadowCamoCamouflagesAndPausesPastItsDuration) {
  ASSERT_TRUE(Teams(BattleAbilityType::ShadowCamo, "duration 5\ncritical_damage_rate_up 0.5", 0, 1));
  auto* camo = UltraOf(*mCaster);
  camo->Trigger();
  const auto own = From(mCaster);
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0].mType, BattleEffectType::Camouflage);
  EXPECT_EQ(own[1].mType, BattleEffectType::CriticalDamageRateUp);
  EXPECT_FLOAT_EQ(own[1].mInputValue, 0.5f);
  EXPECT_FLOAT_EQ(camo->ultraChargePauseTimer(), 5.0f + AtkBaseInterval());
}
