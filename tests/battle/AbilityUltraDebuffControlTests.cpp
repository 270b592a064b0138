// The debuff and control ultras on scripted layouts: the delayed blast and burst with
// the units they reach, the chance rider of NeutralizingFire and its draws, HidingEdge's
// counter-blows and the guard against two casters answering each other, the taunt of
// IsolateBattlefield and the slow motion each asks for.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "AbilityUltraSupportFixture.h"
#include "battle/BattleDamage.h"
#include "battle/ultras/AbilityUltraHidingEdge.h"
#include "battle/ultras/AbilityUltraNeutralizingFire.h"
#include "battle/ultras/AbilityUltraShadowBurst.h"
#include "core/EnumFlags.h"

class AbilityUltraDebuffControlTest : public AbilityUltraSupportFixture {
 protected:
  std::vector<DataStructure::BattleDamage> UltraDamages(const BusListener& listener) const {
    std::vector<DataStructure::BattleDamage> out;
    for (const auto& damage : listener.damages) {
      if (damage.mAbility == mCaster->ultra()) out.push_back(damage);
    }
    return out;
  }
  void RunSeconds(float seconds) { Steps(static_cast<int>(seconds / kFrame) + 2); }
};

// 1.5 s after the trigger every living enemy in reach then takes the blow and then the
// two slows: one that came into reach meanwhile too, one that died meanwhile not.
TEST_F(AbilityUltraDebuffControlTest, ShadowBlastStrikesTheEnemiesOfTheMomentItLands) {
  ASSERT_TRUE(Teams(BattleAbilityType::ShadowBlast,
                    "atk_ratio 1.2\nauto_speed_down_ratio 0.3\nmove_speed_down_ratio 0.4\nduration 3", 0, 2));
  for (BattlePawn* enemy : mEnemies) enemy->SetHPforcefully(1000000, 1000000);
  const auto listener = BusListener::Listen();
  UltraOf(*mCaster)->SetTarget(mEnemies[0]);
  UltraOf(*mCaster)->Trigger();
  mEnemies[1]->Kill();
  BattlePawn* late = Caster(mNextId++, 2, {-14, 0, -13});
  late->SetHPforcefully(1000000, 1000000);
  Steps(static_cast<int>(1.4f / kFrame));
  EXPECT_TRUE(UltraDamages(*listener).empty());
  RunSeconds(0.2f);
  const auto blows = UltraDamages(*listener);
  ASSERT_EQ(blows.size(), 2u);
  EXPECT_EQ(blows[0].mTarget, mEnemies[0]);
  EXPECT_EQ(blows[1].mTarget, late);
  for (const auto& blow : blows) {
    EXPECT_TRUE(blow.mContactDamage);
    EXPECT_TRUE(blow.mMagicDamage);
    EXPECT_TRUE(HasFlag(blow.mType, DamageType::Undodgeable));
  }
  for (BattlePawn* enemy : {mEnemies[0], late}) {
    const auto got = From(enemy);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].mType, BattleEffectType::AutoAttackSpeedDown);
    EXPECT_FLOAT_EQ(got[0].mInputValue, 0.3f);
    EXPECT_EQ(got[1].mType, BattleEffectType::MovementSpeedDown);
    EXPECT_FLOAT_EQ(got[1].mInputValue, 0.4f);
    EXPECT_FLOAT_EQ(got[1].mDuration, 3.0f);
    EXPECT_TRUE(got[1].mCanBePurgedOrExpelled);
  }
  EXPECT_TRUE(From(mEnemies[1]).empty());
  mAllies.push_back(late);
}

// The caster's death between the trigger and the blast does not stop it.
TEST_F(AbilityUltraDebuffControlTest, ShadowBlastLandsAfterItsCastersDeath) {
  ASSERT_TRUE(Teams(BattleAbilityType::ShadowBlast, "atk_ratio 1.2\nduration 3", 0, 1));
  mEnemies[0]->SetHPforcefully(1000000, 1000000);
  const auto listener = BusListener::Listen();
  UltraOf(*mCaster)->Trigger();
  mCaster->Kill();
  RunSeconds(1.6f);
  EXPECT_EQ(UltraDamages(*listener).size(), 1u);
}

