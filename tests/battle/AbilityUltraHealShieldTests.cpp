// The heal and shield ultras on scripted teams: who receives which effect, with which
// values, draws and critical fields; the guarded durations; ChargeAll's feeding rhythm
// and ShieldOfGuard's gathered closing heal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AbilityUltraSupportFixture.h"
#include "battle/BattleDamage.h"
#include "battle/ultras/AbilityUltraChargeAll.h"
#include "battle/ultras/AbilityUltraHealingWhirl.h"
#include "battle/ultras/AbilityUltraScreener.h"
#include "battle/ultras/AbilityUltraShieldOfGuard.h"
#include "core/EnumFlags.h"
#include "core/TimerEvents.h"

class AbilityUltraHealShieldTest : public AbilityUltraSupportFixture {};

// Recover heals only a living target, by a draw of the caster's attack times the ratio,
// and rolls the heal's critical with the caster's own rates whatever the applier held.
TEST_F(AbilityUltraHealShieldTest, RecoverHealsALivingTargetWithTheCastersCritical) {
  ASSERT_TRUE(Teams(BattleAbilityType::Recover, "heal_ratio 2.5", 1, 0));
  BattlePawn* ally = mAllies[0];
  auto* recover = UltraOf(*mCaster);
  recover->SetTarget(ally);
  const auto draws = Draws(21, 1, 0);
  DirtyApplier();
  recover->Trigger();
  const auto got = From(ally);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].mType, BattleEffectType::Heal);
  EXPECT_EQ(got[0].mSpan, BattleEffectSpan::Instantaneous);
  EXPECT_FLOAT_EQ(got[0].mInputValue, draws[0] * 2.5f);
  EXPECT_EQ(got[0].mCriticalRate, mCaster->attributes().mCriticalRate);
  EXPECT_EQ(got[0].mCriticalIncreaseRate, mCaster->attributes().mCriticalDamageRate);
  EXPECT_EQ(got[0].mInputValueInt, 0);
  EXPECT_FALSE(got[0].mNoVisualEffect);
  EXPECT_FALSE(got[0].mCanBePurgedOrExpelled);

  ApplierProbe::received.clear();
  for (BattlePawn* target : {static_cast<BattlePawn*>(nullptr), ally}) {
    if (target) target->Kill();
    recover->SetTarget(target);
    recover->Trigger();
  }
  EXPECT_EQ(FromUltra(), 0u);
}

// HealingWhirl: each member of the team, the caster first, gets its heal rate from an
// attack draw of its own in team-list order, then its damage cut; a duration of 0 or
// less applies nothing.
TEST_F(AbilityUltraHealShieldTest, HealingWhirlDrawsEachMembersRateInTeamOrder) {
  ASSERT_TRUE(Teams(BattleAbilityType::HealingWhirl, "duration 6\nheal 3\ntaking_damage_down 0.15", 2, 1));
  const std::vector<BattlePawn*> team = mCaster->teamList();
  ASSERT_EQ(team.size(), 3u);
  const auto draws = Draws(5, team.size(), 2);
  UltraOf(*mCaster)->Trigger();
  for (size_t i = 0; i < team.size(); ++i) {
    SCOPED_TRACE(i);
    const auto got = From(team[i]);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].mType, BattleEffectType::HealOverTime);
    EXPECT_EQ(got[0].mSpan, BattleEffectSpan::Timed);
    EXPECT_FLOAT_EQ(got[0].mDuration, 6.0f);
    EXPECT_FLOAT_EQ(got[0].mInputValue, 3.0f / 6.0f * draws[i]);
    EXPECT_EQ(got[1].mType, BattleEffectType::DamageTakingDown);
    EXPECT_FLOAT_EQ(got[1].mInputValue, 0.15f);
  }
  EXPECT_TRUE(From(mEnemies[0]).empty());

  for (const char* duration : {"0", "-2"}) {
    SCOPED_TRACE(duration);
    ASSERT_TRUE(Teams(BattleAbilityType::HealingWhirl, std::string("duration ") + duration + "\nheal 3", 1, 0));
    UltraOf(*mCaster)->Trigger();
    EXPECT_EQ(FromUltra(), 0u);
  }
}

// The whirl shows before the trigger and fades when the duration has passed; a release
// fades one still shown.
TEST_F(AbilityUltraHealShieldTest, HealingWhirlsEffectFadesAfterItsDurationOrOnRelease) {
  ASSERT_TRUE(Teams(BattleAbilityType::HealingWhirl, "duration 1\nheal 3", 0, 0));
  auto* whirl = UltraOf<AbilityUltraHealingWhirl>(*mCaster);
  ASSERT_TRUE(CastToTrigger(*mCaster, mCaster));
  ASSERT_TRUE(whirl->effect());
  Steps(static_cast<int>(1.0f / kFrame) + 2);
  EXPECT_EQ(whirl->effect(), nullptr);

  ASSERT_TRUE(FinishAct(*whirl));
  ASSERT_TRUE(CastToTrigger(*mCaster, mCaster));
  VisualEffectHandler* shown = whirl->effect();
  ASSERT_TRUE(shown);
  whirl->ClearVisualEffects();
  EXPECT_EQ(whirl->effect(), nullptr);
  EXPECT_TRUE(shown->emissionPaused());
}

