// The heavy strike and instant strike ultras on scripted targets: their blows, delays,
// flags and multipliers, the effects they leave, their bonuses at the thresholds and
// the slow motion each asks for.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

#include "AbilityUltraFixture.h"
#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/ultras/AbilityUltraJudgement.h"
#include "core/EnumFlags.h"
#include "model/BattlePawnProxyDesc.h"

namespace {

// Returns copies in the order the listener recorded them, so a result held by a test does not grow
// when later blows land. Tests that wait for a blow call this again after each step.
std::vector<DataStructure::BattleDamage> DamagesOn(const BusListener& listener, const BattlePawn* target) {
  std::vector<DataStructure::BattleDamage> out;
  for (const auto& damage : listener.damages) {
    if (damage.mTarget == target) out.push_back(damage);
  }
  return out;
}

// Filters by target only, whatever ability left the effect. A test that must also see effects on
// the caster filters the listener's list by ability instead.
std::vector<DataStructure::BattleEffect> EffectsOn(const BusListener& listener, const BattlePawn* target) {
  std::vector<DataStructure::BattleEffect> out;
  for (const auto& effect : listener.effects) {
    if (effect.mTarget == target) out.push_back(effect);
  }
  return out;
}

// Reads the static list in CalcProbe, which outlives a single cast and a single loop case. Callers
// therefore clear it just before the cast they want to measure. Blows that skip the calculation
// hooks do not show up here, only in the listener's damages.
std::vector<DataStructure::BattleDamageCalc> UltraStrikeCalcsOn(const BattlePawn* target) {
  std::vector<DataStructure::BattleDamageCalc> out;
  for (const auto& calc : CalcProbe::calcs) {
    if (calc.mTarget == target) out.push_back(calc);
  }
  return out;
}

}  // namespace

// Shared ground for the strike tests. Pair overwrites mCaster and mTarget on each call, so the
// pointers mean the latest pair, and pawns of earlier loop cases may still exist beside it.
class AbilityUltraStrikeTest : public AbilityUltraFixture {
 protected:
  // A caster of the ultra (team 2 unless told) and a dummy target (team 1) beside it,
  // their lists filled.
  bool Pair(BattleAbilityType type, const std::string& text, int32_t casterTeam = 2) {
    // The ultra's type and text are set before the caster is made, an order the tests that build
    // their pawns by hand keep too.
    UseUltra(type, text);
    mCaster = Caster(mNextId++, casterTeam, {-15, 0, -15});
    // Maps team 2 to 1 and team 1 to 2, so casterTeam must be one of these two for the target to
    // be an enemy.
    mTarget = Dummy(mNextId++, 3 - casterTeam, {-14, 0, -15});
    Steps(1);
    // The pointer checks come first, so UltraOf dereferences the caster only when it exists. A
    // caster without its ultra makes the whole setup fail.
    return mCaster && mTarget && UltraOf(*mCaster);
  }
  // Makes the pawn from a description of its own, because the boss mark is set there. The hit
  // points are forced to 100000, the amount the tests also expect of a fresh dummy.
  BattlePawn* Boss(int32_t team, const glm::vec3& at) {
    auto desc = std::make_shared<DataStructure::BattlePawnProxyDesc>();
    desc->mPawnKind = 102;
    desc->mLevel = 10;
    desc->mModelScale = 1.0f;
    desc->mIsBoss = true;
    BattlePawn* boss = Make(Hero(102, {}), mNextId++, team, at, desc);
    if (boss) boss->SetHPforcefully(100000, 100000);
    return boss;
  }
  // The coefficient has a direction, from the attacker to the one struck. Fixed blows are scaled
  // by it too, so expected amounts must be multiplied by it.
  float Faction(BattlePawn& from, const BattlePawn& to) { return from.GetFactionCoefficient(to.battleInfo().mID); }

  BattlePawn* mCaster = nullptr;
  BattlePawn* mTarget = nullptr;
  // Counts up through all loop cases of a test, so a new pawn never takes the id of one made
  // earlier.
  int32_t mNextId = 1;
};

