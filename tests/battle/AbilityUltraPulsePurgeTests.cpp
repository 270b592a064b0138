// The pulse and purge ultras on scripted layouts: whom the ring reaches, frame by frame
// and in list order, what each reached unit loses or takes, the single-target purge and
// expel, the range getters and the slow motion each asks for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AbilityUltraSupportFixture.h"
#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/ultras/AbilityUltraPulsing.h"
#include "battle/ultras/AbilityUltraShadowWave.h"
#include "battle/ultras/AbilityUltraSupportApplier.h"
#include "core/EnumFlags.h"

class AbilityUltraPulsePurgeTest : public AbilityUltraSupportFixture {
 protected:
  // The caster at the centre and `count` members of `team` on a ring of the radius
  // around it (team 1 is the caster's).
  void Around(BattleAbilityType type, const std::string& text, int count, int32_t team, float radius) {
    ASSERT_TRUE(Teams(type, text, 0, 0));
    const glm::vec3 centre = mCaster->position();
    const glm::vec3 offsets[] = {{radius, 0, 0}, {-radius, 0, 0}, {0, 0, radius}, {0, 0, -radius}};
    for (int i = 0; i < count; ++i) {
      BattlePawn* pawn = Caster(mNextId++, team, centre + offsets[i]);
      (team == mCaster->team() ? mAllies : mEnemies).push_back(pawn);
    }
    Steps(1);
    ApplierProbe::received.clear();
  }
  // An effect from an outsider's ability on the unit.
  void Give(BattlePawn& receiver, BattleEffectType type, float value) {
    BattlePawn& giver = mEnemies.empty() ? *mCaster : *mEnemies[0];
    AbilityUltraSupportApplier effect = AbilityUltraSupportApplier::Timed(type, 30.0f, value, true);
    ASSERT_TRUE(effect.ApplyTo(*giver.autoAttack(), giver, receiver));
  }
  static int Count(const BattlePawn& pawn, BattleEffectType type) {
    int count = 0;
    for (const auto& effect : pawn.battleEffects()) count += effect->mType == type;
    return count;
  }
  // Frames until the ring stops; for each frame the units that received the type from
  // the ultra on it.
  std::vector<std::vector<BattlePawn*>> RunPulse(BattleEffectType type, int budget = 40) {
    std::vector<std::vector<BattlePawn*>> frames;
    auto* pulsing = UltraOf<AbilityUltraPulsing>(*mCaster);
    for (int i = 0; i < budget && pulsing->pulse().expanding(); ++i) {
      ApplierProbe::received.clear();
      Steps(1);
      std::vector<BattlePawn*> reached;
      for (const auto& entry : ApplierProbe::received) {
        if (entry.applier.mAbility == pulsing && entry.applier.mType == type) reached.push_back(entry.receiver);
      }
      frames.push_back(reached);
    }
    return frames;
  }
};

// The ring grows 1 unit a frame to 5: the caster is reached at once, the three allies
// 2.5 away on the three frames from radius 3 in team-list order, and the fourth is lost
// when the ring stops. Each loses one of its two negative effects.
TEST_F(AbilityUltraPulsePurgeTest, PurgePulseReachesOneMemberAFrameInTeamOrder) {
  Around(BattleAbilityType::PurgePulse, "max_radius 5\nspeed 16", 4, 1, 2.5f);
  for (BattlePawn* ally : mAllies) {
    Give(*ally, BattleEffectType::DefenseDown, 0.1f);
    Give(*ally, BattleEffectType::ResistanceDown, 0.1f);
  }
  std::vector<BattlePawn*> team = mCaster->teamList();
  ASSERT_EQ(team.size(), 5u);
  ASSERT_EQ(team[0], mCaster);
  UltraOf(*mCaster)->Trigger();
  const auto frames = RunPulse(BattleEffectType::PurgeRandom);
  ASSERT_EQ(frames.size(), 5u);
  const std::vector<std::vector<BattlePawn*>> expected = {{}, {}, {team[1]}, {team[2]}, {team[3]}};
  EXPECT_EQ(frames, expected);  // the caster, reached first, had nothing to purge
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(team[i]->NumNegativeBattleEffect(), 1) << i;
  }
  EXPECT_EQ(team[4]->NumNegativeBattleEffect(), 2);

  // The ring is idle now: a later frame reaches no one, not even the one left out.
  ApplierProbe::received.clear();
  Steps(3);
  EXPECT_EQ(FromUltra(), 0u);
}

// ExpelPulse strips every expellable positive effect of each enemy it reaches; one with
// nothing to lose gets nothing. It goes on after the caster's death. Without
// "max_radius" a ring reaches no one.
TEST_F(AbilityUltraPulsePurgeTest, ExpelPulseStripsEnemiesAndOutlivesItsCaster) {
  Around(BattleAbilityType::ExpelPulse, "max_radius 5\nspeed 16", 2, 2, 2.5f);
  for (const BattleEffectType type :
       {BattleEffectType::AttackUp, BattleEffectType::DefenseUp, BattleEffectType::ResistanceUp}) {
    Give(*mEnemies[0], type, 0.2f);
  }
  ASSERT_EQ(mEnemies[0]->NumPositiveBattleEffect(), 3);
  UltraOf(*mCaster)->Trigger();
  mCaster->Kill();
  const auto frames = RunPulse(BattleEffectType::Expel);
  size_t expels = 0;
  for (const auto& frame : frames) expels += frame.size();
  EXPECT_EQ(expels, 1u);
  EXPECT_EQ(mEnemies[0]->NumPositiveBattleEffect(), 0);

  Around(BattleAbilityType::ExpelPulse, "speed 16", 1, 2, 0.5f);
  Give(*mEnemies[0], BattleEffectType::AttackUp, 0.2f);
  UltraOf(*mCaster)->Trigger();
  Steps(10);
  EXPECT_EQ(mEnemies[0]->NumPositiveBattleEffect(), 1);
}

