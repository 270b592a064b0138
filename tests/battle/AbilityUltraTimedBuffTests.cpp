// The timed buff ultras on scripted teams: which unit receives which timed effect, in
// which order, with which value, duration and purge flag; the slow motion each asks
// for; CrazyChain's extra blows in its window and MedicamentIntensification's choice
// of ally and its blow.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AbilityUltraSupportFixture.h"
#include "battle/BattleDamage.h"
#include "battle/ultras/AbilityUltraCrazyChain.h"
#include "battle/ultras/AbilityUltraMedicamentIntensification.h"
#include "core/EnumFlags.h"

class AbilityUltraTimedBuffTest : public AbilityUltraSupportFixture {};

// Caster, other ally and enemy of each ultra: the effects each receives, in order.
TEST_F(AbilityUltraTimedBuffTest, EachUltraBuffsItsReceiversInOrder) {
  using T = BattleEffectType;
  struct Effect {
    T type;
    float value;  // negative: that share of the receiver's maximum hit points
    bool purgeable;
  };
  struct Case {
    BattleAbilityType ultra;
    std::string text;
    std::vector<Effect> caster, ally, enemy;
  };
  const std::vector<Case> cases = {
      {BattleAbilityType::CombatFury,
       "def_and_res_up_ratio 0.25\nduration 8",
       {{T::DefenseUp, 0.25f, true}, {T::ResistanceUp, 0.25f, true}},
       {{T::DefenseUp, 0.25f, true}, {T::ResistanceUp, 0.25f, true}},
       {}},
      {BattleAbilityType::DominatorOfBattlefield,
       "atk_up_ratio 0.3\ncritical_damage_up_ratio 0.5\nduration 8",
       {{T::AttackUp, 0.3f, false}, {T::CriticalDamageRateUp, 0.5f, false}},
       {},
       {{T::Stun, 0.0f, true}}},
      {BattleAbilityType::VigourBurst, "atk_up_ratio 0.2\nduration 8", {}, {{T::AttackUp, 0.2f, true}}, {}},
      {BattleAbilityType::CrazyChain,
       "atk_up_ratio 0.4\ndef_down_ratio 0.2\nduration 8",
       {{T::AttackUp, 0.4f, true}, {T::DefenseDown, 0.2f, true}, {T::ResistanceDown, 0.2f, true}},
       {},
       {}},
      {BattleAbilityType::LightOfInspiration,
       "autoAtk_speedUp_ratio 0.3\nbarrier_byHp_ratio 0.2\nduration 8",
       {{T::AutoAttackSpeedUp, 0.3f, true}, {T::Barrier, -0.2f, false}},
       {{T::AutoAttackSpeedUp, 0.3f, true}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.ultra));
    ASSERT_TRUE(Teams(c.ultra, c.text, 1, 1));
    DirtyApplier();
    UltraOf(*mCaster)->Trigger();
    for (const auto& [receiver, expected] :
         {std::pair{mCaster, &c.caster}, std::pair{mAllies[0], &c.ally}, std::pair{mEnemies[0], &c.enemy}}) {
      const auto got = From(receiver);
      ASSERT_EQ(got.size(), expected->size()) << receiver->battleInfo().mID;
      for (size_t i = 0; i < got.size(); ++i) {
        const Effect& e = (*expected)[i];
        EXPECT_EQ(got[i].mType, e.type);
        const float value = e.value < 0.0f ? -e.value * receiver->attributes().mMaxHitpoints : e.value;
        EXPECT_FLOAT_EQ(got[i].mInputValue, value);
        EXPECT_EQ(got[i].mCanBePurgedOrExpelled, e.purgeable);
        EXPECT_EQ(got[i].mSpan, e.type == T::Stun ? BattleEffectSpan::ControlledByScript : BattleEffectSpan::Timed);
        if (e.type != T::Stun) {
          EXPECT_FLOAT_EQ(got[i].mDuration, 8.0f);
        }
        EXPECT_EQ(got[i].mCriticalRate, 0.0f);
        EXPECT_EQ(got[i].mInputValueInt, 0);
      }
    }
  }
  // LightOfInspiration's barrier comes after the whole team's speed bonus.
  EXPECT_EQ(ApplierProbe::received.back().applier.mType, T::Barrier);
}

// Which ultras slow the game for a caster of team 2, and at which scale.
TEST_F(AbilityUltraTimedBuffTest, SlowMotionFollowsEachUltrasTeamRule) {
  using B = BattleAbilityType;
  struct Case {
    B ultra;
    float scale;
    bool everyTeam;
  };
  for (const Case c : {Case{B::CombatFury, 0.8f, false}, Case{B::DominatorOfBattlefield, 0.8f, true},
                       Case{B::VigourBurst, 0.6f, true}, Case{B::CrazyChain, 0.8f, false},
                       Case{B::LightOfInspiration, 0.8f, false}, Case{B::MedicamentIntensification, 0.8f, true}}) {
    ExpectSlowMotion(c.ultra, "duration 1", c.scale, c.everyTeam);
  }
}