// The four delayed blows: "atk" as multiplier, their delay after the trigger and their
// flags; the three heavy attacks keep the target's default hit effect away.
TEST_F(AbilityUltraStrikeTest, HeavyBlowsLandAFixedTimeAfterTheTrigger) {
  struct Case {
    BattleAbilityType type;
    // 8 frames are 0.5 s and 5 frames are 0.3125 s.
    int frames;  // 1/16 s
    bool contact;
    bool magic;
    bool ownHitEffect;
  };
  for (const Case c : {Case{BattleAbilityType::HeavyAttack1, 8, true, false, true},
                       Case{BattleAbilityType::HeavyAttack2, 8, false, false, true},
                       Case{BattleAbilityType::HeavyAttack3, 5, false, true, true},
                       Case{BattleAbilityType::Destruct, 8, false, true, false}}) {
    SCOPED_TRACE(static_cast<int32_t>(c.type));
    ASSERT_TRUE(Pair(c.type, "atk 2.5"));
    CalcProbe::calcs.clear();
    // A new listener for each case keeps the blows of earlier cases out of the counts.
    const auto listener = BusListener::Listen();
    ASSERT_TRUE(CastToTrigger(*mCaster, mTarget));
    EXPECT_TRUE(DamagesOn(*listener, mTarget).empty()) << "nothing at the trigger itself";
    int frames = 0;
    // Stops at the first blow or after 20 frames. A blow that never lands thus ends the loop with
    // 20, which fails the check on the frame count instead of hanging the test.
    while (frames < 20 && DamagesOn(*listener, mTarget).empty()) {
      Steps(1);
      ++frames;
    }
    // One frame of slack on either side: for 8 expected frames, 7 to 9 pass.
    EXPECT_NEAR(frames, c.frames, 1);
    const auto damages = DamagesOn(*listener, mTarget);
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_EQ(damages[0].mContactDamage, c.contact);
    EXPECT_EQ(damages[0].mMagicDamage, c.magic);
    ASSERT_EQ(UltraStrikeCalcsOn(mTarget).size(), 1u);
    EXPECT_FLOAT_EQ(UltraStrikeCalcsOn(mTarget)[0].mSkillMultiplier, 2.5f);
    // The list is const, so the hit effect call gets a copy it may change.
    DataStructure::BattleDamage hit = damages[0];
    EXPECT_EQ(UltraOf(*mCaster)->PlaySpecificHitEffect(hit), c.ownHitEffect);
    EXPECT_TRUE(FinishAct(*UltraOf(*mCaster)));
  }
}

// The blow checks its target when it fires, and nothing else: a target dead by then
// takes nothing, a caster dead by then still strikes.
TEST_F(AbilityUltraStrikeTest, ADelayedBlowChecksOnlyItsTargetWhenItFires) {
  for (const bool targetDies : {true, false}) {
    SCOPED_TRACE(targetDies);
    ASSERT_TRUE(Pair(BattleAbilityType::HeavyAttack1, "atk 2"));
    const auto listener = BusListener::Listen();
    ASSERT_TRUE(CastToTrigger(*mCaster, mTarget));
    // Either pawn dies after the trigger but before the blow, which for HeavyAttack1 is still
    // about 8 frames away.
    if (targetDies) {
      mTarget->Kill();
    } else {
      mCaster->Kill();
    }
    // 12 frames lie well past the blow's 8, so an empty list afterwards means that no blow came,
    // not that it is still waiting.
    Steps(12);
    const auto damages = DamagesOn(*listener, mTarget);
    EXPECT_EQ(damages.size(), targetDies ? 0u : 1u);
    if (!targetDies) {
      // The message alone would not show that the damage was applied, so the hit points are
      // checked as well.
      EXPECT_LT(mTarget->hitpoints(), 100000.0f);
    }
  }
}