// Screener raises its team's healing and cuts the enemies' from "heal_down", blocking it
// from 0.99; its charge pause lasts the duration and its screen leaves 0.5 s early.
TEST_F(AbilityUltraHealShieldTest, ScreenerBlocksEnemyHealingFromItsThreshold) {
  struct Case {
    float down;
    BattleEffectType against;
  };
  for (const Case c : {Case{0.99f, BattleEffectType::HealBlock}, Case{0.98f, BattleEffectType::HealReceiveDown}}) {
    SCOPED_TRACE(c.down);
    ASSERT_TRUE(
        Teams(BattleAbilityType::Screener, "duration 2\nheal_up 0.3\nheal_down " + std::to_string(c.down), 1, 2));
    auto* screener = UltraOf<AbilityUltraScreener>(*mCaster);
    ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
    for (BattlePawn* member : {mCaster, mAllies[0]}) {
      const auto got = From(member);
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].mType, BattleEffectType::HealReceiveUp);
      EXPECT_FLOAT_EQ(got[0].mInputValue, 0.3f);
      EXPECT_FLOAT_EQ(got[0].mDuration, 2.0f);
    }
    for (BattlePawn* enemy : mEnemies) {
      const auto got = From(enemy);
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].mType, c.against);
      EXPECT_FLOAT_EQ(got[0].mInputValue, c.down);
    }
    EXPECT_GE(screener->ultraChargePauseTimer(), 2.0f - kFrame);
    ASSERT_TRUE(screener->effectAnimator());
    Steps(static_cast<int>(1.5f / kFrame) + 2);
    EXPECT_EQ(screener->effectAnimator(), nullptr);
    ASSERT_TRUE(FinishAct(*screener));
  }
}

// ChargeAll feeds the other allies on the frame after the trigger and then about once a
// second of battle time while the window lasts: four times in 3.5 s; the caster is fed
// nothing, and the feedings go on after its death.
TEST_F(AbilityUltraHealShieldTest, ChargeAllFeedsTheOtherAlliesOnceASecond) {
  ASSERT_TRUE(Teams(BattleAbilityType::ChargeAll, "duration 3.5\nultra_up 10\nultra_slow 0.5", 2, 1));
  auto* charge = UltraOf<AbilityUltraChargeAll>(*mCaster);
  ASSERT_TRUE(CastToTrigger(*mCaster, mCaster));
  ApplierProbe::received.clear();
  std::vector<float> fedAt;
  const float start = mMode->mElapsedTime;
  for (int frame = 0; frame < 6 * 16; ++frame) {
    if (frame == 20) mCaster->Kill();
    mMode->mElapsedTime += kFrame;
    const size_t before = From(mAllies[0]).size();
    Steps(1);
    if (From(mAllies[0]).size() > before) fedAt.push_back(mMode->mElapsedTime - start);
  }
  ASSERT_EQ(fedAt.size(), 4u);
  for (size_t i = 0; i < fedAt.size(); ++i) EXPECT_NEAR(fedAt[i], static_cast<float>(i) * 1.0625f + kFrame, 0.13f);
  for (BattlePawn* ally : mAllies) {
    const auto got = From(ally);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].mType, BattleEffectType::UltraCharge);
    EXPECT_FLOAT_EQ(got[0].mInputValue, 10.0f);
    EXPECT_TRUE(got[0].mNoVisualEffect);
  }
  EXPECT_TRUE(From(mCaster).empty());
  EXPECT_TRUE(From(mEnemies[0]).empty());
  EXPECT_FLOAT_EQ(charge->effectEndTime() - start, 3.5f);
}

// A window of 0 or less feeds nothing and shows nothing.
TEST_F(AbilityUltraHealShieldTest, ChargeAllWithoutAWindowFeedsNothing) {
  ASSERT_TRUE(Teams(BattleAbilityType::ChargeAll, "duration -1\nultra_up 10", 1, 0));
  auto* charge = UltraOf<AbilityUltraChargeAll>(*mCaster);
  charge->Trigger();
  for (int frame = 0; frame < 32; ++frame) {
    mMode->mElapsedTime += kFrame;
    Steps(1);
  }
  EXPECT_EQ(FromUltra(), 0u);
  EXPECT_EQ(charge->effectAnimator(), nullptr);
}