// In CrazyChain's window each auto attack brings one extra contact blow of the ultra on
// its target, dealt before the auto attack; the window closes after its duration even
// while the caster is dead, and a new cast opens it again.
TEST_F(AbilityUltraTimedBuffTest, CrazyChainAddsABlowToEachAutoAttackInItsWindow) {
  ASSERT_TRUE(Teams(BattleAbilityType::CrazyChain, "atk_up_ratio 0.4\ndef_down_ratio 0.2\nduration 1", 0, 1));
  auto* chain = UltraOf<AbilityUltraCrazyChain>(*mCaster);
  BattlePawn* enemy = mEnemies[0];
  enemy->SetHPforcefully(1000000, 1000000);
  const auto listener = BusListener::Listen();
  const auto autoAttack = [&] {
    listener->damages.clear();
    DataStructure::BattleDamageCalc calc = AutoAttackCalc(*mCaster, *enemy, 100.0f);
    mCaster->DoDamage(calc);
    return listener->damages;
  };
  EXPECT_EQ(autoAttack().size(), 1u);  // no window before the cast

  chain->Trigger();
  ASSERT_TRUE(chain->onStatus());
  const auto blows = autoAttack();
  ASSERT_EQ(blows.size(), 2u);
  EXPECT_EQ(blows[0].mAbility, chain);
  EXPECT_TRUE(blows[0].mContactDamage);
  EXPECT_FALSE(blows[0].mMagicDamage);
  EXPECT_EQ(blows[0].mTarget, enemy);
  EXPECT_EQ(blows[1].mAbility, mCaster->autoAttack());

  mCaster->Kill();
  Steps(static_cast<int>(1.0f / kFrame) + 2);
  EXPECT_FALSE(chain->onStatus());
}

TEST_F(AbilityUltraTimedBuffTest, CrazyChainsWindowClosesAfterItsDuration) {
  ASSERT_TRUE(Teams(BattleAbilityType::CrazyChain, "atk_up_ratio 0.4\ndef_down_ratio 0.2\nduration 0.5", 0, 1));
  auto* chain = UltraOf<AbilityUltraCrazyChain>(*mCaster);
  mEnemies[0]->SetHPforcefully(1000000, 1000000);
  chain->Trigger();
  Steps(static_cast<int>(0.5f / kFrame) + 2);
  ASSERT_FALSE(chain->onStatus());
  const auto listener = BusListener::Listen();
  DataStructure::BattleDamageCalc calc = AutoAttackCalc(*mCaster, *mEnemies[0], 100.0f);
  mCaster->DoDamage(calc);
  EXPECT_EQ(listener->damages.size(), 1u);
}

// MedicamentIntensification drives the living ally of the highest average attack, the
// later of equals, and takes a share of its current hit points with a fixed blow; the
// caster is never chosen, and without an ally nothing happens.
TEST_F(AbilityUltraTimedBuffTest, MedicamentIntensificationDrivesTheStrongestAlly) {
  const std::string text = "atk_speed_up 0.5\natk_up_ratio 0.3\nduration 6\nlose_hp_ratio 0.1";
  ASSERT_TRUE(Teams(BattleAbilityType::MedicamentIntensification, text, 0, 1));
  auto* medicament = UltraOf<AbilityUltraMedicamentIntensification>(*mCaster);
  EXPECT_EQ(medicament->SelectTarget(), nullptr);
  medicament->Trigger();
  EXPECT_EQ(FromUltra(), 0u);

  // Hero 102 hits harder than hero 101: first in the list, it wins over later allies.
  ASSERT_TRUE(Teams(BattleAbilityType::MedicamentIntensification, text, 0, 0));
  BattlePawn* strong = Dummy(mNextId++, 1, {-12, 0, -16});
  for (int i = 0; i < 2; ++i) mAllies.push_back(Caster(mNextId++, 1, {-14.0f + i, 0, -16}));
  mAllies.push_back(strong);
  Steps(1);
  const auto average = [](const BattlePawn* pawn) {
    return (pawn->attributes().mMinAttack + pawn->attributes().mMaxAttack) * 0.5f;
  };
  ASSERT_EQ(mCaster->allies().size(), 3u);
  ASSERT_EQ(mCaster->allies()[0], strong);
  ASSERT_GT(average(strong), average(mCaster->allies()[1]));
  EXPECT_EQ(UltraOf<AbilityUltraMedicamentIntensification>(*mCaster)->SelectTarget(), strong);

  // Of equal averages the later ally is taken.
  ASSERT_TRUE(Teams(BattleAbilityType::MedicamentIntensification, text, 2, 0));
  medicament = UltraOf<AbilityUltraMedicamentIntensification>(*mCaster);
  ASSERT_EQ(mCaster->allies().size(), 2u);
  BattlePawn* later = mCaster->allies()[1];
  EXPECT_EQ(medicament->SelectTarget(), later);

  later->SetHPforcefully(40000, 100000);
  ApplierProbe::received.clear();
  const auto listener = BusListener::Listen();
  medicament->Trigger();
  const auto got = From(later);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].mType, BattleEffectType::AutoAttackSpeedUp);
  EXPECT_FLOAT_EQ(got[0].mInputValue, 0.5f);
  EXPECT_EQ(got[1].mType, BattleEffectType::AttackUp);
  EXPECT_FLOAT_EQ(got[1].mInputValue, 0.3f);
  EXPECT_EQ(FromUltra(), 2u);
  ASSERT_EQ(listener->damages.size(), 1u);
  const auto& blow = listener->damages[0];
  EXPECT_EQ(blow.mTarget, later);
  EXPECT_TRUE(HasFlag(blow.mType, DamageType::Fixed));
  EXPECT_TRUE(HasFlag(blow.mType, DamageType::Undodgeable));
  EXPECT_FALSE(blow.mContactDamage);
  EXPECT_NEAR(blow.mNumberWithOverflow, 4000.0f * mCaster->GetFactionCoefficient(later->battleInfo().mID), 0.5f);
}