// Blows waiting together, more of them than an ultra keeps places for, each land once
// on the target it was aimed at; the places serve again afterwards.
TEST_F(AbilityUltraStrikeTest, ManyDelayedBlowsAtOnceEachLandOnTheirOwnTarget) {
  ASSERT_TRUE(Pair(BattleAbilityType::HeavyAttack1, "atk 2"));
  std::vector<BattlePawn*> targets{mTarget};
  // Five more dummies beside the pair's own make six targets, lined up one unit apart along z.
  for (int i = 0; i < 5; ++i) targets.push_back(Dummy(mNextId++, 1, {-14.0f, 0, -14.0f + static_cast<float>(i)}));
  for (BattlePawn* target : targets) ASSERT_TRUE(target);
  Steps(1);
  AbilityUltra& ultra = *UltraOf(*mCaster);
  const auto listener = BusListener::Listen();
  ASSERT_TRUE(CastToTrigger(*mCaster, mTarget));
  for (size_t round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The cast above has already triggered the blow on the first target, so round 0 starts with
    // the second one. Round 1 has no cast and triggers all six by hand.
    for (size_t i = round == 0 ? 1 : 0; i < targets.size(); ++i) {
      // The target is changed right after each trigger with no frame in between. All six blows
      // wait at the same time, and a blow that looked up the ultra's current target on firing
      // would land on the last one.
      ultra.SetTarget(targets[i]);
      ultra.Trigger();
    }
    Steps(12);
    // The listener is kept over both rounds, so the counts add up: one blow on each target after
    // round 0, two after round 1.
    for (BattlePawn* target : targets) EXPECT_EQ(DamagesOn(*listener, target).size(), round + 1);
  }
}

TEST_F(AbilityUltraStrikeTest, DestructSlowsItsTargetHalfASecondBeforeTheTrigger) {
  ASSERT_TRUE(Pair(BattleAbilityType::Destruct, "atk 2"));
  const auto listener = BusListener::Listen();
  // Only starts the act. CastToTrigger would run past the moment before the trigger that this test
  // looks at.
  ASSERT_TRUE(Activate(*mCaster, mTarget));
  AbilityUltra& ultra = *UltraOf(*mCaster);
  while (EffectsOn(*listener, mTarget).empty() && ultra.triggerCount() == 0) Steps(1);
  // The loop above ends on the effect or on the trigger, whichever comes first. A count still at
  // zero shows that it was the effect.
  ASSERT_EQ(ultra.triggerCount(), 0) << "the slow comes first";
  const auto effects = EffectsOn(*listener, mTarget);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].mType, BattleEffectType::MovementSpeedDown);
  EXPECT_EQ(effects[0].mSpan, BattleEffectSpan::Timed);
  EXPECT_FLOAT_EQ(effects[0].mDuration, 1.0f);
  EXPECT_FLOAT_EQ(effects[0].mInputValue, 2.0f);
  EXPECT_FALSE(effects[0].mCanBePurgedOrExpelled);
  // The tolerance is just over one frame of 1/16 s (0.0625), as the slow can only begin on a
  // frame.
  EXPECT_NEAR(ultra.secondsToTrigger(), 0.5f, 0.07f);
}

// Judgement: base_dmg + dmg x what its caster took since the last blow (also outside
// casts), dealt as a fixed amount; a missing target keeps the sum.
TEST_F(AbilityUltraStrikeTest, JudgementPaysBackTheDamageItsCasterTook) {
  ASSERT_TRUE(Pair(BattleAbilityType::Judgement, "dmg 0.5\nbase_dmg 100"));
  auto* judgement = UltraOf<AbilityUltraJudgement>(*mCaster);
  ASSERT_TRUE(judgement);
  EXPECT_TRUE(judgement->overrideWeaponRange() && judgement->ignoreRange());
  const auto listener = BusListener::Listen();
  // Enough hit points that the two blows below cannot kill the caster before it pays them back.
  mCaster->SetHPforcefully(1000000, 1000000);
  for (const float attack : {300.0f, 700.0f}) {
    DataStructure::BattleDamageCalc calc = AutoAttackCalc(*mTarget, *mCaster, attack);
    calc.mType = DamageType::Fixed;
    // Here the roles are turned round: the target is the attacker and the caster takes the blow,
    // with no cast of Judgement running.
    mTarget->DoDamage(calc);
  }
  const auto taken = DamagesOn(*listener, mCaster);
  ASSERT_EQ(taken.size(), 2u);
  // The sum comes from the reported amounts and not from 300 + 700, since the faction coefficient
  // may change what the caster really takes.
  const float sum = taken[0].mNumberWithOverflow + taken[1].mNumberWithOverflow;
  EXPECT_FLOAT_EQ(judgement->accumulation(), sum);

  // Without a living target the cast deals nothing and the sum stays.
  BattlePawn* gone = Dummy(mNextId++, 1, {-14, 0, -14});
  ASSERT_TRUE(gone);
  // Killed before the cast, so the trigger finds no living target.
  gone->Kill();
  ASSERT_TRUE(CastToTrigger(*mCaster, gone));
  ASSERT_TRUE(FinishAct(*judgement));
  EXPECT_FLOAT_EQ(judgement->accumulation(), sum);

  // The first cast pays back the sum, the second finds it emptied and deals the base alone. With a
  // sum of 1000 the expected amounts are 600 and then 100, each before the faction coefficient.
  for (const float expected : {100.0f + 0.5f * sum, 100.0f}) {
    SCOPED_TRACE(expected);
    // The listener still holds the blows of earlier casts, so the new one is recognised by the
    // count growing by exactly one.
    const size_t before = DamagesOn(*listener, mTarget).size();
    ASSERT_TRUE(CastToTrigger(*mCaster, mTarget));
    const auto damages = DamagesOn(*listener, mTarget);
    ASSERT_EQ(damages.size(), before + 1);
    const auto& blow = damages.back();
    EXPECT_TRUE(HasFlag(blow.mType, DamageType::Fixed));
    EXPECT_FALSE(blow.mContactDamage);
    EXPECT_NEAR(blow.mNumberWithOverflow, expected * Faction(*mCaster, *mTarget), 0.01f);
    // The sum is cleared by the blow itself, before the act is finished.
    EXPECT_EQ(judgement->accumulation(), 0.0f);
    ASSERT_TRUE(FinishAct(*judgement));
  }
}