// The burst lands 3 s after the trigger where the target's chest was when the cast
// began, even though the target died: an enemy exactly "range" away takes a magic and
// then a physical blow and loses its charge gain; one farther away nothing.
TEST_F(AbilityUltraDebuffControlTest, ShadowBurstLandsOnTheSpotMarkedAtTheStart) {
  // A first layout measures how far the second enemy stands from the marked spot; the
  // same layout again gets exactly that as "range".
  ASSERT_TRUE(Teams(BattleAbilityType::ShadowBurst, "atk_ratio 1\nrange 0", 0, 3));
  auto* burst = UltraOf<AbilityUltraShadowBurst>(*mCaster);
  burst->SetTarget(mEnemies[0]);
  burst->Begin();
  const float edge = glm::distance(mEnemies[1]->position(), burst->position());
  ASSERT_GT(glm::distance(mEnemies[2]->position(), burst->position()), edge);

  ASSERT_TRUE(Teams(BattleAbilityType::ShadowBurst, fmt::format("atk_ratio 1\nduration 4\nrange {:.9g}", edge), 0, 3));
  for (BattlePawn* enemy : mEnemies) enemy->SetHPforcefully(1000000, 1000000);
  burst = UltraOf<AbilityUltraShadowBurst>(*mCaster);
  BattlePawn* marked = mEnemies[0];
  burst->SetTarget(marked);
  burst->Begin();
  const glm::vec3 spot = burst->position();
  EXPECT_NE(spot, marked->position());  // the chest, above the root
  marked->Kill();
  const auto listener = BusListener::Listen();
  burst->Trigger();
  Steps(static_cast<int>(2.9f / kFrame));
  EXPECT_TRUE(UltraDamages(*listener).empty());
  RunSeconds(0.2f);
  const auto blows = UltraDamages(*listener);
  ASSERT_EQ(blows.size(), 2u);
  for (const auto& blow : blows) {
    EXPECT_EQ(blow.mTarget, mEnemies[1]);
    EXPECT_FALSE(blow.mContactDamage);
  }
  EXPECT_TRUE(blows[0].mMagicDamage);
  EXPECT_FALSE(blows[1].mMagicDamage);
  const auto stopped = From(mEnemies[1]);
  ASSERT_EQ(stopped.size(), 1u);
  EXPECT_EQ(stopped[0].mType, BattleEffectType::StopUltraCharge);
  EXPECT_FLOAT_EQ(stopped[0].mDuration, 4.0f);
  EXPECT_TRUE(From(mEnemies[2]).empty());

  // Without a living target the next cast keeps the spot.
  burst->SetTarget(marked);
  burst->Begin();
  EXPECT_EQ(burst->position(), spot);
}

// While the rider lasts every auto-attack hit draws once on the seeded sequence: odds 0
// never debuff but still draw, odds 1 debuff the target on every hit; after
// "up_duration" the hits neither draw nor debuff.
TEST_F(AbilityUltraDebuffControlTest, NeutralizingFireDrawsOncePerAutoAttackHit) {
  const auto text = [](float odds) {
    return fmt::format(
        "atk_speed_up 0.2\nodds {}\natk_speed_down 0.3\ndef_ratio_down 0.1\nup_duration 1\ndown_duration 2", odds);
  };
  const auto autoHit = [this] {
    DataStructure::BattleDamageCalc calc = AutoAttackCalc(*mCaster, *mEnemies[0], 100.0f);
    mCaster->DoDamage(calc);
  };
  // The draws an auto-attack hit makes by itself, then one more.
  ASSERT_TRUE(Teams(BattleAbilityType::NeutralizingFire, text(0.0f), 0, 1));
  mEnemies[0]->SetHPforcefully(1000000, 1000000);
  MathU::SrandSeq(3);
  autoHit();
  (void)MathU::RandSeq();
  const int32_t afterOneMore = MathU::RandSeq();

  auto* fire = UltraOf<AbilityUltraNeutralizingFire>(*mCaster);
  fire->Trigger();
  const auto own = From(mCaster);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].mType, BattleEffectType::AutoAttackSpeedUp);
  EXPECT_FLOAT_EQ(own[0].mDuration, 1.0f);
  MathU::SrandSeq(3);
  autoHit();
  EXPECT_EQ(MathU::RandSeq(), afterOneMore);
  EXPECT_TRUE(From(mEnemies[0]).empty());

  ASSERT_TRUE(Teams(BattleAbilityType::NeutralizingFire, text(1.0f), 0, 1));
  mEnemies[0]->SetHPforcefully(1000000, 1000000);
  fire = UltraOf<AbilityUltraNeutralizingFire>(*mCaster);
  fire->Trigger();
  for (int hit = 0; hit < 2; ++hit) autoHit();
  const auto got = From(mEnemies[0]);
  ASSERT_EQ(got.size(), 4u);
  for (size_t i = 0; i < got.size(); i += 2) {
    EXPECT_EQ(got[i].mType, BattleEffectType::AutoAttackSpeedDown);
    EXPECT_FLOAT_EQ(got[i].mInputValue, 0.3f);
    EXPECT_EQ(got[i + 1].mType, BattleEffectType::DefenseDown);
    EXPECT_FLOAT_EQ(got[i + 1].mDuration, 2.0f);
  }
  RunSeconds(1.1f);
  EXPECT_FALSE(fire->onStatus());
  ApplierProbe::received.clear();
  autoHit();
  EXPECT_EQ(FromUltra(), 0u);
}