// GuardScherm heals every other ally by a draw of its own, then shields each; the caster
// gets neither, and a team of one gets nothing. Either team slows the game.
TEST_F(AbilityUltraHealShieldTest, GuardSchermHealsThenShieldsTheOtherAllies) {
  ASSERT_TRUE(Teams(BattleAbilityType::GuardScherm, "heal_ratio 1.5\nduration 4", 2, 0, 2));
  const auto draws = Draws(9, 2, 1);
  DirtyApplier();
  UltraOf(*mCaster)->Trigger();
  ASSERT_EQ(mCaster->allies().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    BattlePawn* ally = mCaster->allies()[i];
    const auto got = From(ally);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].mType, BattleEffectType::Heal);
    EXPECT_FLOAT_EQ(got[0].mInputValue, draws[i] * 1.5f);
    EXPECT_EQ(got[0].mCriticalRate, mCaster->attributes().mCriticalRate);
    EXPECT_EQ(got[1].mType, BattleEffectType::Shield);
    EXPECT_EQ(got[1].mSpan, BattleEffectSpan::Timed);
    EXPECT_FLOAT_EQ(got[1].mDuration, 4.0f);
    EXPECT_EQ(got[1].mCriticalRate, 0.0f);
  }
  // The heals all come before the first shield.
  std::vector<BattleEffectType> order;
  for (const auto& entry : ApplierProbe::received) order.push_back(entry.applier.mType);
  EXPECT_EQ(order, (std::vector<BattleEffectType>{BattleEffectType::Heal, BattleEffectType::Heal,
                                                  BattleEffectType::Shield, BattleEffectType::Shield}));
  EXPECT_TRUE(From(mCaster).empty());

  ASSERT_TRUE(Teams(BattleAbilityType::GuardScherm, "heal_ratio 1.5\nduration 4", 0, 0, 2));
  ASSERT_TRUE(CastToTrigger(*mCaster, mCaster));
  EXPECT_EQ(FromUltra(), 0u);
  EXPECT_TRUE(SlowedAt(0.8f));
}

// ShieldOfGuard taunts every enemy onto the caster and heals it over time; effective
// damage taken meanwhile gathers into the closing heal, dodged hits do not, and the
// closing heal never rolls a critical left in the shared applier.
TEST_F(AbilityUltraHealShieldTest, ShieldOfGuardClosesWithAShareOfTheDamageTaken) {
  ASSERT_TRUE(Teams(BattleAbilityType::ShieldOfGuard, "heal_over_time 0.05\nduration 2\nabsorb_heal_ratio 0.5", 0, 2));
  auto* guard = UltraOf<AbilityUltraShieldOfGuard>(*mCaster);
  mCaster->SetHPforcefully(100000, 100000);
  ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
  EXPECT_TRUE(guard->onStatus());
  for (BattlePawn* enemy : mEnemies) {
    const auto got = From(enemy);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].mType, BattleEffectType::AggroOverride);
    EXPECT_EQ(got[0].mInputValueInt, mCaster->battleInfo().mID);
    EXPECT_FLOAT_EQ(got[0].mDuration, 2.0f);
  }
  const auto own = From(mCaster);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].mType, BattleEffectType::HealOverTime);
  EXPECT_FLOAT_EQ(own[0].mInputValue, 0.05f * mCaster->attributes().mMaxHitpoints);
  EXPECT_EQ(own[0].mInputValueInt, 0);

  const auto listener = BusListener::Listen();
  DataStructure::BattleDamageCalc calc = AutoAttackCalc(*mEnemies[0], *mCaster, 400.0f);
  calc.mType = DamageType::Fixed;
  mEnemies[0]->DoDamage(calc);
  ASSERT_EQ(listener->damages.size(), 1u);
  const float taken = listener->damages[0].mNumber;
  ASSERT_GT(taken, 0.0f);
  DataStructure::BattleDamage dodged = listener->damages[0];
  dodged.mDamageFlag = dodged.mDamageFlag | DamageFlag::Dodged;
  guard->OnPostTakeDamage(dodged);
  EXPECT_FLOAT_EQ(guard->absorbValue(), taken * 0.5f);

  ApplierProbe::received.clear();
  DirtyApplier();
  // The slow motion stretches the guard; its timer runs on scaled time.
  for (int frame = 0; frame < 80 && guard->onStatus(); ++frame) Steps(1);
  EXPECT_FALSE(guard->onStatus());
  const auto closing = From(mCaster);
  ASSERT_EQ(closing.size(), 1u);
  EXPECT_EQ(closing[0].mType, BattleEffectType::Heal);
  EXPECT_FLOAT_EQ(closing[0].mInputValue, taken * 0.5f);
  EXPECT_EQ(closing[0].mCriticalRate, 0.0f);
  EXPECT_EQ(closing[0].mCriticalIncreaseRate, 0.0f);
  EXPECT_FALSE(closing[0].mCritical);

  // Damage after the guard gathers nothing; the next guard starts from 0 and closes
  // with a heal of 0 when it took nothing.
  mEnemies[0]->DoDamage(calc);
  EXPECT_FLOAT_EQ(guard->absorbValue(), taken * 0.5f);
  ASSERT_TRUE(FinishAct(*guard));
  ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
  EXPECT_EQ(guard->absorbValue(), 0.0f);
  ApplierProbe::received.clear();
  for (int frame = 0; frame < 80 && guard->onStatus(); ++frame) Steps(1);
  const auto empty = From(mCaster);
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0].mType, BattleEffectType::Heal);
  EXPECT_EQ(empty[0].mInputValue, 0.0f);
}