// The single-target instant strikes on a healthy target: each hit's multiplier and
// flags, and the effects left on the target and the caster, in order.
TEST_F(AbilityUltraStrikeTest, InstantStrikesHitAndAffectAtTheTrigger) {
  struct Hit {
    float multiplier;
    bool contact;
    bool magic;
    bool undodgeable;
  };
  struct Effect {
    BattleEffectType type;
    bool onCaster;
    BattleEffectSpan span;
    bool purgeable;
  };
  struct Case {
    BattleAbilityType type;
    const char* text;
    std::vector<Hit> hits;
    std::vector<Effect> effects;
  };
  using T = BattleAbilityType;
  using E = BattleEffectType;
  using S = BattleEffectSpan;
  // Effects are listed in the order they are sent. ViolentSlash keeps its plain multiplier 2
  // because a healthy target is not below the share 0.5. FastShaut keeps its own even with odds of
  // 1, because its caster has no attack boost here.
  const std::vector<Case> cases{
      {T::Condemn, "atk_ratio 2\natk_by_hp_ratio 0.1", {{2, true, false, false}, {1, true, false, false}}, {}},
      {T::JudgingWill, "atk_ratio 2", {{2, true, false, true}}, {}},
      {T::ViolentSlash,
       "atk_ratio 2\nstun_duration 2\nhp_on_ratio 0.5\natk_ratio_ex 1",
       {{2, false, false, false}},
       {{E::Stun, false, S::Timed, true}}},
      {T::FastShaut, "atk_ratio 2\nodds 1", {{2, true, false, true}}, {}},
      {T::PunishingEdge,
       "atk_ratio 2\nduration 4",
       {{2, false, false, true}},
       {{E::Expel, false, S::Instantaneous, false}, {E::BlockPositive, false, S::Timed, true}}},
      {T::CleftingWind, "atk_ratio 2\nstun_duration 2", {{2, true, false, true}}, {{E::Stun, false, S::Timed, true}}},
      {T::Illusion,
       "atk_ratio 2\nsteal_atk_up_ratio 0.5\nduration 4",
       {{2, false, true, false}},
       {{E::AttackDownByValue, false, S::Timed, true}, {E::AttackUpByValue, true, S::Timed, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.type));
    ASSERT_TRUE(Pair(c.type, c.text));
    CalcProbe::calcs.clear();
    const auto listener = BusListener::Listen();
    // A copy taken before the cast, because Illusion lowers the target's attack and reading it
    // afterwards could give the reduced values.
    const auto targetAttack = mTarget->attributes();
    ASSERT_TRUE(CastToTrigger(*mCaster, mTarget));
    const auto calcs = UltraStrikeCalcsOn(mTarget);
    // The sizes are asserted before the loop, which reads both lists with the same index.
    ASSERT_EQ(calcs.size(), c.hits.size());
    ASSERT_EQ(DamagesOn(*listener, mTarget).size(), c.hits.size());
    for (size_t i = 0; i < calcs.size(); ++i) {
      EXPECT_FLOAT_EQ(calcs[i].mSkillMultiplier, c.hits[i].multiplier) << i;
      EXPECT_EQ(calcs[i].mContactDamage, c.hits[i].contact) << i;
      EXPECT_EQ(calcs[i].mMagicDamage, c.hits[i].magic) << i;
      EXPECT_EQ(HasFlag(calcs[i].mType, DamageType::Undodgeable), c.hits[i].undodgeable) << i;
    }
    std::vector<DataStructure::BattleEffect> effects;
    for (const auto& effect : listener->effects) {
      // Selecting by ability keeps effects on the target and on the caster in one list, in their
      // order of sending, and leaves out those from other sources.
      if (effect.mAbility == UltraOf(*mCaster)) effects.push_back(effect);
    }
    ASSERT_EQ(effects.size(), c.effects.size());
    for (size_t i = 0; i < effects.size(); ++i) {
      EXPECT_EQ(effects[i].mType, c.effects[i].type) << i;
      EXPECT_EQ(effects[i].mTarget, c.effects[i].onCaster ? mCaster : mTarget) << i;
      EXPECT_EQ(effects[i].mSpan, c.effects[i].span) << i;
      EXPECT_EQ(effects[i].mCanBePurgedOrExpelled, c.effects[i].purgeable) << i;
    }
    if (c.type == T::Condemn) {
      // The second hit: the caster's maximum hit points x atk_by_hp_ratio.
      EXPECT_FLOAT_EQ(calcs[1].mMinAttack, mCaster->attributes().mMaxHitpoints * 0.1f);
      // Equal ends leave no spread in the attack, so this hit does not depend on a random draw
      // between them.
      EXPECT_FLOAT_EQ(calcs[1].mMaxAttack, calcs[1].mMinAttack);
    }
    if (c.type == T::PunishingEdge) {
      // Compares the whole type and not a single flag, so any further damage type on this hit
      // would fail.
      EXPECT_EQ(calcs[0].mType, DamageType::Undodgeable) << "exactly";
      EXPECT_FLOAT_EQ(effects[1].mDuration, 4.0f);
    }
    if (c.type == T::Illusion) {
      // Stolen from the target's attack before the hit.
      const float stolen = 0.5f * (targetAttack.mMinAttack + targetAttack.mMaxAttack) / 2.0f;
      // The ratio is applied to the middle of the attack range: a range of 100 to 140 with ratio
      // 0.5 gives 60. The target loses and the caster gains this same amount.
      EXPECT_FLOAT_EQ(effects[0].mInputValue, stolen);
      EXPECT_FLOAT_EQ(effects[1].mInputValue, stolen);
      EXPECT_FLOAT_EQ(effects[0].mDuration, 4.0f);
    }
    ASSERT_TRUE(FinishAct(*UltraOf(*mCaster)));
  }
}

TEST_F(AbilityUltraStrikeTest, CondemnsSecondHitLandsOnATargetTheFirstKilled) {
  ASSERT_TRUE(Pair(BattleAbilityType::Condemn, "atk_ratio 50\natk_by_hp_ratio 0.1"));
  // With 10 hit points and a multiplier of 50 the first hit is meant to kill, which the check on
  // alive() below confirms.
  mTarget->SetHPforcefully(10, 10);
  CalcProbe::calcs.clear();
  ASSERT_TRUE(CastToTrigger(*mCaster, mTarget));
  EXPECT_FALSE(mTarget->alive());
  // Counts calculations, so it shows that the second hit was still reckoned against the dead pawn.
  EXPECT_EQ(UltraStrikeCalcsOn(mTarget).size(), 2u);
}

TEST_F(AbilityUltraStrikeTest, StrikesOnAMissingOrDeadTargetDoNothing) {
  using T = BattleAbilityType;
  for (const T type : {T::Condemn, T::JudgingWill, T::ViolentSlash, T::PunishingEdge, T::CleftingWind, T::FastShaut}) {
    SCOPED_TRACE(static_cast<int32_t>(type));
    // One text serves all six types and holds the durations that some of them read.
    ASSERT_TRUE(Pair(type, "atk_ratio 2\nstun_duration 2\nduration 2"));
    mTarget->Kill();
    const auto listener = BusListener::Listen();
    ASSERT_TRUE(CastToTrigger(*mCaster, mTarget));
    EXPECT_TRUE(listener->damages.empty());
    EXPECT_TRUE(listener->effects.empty());
    // The cast is counted when its act finishes and not at the trigger, hence 0 here and 1 after
    // FinishAct.
    EXPECT_EQ(mCaster->stats().mNumUltra, 0);
    ASSERT_TRUE(FinishAct(*UltraOf(*mCaster)));
    EXPECT_EQ(mCaster->stats().mNumUltra, 1) << "the cast itself goes on";
  }
}

// Hit points of 1000 below, at and above the threshold share 0.5.
constexpr int64_t kShares[] = {499, 500, 501};

// The bonus threshold is strict: ViolentSlash adds its bonus only below "hp_on_ratio".
TEST_F(AbilityUltraStrikeTest, ViolentSlashsBonusIsForTargetsStrictlyBelowTheShare) {
  for (const int64_t hp : kShares) {
    // 499 of 1000 gives 2 + 1 = 3. At 500 the share is exactly 0.5, which is not below the
    // threshold, so the multiplier stays 2, as it does at 501.
    const bool below = hp < 500;
    SCOPED_TRACE(hp);
    ASSERT_TRUE(Pair(BattleAbilityType::ViolentSlash, "atk_ratio 2\nstun_duration 1\nhp_on_ratio 0.5\natk_ratio_ex 1"));
    mTarget->SetHPforcefully(hp, 1000);
    CalcProbe::calcs.clear();
    ASSERT_TRUE(CastToTrigger(*mCaster, mTarget));
    ASSERT_EQ(UltraStrikeCalcsOn(mTarget).size(), 1u);
    EXPECT_FLOAT_EQ(UltraStrikeCalcsOn(mTarget)[0].mSkillMultiplier, below ? 3.0f : 2.0f);
    ASSERT_TRUE(FinishAct(*UltraOf(*mCaster)));
  }
}

// LightOfDestroyDevil reaches every enemy with one cast, reckoned as Yellow, and adds its
// bonus only strictly above the share (the opposite test to ViolentSlash's).
TEST_F(AbilityUltraStrikeTest, LightOfDestroyDevilHitsEveryEnemyWithItsBonusStrictlyAboveTheShare) {
  UseUltra(BattleAbilityType::LightOfDestroyDevil, "atk_ratio 2\nhp_on_ratio 0.5\natk_ratio_ex 1");
  BattlePawn* caster = Caster(mNextId++, 2, {-15, 0, -15});
  std::vector<BattlePawn*> enemies;
  for (int i = 0; i < 3; ++i) {
    enemies.push_back(Dummy(mNextId++, 1, {-14.0f, 0, -16.0f + static_cast<float>(i)}));
    ASSERT_TRUE(enemies.back());
    // The enemies get 499, 500 and 501 of 1000 hit points in turn, so a single cast covers both
    // sides of the threshold and the threshold itself.
    enemies.back()->SetHPforcefully(kShares[static_cast<size_t>(i)], 1000);
  }
  ASSERT_TRUE(caster);
  Steps(1);
  CalcProbe::calcs.clear();
  // Aimed at the middle enemy only; the others must be reached without being the target.
  ASSERT_TRUE(CastToTrigger(*caster, enemies[1]));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto calcs = UltraStrikeCalcsOn(enemies[static_cast<size_t>(i)]);
    ASSERT_EQ(calcs.size(), 1u);
    EXPECT_FLOAT_EQ(calcs[0].mSkillMultiplier, i == 2 ? 3.0f : 2.0f);  // only 501 is above
    EXPECT_TRUE(calcs[0].mMagicDamage);
    EXPECT_FALSE(calcs[0].mContactDamage);
    EXPECT_EQ(calcs[0].mDamageFaction, 4.0f);
  }
}