// ShadowWave hits each enemy it reaches exactly once: a ranged hit with "atk" as
// multiplier that the forced critical rate makes critical.
TEST_F(AbilityUltraPulsePurgeTest, ShadowWaveHitsEachReachedEnemyOnce) {
  Around(BattleAbilityType::ShadowWave, "atk 1.5\nmax_radius 5\nspeed 16", 2, 2, 2.5f);
  for (BattlePawn* enemy : mEnemies) enemy->SetHPforcefully(1000000, 1000000);
  const auto listener = BusListener::Listen();
  auto* wave = UltraOf<AbilityUltraShadowWave>(*mCaster);
  wave->Trigger();
  Steps(12);
  std::vector<BattlePawn*> hit;
  for (const auto& damage : listener->damages) {
    if (damage.mAbility != wave) continue;
    hit.push_back(damage.mTarget);
    EXPECT_FALSE(damage.mContactDamage);
    EXPECT_TRUE(HasFlag(damage.mDamageFlag, DamageFlag::Critical));
  }
  EXPECT_EQ(hit, mCaster->enemies());
}

// Shelter gives every member it reaches, the caster first, an endless barrier of
// "health" times the caster's maximum hit points as they stand when the ring arrives.
TEST_F(AbilityUltraPulsePurgeTest, ShelterBarriersFollowTheCastersHitPointsWhenReached) {
  Around(BattleAbilityType::Shelter, "health 0.2\nmax_radius 5\nspeed 16", 1, 1, 2.5f);
  ASSERT_EQ(mAllies.size(), 1u);
  auto* shelter = UltraOf(*mCaster);
  EXPECT_TRUE(shelter->overrideWeaponRange());
  EXPECT_FALSE(shelter->ignoreRange());
  EXPECT_EQ(shelter->maxRange(), 20.0f);
  mCaster->SetHPforcefully(1000, 1000);
  shelter->Trigger();
  Steps(1);
  const auto own = From(mCaster);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].mType, BattleEffectType::Barrier);
  EXPECT_EQ(own[0].mSpan, BattleEffectSpan::ControlledByScript);
  EXPECT_FLOAT_EQ(own[0].mInputValue, 200.0f);
  mCaster->SetHPforcefully(3000, 3000);
  Steps(4);
  const auto later = From(mAllies[0]);
  ASSERT_EQ(later.size(), 1u);
  EXPECT_FLOAT_EQ(later[0].mInputValue, 600.0f);
}

// Purge and Expel clear their living target of every removable effect of their kind;
// a missing or dead target gets nothing, and their texts are ignored.
TEST_F(AbilityUltraPulsePurgeTest, PurgeAndExpelClearTheirLivingTarget) {
  struct Case {
    BattleAbilityType ultra;
    BattleEffectType removes;
    int32_t team;  // of the target
  };
  for (const Case c : {Case{BattleAbilityType::Purge, BattleEffectType::DefenseDown, 1},
                       Case{BattleAbilityType::Expel, BattleEffectType::AttackUp, 2}}) {
    SCOPED_TRACE(static_cast<int32_t>(c.ultra));
    Around(c.ultra, "atk 5\nmax_radius oops", 2, c.team, 2.0f);
    auto* ultra = UltraOf(*mCaster);
    EXPECT_TRUE(ultra->overrideWeaponRange() && ultra->ignoreRange());
    std::vector<BattlePawn*>& side = c.team == 1 ? mAllies : mEnemies;
    for (BattlePawn* pawn : side) {
      Give(*pawn, c.removes, 0.1f);
      Give(*pawn, c.removes, 0.2f);
    }
    ultra->SetTarget(side[0]);
    ultra->Trigger();
    EXPECT_EQ(Count(*side[0], c.removes), 0);
    EXPECT_EQ(Count(*side[1], c.removes), 2);

    ApplierProbe::received.clear();
    side[1]->Kill();
    for (BattlePawn* target : {static_cast<BattlePawn*>(nullptr), side[1]}) {
      ultra->SetTarget(target);
      ultra->Trigger();
    }
    EXPECT_EQ(FromUltra(), 0u);
  }
}

// Each ultra's slow motion is for team 1 only; Expel and the pulse visuals' own casts
// ask for the scales listed.
TEST_F(AbilityUltraPulsePurgeTest, SlowMotionIsForTeamOneOnly) {
  using B = BattleAbilityType;
  struct Case {
    B ultra;
    float scale;  // 0: none at all
  };
  for (const Case c :
       {Case{B::AccuracyPulse, 0.8f}, Case{B::DefensePulse, 0.6f}, Case{B::PurgePulse, 0.6f}, Case{B::ExpelPulse, 0.8f},
        Case{B::ShadowWave, 0.8f}, Case{B::Shelter, 0.7f}, Case{B::Purge, 0.8f}, Case{B::Expel, 0.0f}}) {
    for (const int32_t team : {1, 2}) {
      SCOPED_TRACE(std::to_string(static_cast<int32_t>(c.ultra)) + " team " + std::to_string(team));
      ASSERT_TRUE(Teams(c.ultra, "atk 1\nhealth 0.1\nmax_radius 1\nspeed 1", 0, 1, team));
      ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
      const BattleSlowMotion* slow = BattleSlowMotion::instance();
      const bool any = slow && !slow->motions().empty();
      EXPECT_EQ(any, team == 1 && c.scale > 0.0f);
      if (c.scale > 0.0f) {
        EXPECT_EQ(SlowedAt(c.scale), team == 1);
      }
      ASSERT_TRUE(FinishAct(*UltraOf(*mCaster)));
    }
  }
}