// Every dodged hit from a living attacker brings one insignificant physical counter-blow;
// an insignificant, an undodged or a dead attacker's hit none. Two casters whose every
// hit is dodged do not answer each other's counter-blows.
TEST_F(AbilityUltraDebuffControlTest, HidingEdgeCountersDodgedHitsOnce) {
  const std::string text = "dodge_up_ratio 0.3\nduration 5\natk_ratio 0.8";
  ASSERT_TRUE(Teams(BattleAbilityType::HidingEdge, text, 0, 2));
  auto* edge = UltraOf<AbilityUltraHidingEdge>(*mCaster);
  edge->Trigger();
  const auto own = From(mCaster);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].mType, BattleEffectType::EvasionUp);
  EXPECT_FLOAT_EQ(own[0].mInputValue, 0.3f);
  for (BattlePawn* enemy : mEnemies) enemy->SetHPforcefully(1000000, 1000000);

  struct Case {
    DamageFlag flag;
    DamageType type;
    bool attackerAlive;
    size_t counters;
  };
  for (const Case c :
       {Case{DamageFlag::Dodged, DamageType::None, true, 1u},
        Case{DamageFlag::Dodged, DamageType::Insignificant, true, 0u},
        Case{DamageFlag::None, DamageType::None, true, 0u}, Case{DamageFlag::Dodged, DamageType::None, false, 0u}}) {
    SCOPED_TRACE(static_cast<int32_t>(c.type) * 10 + static_cast<int32_t>(c.flag));
    BattlePawn* attacker = c.attackerAlive ? mEnemies[0] : mEnemies[1];
    if (!c.attackerAlive) attacker->Kill();
    DataStructure::BattleDamage taken;
    taken.mInstigator = attacker;
    taken.mTarget = mCaster;
    taken.mDamageFlag = c.flag;
    taken.mType = c.type;
    const auto listener = BusListener::Listen();
    edge->OnPostTakeDamage(taken);
    const auto counters = UltraDamages(*listener);
    ASSERT_EQ(counters.size(), c.counters);
    for (const auto& blow : counters) {
      EXPECT_EQ(blow.mTarget, attacker);
      EXPECT_FALSE(blow.mContactDamage);
      EXPECT_FALSE(blow.mMagicDamage);
      EXPECT_TRUE(HasFlag(blow.mType, DamageType::Insignificant));
    }
  }

  // Two casters, every hit dodged: one counter-blow and no answer to it.
  SetCombat(0.0f, 1.0f, 0.0f);
  ASSERT_TRUE(Teams(BattleAbilityType::HidingEdge, text, 0, 1));
  BattlePawn* other = mEnemies[0];
  UltraOf(*mCaster)->Trigger();
  UltraOf(*other)->Trigger();
  const auto listener = BusListener::Listen();
  DataStructure::BattleDamageCalc calc = AutoAttackCalc(*other, *mCaster, 100.0f);
  other->DoDamage(calc);
  ASSERT_EQ(listener->damages.size(), 2u);
  int counters = 0;
  for (const auto& damage : listener->damages) {
    EXPECT_TRUE(HasFlag(damage.mDamageFlag, DamageFlag::Dodged));
    counters += damage.mAbility == mCaster->ultra();
  }
  EXPECT_EQ(counters, 1);
}

// IsolateBattlefield raises the caster's block rate and draws every enemy onto it with
// a taunt of priority 0 carrying the caster's battle id.
TEST_F(AbilityUltraDebuffControlTest, IsolateBattlefieldTauntsEveryEnemy) {
  ASSERT_TRUE(Teams(BattleAbilityType::IsolateBattlefield, "block_ratio 0.4\nduration 6", 1, 2));
  EXPECT_EQ(UltraOf(*mCaster)->aggroOverridePriority(), 0);
  UltraOf(*mCaster)->Trigger();
  const auto own = From(mCaster);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].mType, BattleEffectType::BlockRateUp);
  EXPECT_FLOAT_EQ(own[0].mInputValue, 0.4f);
  for (BattlePawn* enemy : mEnemies) {
    const auto got = From(enemy);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].mType, BattleEffectType::AggroOverride);
    EXPECT_EQ(got[0].mInputValueInt, mCaster->battleInfo().mID);
    EXPECT_FLOAT_EQ(got[0].mDuration, 6.0f);
  }
  EXPECT_TRUE(From(mAllies[0]).empty());
}

TEST_F(AbilityUltraDebuffControlTest, SlowMotionFollowsEachUltrasTeamRule) {
  using B = BattleAbilityType;
  struct Case {
    B ultra;
    float scale;
    bool everyTeam;
  };
  for (const Case c :
       {Case{B::ShadowBlast, 0.8f, true}, Case{B::ShadowBurst, 0.7f, false}, Case{B::NeutralizingFire, 0.8f, true},
        Case{B::HidingEdge, 0.8f, true}, Case{B::IsolateBattlefield, 0.8f, true}}) {
    ExpectSlowMotion(c.ultra, "duration 1\nup_duration 1", c.scale, c.everyTeam);
  }
}