TEST_F(AbilityUltraStrikeTest, MagicStormCountsOnlyPurgeableNegativeEffects) {
  UseUltra(BattleAbilityType::MagicStorm, "atk_ratio 2\natk_ratio_ex 1");
  BattlePawn* caster = Caster(mNextId++, 2, {-15, 0, -15});
  BattlePawn* purgeable = Dummy(mNextId++, 1, {-14, 0, -16});
  BattlePawn* fixed = Dummy(mNextId++, 1, {-14, 0, -15});
  BattlePawn* clean = Dummy(mNextId++, 1, {-14, 0, -14});
  ASSERT_TRUE(caster && purgeable && fixed && clean);
  // The two effects are the same in type, value and span and differ only in the last argument, so
  // a difference in the multipliers can come from purgeability alone.
  Apply(*purgeable, BattleEffectType::AttackDown, 0.1f, BattleEffectSpan::ControlledByScript, true);
  Apply(*fixed, BattleEffectType::AttackDown, 0.1f, BattleEffectSpan::ControlledByScript, false);
  Steps(1);
  CalcProbe::calcs.clear();
  // Aimed at the pawn without any effect, which shows that the bonus is reckoned for each pawn
  // struck and not once from the target.
  ASSERT_TRUE(CastToTrigger(*caster, clean));
  for (const auto& [pawn, multiplier] : {std::pair{purgeable, 3.0f}, std::pair{fixed, 2.0f}, std::pair{clean, 2.0f}}) {
    const auto calcs = UltraStrikeCalcsOn(pawn);
    ASSERT_EQ(calcs.size(), 1u);
    EXPECT_FLOAT_EQ(calcs[0].mSkillMultiplier, multiplier);
    EXPECT_TRUE(calcs[0].mMagicDamage);
  }
}

// FastShaut with the attack boost of its caster's own StrongWind passive: a draw below
// "odds" on a non-boss makes a fixed blow of ten times the target's hit points; a boss,
// or a draw at or above the odds, doubles the attack instead.
TEST_F(AbilityUltraStrikeTest, FastShautsBoostedBlowDependsOnTheDrawAndTheBoss) {
  UseWeaponAbility<CalcProbe>(BattleAbilityType::StrongWind);
  constexpr int32_t kSeed = 4242;
  // Seeding the sequence and drawing once tells in advance the number that the ultra will draw
  // after the same seed is set again below.
  MathU::SrandSeq(kSeed);
  const float draw = MathU::UnitRandomSeq();
  struct Case {
    float odds;
    bool boss;
    bool fixed;
  };
  // The first case puts the odds just above the draw, so the blow is fixed. The second makes them
  // equal, which does not count as below. The third would win any draw below 1, so only the boss
  // can prevent the fixed blow.
  for (const Case c : {Case{draw + 0.001f, false, true}, Case{draw, false, false}, Case{1.0f, true, false}}) {
    SCOPED_TRACE(c.odds);
    // By default fmt writes the shortest text that reads back as the same float. The case with
    // odds equal to the draw depends on this, since a rounded value could fall on the other side.
    UseUltra(BattleAbilityType::FastShaut, fmt::format("atk_ratio 2\nodds {}", c.odds));
    BattleAbilityFactory::Clear();  // the text is read again
    mCaster = Caster(mNextId++, 2, {-15, 0, -15});
    mTarget = c.boss ? Boss(1, {-14, 0, -15}) : Dummy(mNextId++, 1, {-14, 0, -15});
    ASSERT_TRUE(mCaster && mTarget);
    BattleAbility* passive = nullptr;
    for (const auto& ability : mCaster->battleAbilities()) {
      // The passive is looked up because the boost below must name it as its source; an attack
      // boost from elsewhere would not be the one FastShaut asks for.
      if (ability->type() == BattleAbilityType::StrongWind) passive = ability.get();
    }
    ASSERT_TRUE(passive);
    Apply(*mCaster, BattleEffectType::AttackUp, 0.1f, BattleEffectSpan::ControlledByScript, true, mCaster, passive);
    Steps(1);
    CalcProbe::calcs.clear();
    const auto listener = BusListener::Listen();
    // The cast is split into its start and the run to the trigger so that the seed can be set in
    // between. Draws made while starting then cannot shift the one under test.
    ASSERT_TRUE(Activate(*mCaster, mTarget));
    MathU::SrandSeq(kSeed);  // the boost's draw is the first one after this
    ASSERT_TRUE(RunToTrigger(*UltraOf(*mCaster)));
    const auto damages = DamagesOn(*listener, mTarget);
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_EQ(HasFlag(damages[0].mType, DamageType::Fixed), c.fixed);
    if (c.fixed) {
      // Ten times the dummy's 100000 hit points, then scaled by the faction coefficient like other
      // fixed blows.
      EXPECT_NEAR(damages[0].mNumberWithOverflow, 100000.0f * 10.0f * Faction(*mCaster, *mTarget), 1.0f);
      EXPECT_TRUE(UltraStrikeCalcsOn(mTarget).empty()) << "a fixed blow skips the calculation hooks";
    } else {
      const auto calcs = UltraStrikeCalcsOn(mTarget);
      ASSERT_EQ(calcs.size(), 1u);
      EXPECT_FLOAT_EQ(calcs[0].mMinAttack, mCaster->attributes().mMinAttack * 2.0f);
      EXPECT_FLOAT_EQ(calcs[0].mMaxAttack, mCaster->attributes().mMaxAttack * 2.0f);
    }
  }
}

// Which instant strikes slow the game for every team and which for team 1 only, and the
// heavy strikes' own slow motions (team 1 only).
TEST_F(AbilityUltraStrikeTest, SlowMotionFollowsEachUltrasTeamRule) {
  using T = BattleAbilityType;
  struct Case {
    T type;
    float scale;
    bool everyTeam;
  };
  // The expected scale also tells the ultras' requests apart: the instant strikes share 0.8, while
  // the delayed ones and Judgement have lower values.
  for (const Case c :
       {Case{T::Condemn, 0.8f, true}, Case{T::JudgingWill, 0.8f, true}, Case{T::ViolentSlash, 0.8f, false},
        Case{T::LightOfDestroyDevil, 0.8f, false}, Case{T::MagicStorm, 0.8f, true}, Case{T::FastShaut, 0.8f, false},
        Case{T::PunishingEdge, 0.8f, true}, Case{T::CleftingWind, 0.8f, true}, Case{T::Illusion, 0.8f, true},
        Case{T::HeavyAttack1, 0.4f, false}, Case{T::HeavyAttack2, 0.3f, false}, Case{T::HeavyAttack3, 0.7f, false},
        Case{T::Destruct, 0.6f, false}, Case{T::Judgement, 0.6f, false}}) {
    for (const int32_t team : {1, 2}) {
      SCOPED_TRACE(std::to_string(static_cast<int32_t>(c.type)) + " team " + std::to_string(team));
      // One text holds the multiplier keys of all the types in the table, so each ultra finds its
      // own among them.
      ASSERT_TRUE(Pair(c.type, "atk 1\natk_ratio 1\ndmg 1", team));
      ASSERT_TRUE(CastToTrigger(*mCaster, mTarget));
      bool asked = false;
      // Looks before it steps, so a request made at the trigger is seen without waiting. At 1/16 s
      // a frame, 0.2 s is 3.2 frames, and the request is seen by the look after the fourth step.
      for (int frame = 0; frame < 5 && !asked; ++frame) {  // Destruct asks 0.2 s after its trigger
        // The instance may be null while nothing has asked for slow motion, which counts as not
        // asked.
        if (const BattleSlowMotion* slow = BattleSlowMotion::instance()) {
          for (const auto& motion : slow->motions()) asked = asked || (motion.mActive && motion.mScale == c.scale);
        }
        if (!asked) Steps(1);
      }
      // For team 2 and an ultra limited to team 1, this holds only after all five looks have found
      // nothing.
      EXPECT_EQ(asked, team == 1 || c.everyTeam);
      // Removes the motions with their object. Many cases share the scale 0.8, so one left active
      // would be taken for the next case's request.
      if (BattleSlowMotion* slow = BattleSlowMotion::instance()) Object::DestroyImmediate(&slow->gameObject());
      ASSERT_TRUE(FinishAct(*UltraOf(*mCaster)));
      // Both pointers dangle from here until the next Pair sets them again, so the act is finished
      // first and nothing may use them in between.
      for (BattlePawn* pawn : {mCaster, mTarget}) Object::DestroyImmediate(&pawn->gameObject());
      Steps(1);
    }
  }
}
