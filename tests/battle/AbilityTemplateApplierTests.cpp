/*
 * Builds abilities from template rows and checks whom their selectors pick and what their appliers
 * do. A firing queues a task on the applier, and the next Tick picks up the queue and lands the
 * effects, heals or damage; calculation modifiers are the exception and act inside the hook
 * itself. Most tests fire and tick a template by hand for the fixture's owner, while the last
 * three make a pawn that carries the template, so that its hooks hear the battle. Results are read
 * from the pawns' effect lists or from a bus listener that records effects and damages.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AbilityTemplateFixture.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleDamageTakingCalc.h"
#include "battle/BattleStatics.h"
#include "core/EnumFlags.h"
#include "platform/Log.h"

namespace {

using DataStructure::BattleDamage;
using DataStructure::BattleDamageCalc;
using DataStructure::BattleDamageTakingCalc;
using DataStructure::BattleEffect;
using DataStructure::BattleEffectApplier;
using PawnPtrs = std::vector<BattlePawn*>;

class AbilityTemplateApplierTest : public AbilityTemplateFixture {
 protected:
  // A template firing on every ultra cast of the owner.
  std::unique_ptr<AbilityTemplate> OnCast(int32_t policy, float selector, const std::vector<ApplierRow>& appliers) {
    // The trigger part of the row is fixed, so callers vary just the selector policy, its value
    // and the appliers. The ability belongs to mOwner, and OnUltraTrigger fires it.
    return Build(Row(kKind, 401, {0, 1, 0, 0, 0}, policy, selector, appliers), mOwner);
  }
  // The effects of the type on the pawn that the ability applied.
  static std::vector<const BattleEffect*> EffectsFrom(const BattlePawn& pawn, BattleEffectType type,
                                                      const BattleAbility* ability) {
    // The pointers refer to effects the pawn owns, so they are valid only until the pawn drops
    // them. A caller may keep one across ticks to watch its value change, but must search again
    // after a death.
    std::vector<const BattleEffect*> found;
    for (const auto& effect : pawn.battleEffects()) {
      if (effect->mType == type && effect->mAbility == ability) found.push_back(effect.get());
    }
    return found;
  }
  // Applier arguments are floats, so an effect type travels in a row as the float of its enum
  // number.
  static constexpr float kMinAttackUp = static_cast<float>(static_cast<int32_t>(BattleEffectType::MinAttackUp));
};

TEST_F(AbilityTemplateApplierTest, SelectorsPickFromTheOwnersListsAndTheTriggerData) {
  // Team order: owner, ally. Owner 500 of 1000 (0.5), ally 600 of 2000 (0.3), enemy
  // 100 of 1000 (0.1), far enemy 900 of 1000 (0.9). The ally stands 2 from the owner,
  // the enemy 5 and the far enemy 10 (5 from the enemy).
  mOwner->SetHPforcefully(500, 1000);
  mAlly->SetHPforcefully(600, 2000);
  mEnemy->SetHPforcefully(100, 1000);
  mFarEnemy->SetHPforcefully(900, 1000);
  BattleDamage hitOnFar = Damage(mOwner, mFarEnemy, nullptr);
  BattleDamage hitOnOwner = Damage(mEnemy, mOwner, nullptr);
  BattleEffect heal;
  heal.mType = BattleEffectType::Heal;
  heal.mTarget = mAlly;
  const int32_t allyFaction = static_cast<int32_t>(mAlly->heroData()->mFaction);
  const PawnPtrs* const none = nullptr;

  // A pick can come back empty in two ways: a null list, marked by noList, or a real list without
  // pawns. Policy 5 without trigger data gives the first, policy 9 with value 1 the second.
  struct Case {
    int32_t policy;
    float value;
    TemplateTriggerData data;
    PawnPtrs expected;
    const PawnPtrs* sharedList;  // the pawn's own list that is answered, if any
    bool noList;
  };
  // The distances sit on the limits. Policy 4 with 5 includes the enemy standing at exactly 5,
  // while policy 19 with 5 leaves it out and keeps just the far enemy at 10. Policy 5 measures
  // from the damage's target, so around the far enemy it finds both. Policy 10 compares shares,
  // not points: the ally's 600 of 2000 is 0.3 and beats the owner's 500 of 1000, which is 0.5.
  const std::vector<Case> cases = {
      {0, 0, &hitOnFar, {}, none, true},
      {1, 0, &hitOnFar, {mFarEnemy}, none, false},
      {1, 0, &heal, {}, none, true},
      {2, 0, {}, {mEnemy, mFarEnemy}, &mOwner->enemies(), false},
      {3, 2, {}, {mEnemy, mFarEnemy}, &mOwner->enemies(), false},
      {3, 0, {}, {}, none, true},
      {4, 5, {}, {mEnemy}, none, false},
      {5, 5, &hitOnFar, {mEnemy, mFarEnemy}, none, false},
      {5, 5, {}, {}, none, true},
      {6, 0, {}, {mOwner}, none, false},
      {7, 0, {}, {mAlly}, &mOwner->allies(), false},
      {7, static_cast<float>(allyFaction), {}, {mAlly}, none, false},
      {7, 99, {}, {}, none, false},
      {8, 1, {}, {mAlly}, &mOwner->allies(), false},
      {9, 1, {}, {}, none, false},
      {9, 2, {}, {mAlly}, none, false},
      {10, 0, {}, {mAlly}, none, false},
      {11, 0, &hitOnOwner, {mEnemy}, none, false},
      {12, 5, {}, {mOwner, mAlly}, none, false},
      {13, 1, {}, {mAlly}, none, false},
      {14, 5, {}, {mFarEnemy, mEnemy}, none, false},
      {15, 1, {}, {mEnemy}, none, false},
      {15, 0, {}, {}, none, false},
      {16, 0, &heal, {mAlly}, none, false},
      {16, 0, &hitOnFar, {}, none, true},
      {17, 0, {}, {mOwner, mAlly}, &mOwner->teamList(), false},
      {18, 0, {}, {mOwner}, none, false},
      {19, 5, {}, {mFarEnemy}, none, false},
      {20, 0, {}, {mOwner}, none, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "policy " << c.policy << " value " << c.value);
    const auto ability = OnCast(c.policy, c.value, {});
    ASSERT_TRUE(ability && ability->selector());
    const TemplateTargetList picked = ability->selector()->Pick(c.data);
    if (c.noList) {
      // A null list must not be dereferenced, so the case ends here.
      EXPECT_FALSE(picked);
      continue;
    }
    ASSERT_TRUE(picked);
    EXPECT_EQ(*picked, c.expected);
    if (c.sharedList) {
      // Comparing addresses shows that the pawn's own list is answered rather than a copy, as when
      // policy 3 is asked for two out of two enemies.
      EXPECT_EQ(picked.get(), c.sharedList);
    }
  }

  // A random pick of one among two: distinct enemies in the order the shuffle gives.
  Random::Install(ScriptedRandom::FromFractions({0.9}));
  const auto random = OnCast(3, 1, {});
  const TemplateTargetList one = random->selector()->Pick({});
  ASSERT_TRUE(one);
  EXPECT_EQ(one->size(), 1u);
  // With one wanted out of two the answer has to be a list of its own, since the shared enemies
  // list must stay whole.
  EXPECT_NE(one.get(), &mOwner->enemies());

  // Equal proportions: the first in team order.
  mAlly->SetHPforcefully(1000, 2000);
  // The ally now has 1000 of 2000, the same 0.5 as the owner's 500 of 1000.
  EXPECT_EQ(*OnCast(10, 0, {})->selector()->Pick({}), PawnPtrs{mOwner});
  // The instigator only while the damage's target lives.
  mOwner->Kill();
  // The owner is the target of hitOnOwner, so its death leaves policy 11 without an instigator and
  // policy 1 without a target. This comes last because the cases above need a living owner.
  EXPECT_FALSE(OnCast(11, 0, {})->selector()->Pick(&hitOnOwner));
  EXPECT_FALSE(OnCast(1, 0, {})->selector()->Pick(&hitOnOwner));
}

TEST_F(AbilityTemplateApplierTest, TasksWaitForTheNextUpdateAndTheStackLimitChoosesTheSpan) {
  // Stack limit 0: Timed effects of the applier's duration; stack limit 2: effects
  // held by the ability, merging at most two applications.
  const auto timed = OnCast(2, 0, {{1, {1, 0, 4, 7, kMinAttackUp}}});
  timed->OnUltraTrigger(mUltra);
  // Firing alone changes nothing on the enemies. One task waits for the whole firing, not one for
  // each of the two targets.
  EXPECT_TRUE(EffectsFrom(*mEnemy, BattleEffectType::MinAttackUp, timed.get()).empty());
  EXPECT_EQ(timed->appliers()[0]->scheduledCount(), 1u);
  timed->Tick(kFrame);
  for (BattlePawn* enemy : {mEnemy, mFarEnemy}) {
    const auto effects = EffectsFrom(*enemy, BattleEffectType::MinAttackUp, timed.get());
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->mSpan, BattleEffectSpan::Timed);
    EXPECT_EQ(effects[0]->mDuration, 4.0f);
    EXPECT_EQ(effects[0]->mInputValue, 7.0f);
    EXPECT_EQ(effects[0]->mInstigator, mOwner);
    EXPECT_TRUE(effects[0]->mCanBePurgedOrExpelled);
  }

  // Three firings are worked off in one Tick, but the limit of 2 stops the merge counter at 2. The
  // first argument is 0 here and 1 above, and the effects come out unpurgeable and purgeable
  // accordingly.
  const auto held = OnCast(6, 0, {{1, {0, 2, 4, 7, kMinAttackUp}}});
  for (int i = 0; i < 3; ++i) held->OnUltraTrigger(mUltra);
  held->Tick(kFrame);
  const auto effects = EffectsFrom(*mOwner, BattleEffectType::MinAttackUp, held.get());
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->mSpan, BattleEffectSpan::ControlledByScript);
  EXPECT_EQ(effects[0]->mMergeCounter, 2);
  EXPECT_FALSE(effects[0]->mCanBePurgedOrExpelled);
  // The same effect from another ability stays apart.
  Apply(*mOwner, BattleEffectType::MinAttackUp, 7, BattleEffectSpan::ControlledByScript, false, mOwner, &mAuto);
  EXPECT_EQ(EffectsFrom(*mOwner, BattleEffectType::MinAttackUp, &mAuto).size(), 1u);
  // The merge looks at the source ability as well as the type, so equal effects of two abilities
  // exist side by side on one pawn.
  EXPECT_EQ(EffectsFrom(*mOwner, BattleEffectType::MinAttackUp, held.get()).size(), 1u);
}

TEST_F(AbilityTemplateApplierTest, AtMostSixtyFourTasksWaitAndTheRestAreDroppedWithAWarning) {
  const auto ability = OnCast(6, 0, {{1, {0, 0, 4, 1, kMinAttackUp}}});
  LogCapture log;
  // No Tick runs in between, so the queue fills to 64 and the 65th firing is the one that is
  // dropped and logged.
  for (int i = 0; i < 65; ++i) ability->OnUltraTrigger(mUltra);
  EXPECT_EQ(ability->appliers()[0]->scheduledCount(), 64u);
  int warnings = 0;
  for (const auto& entry : log.Entries()) {
    // The comparison adds one for each exact match, so other log entries do not disturb the count.
    warnings += entry.message == "Ability kind 80106 with applier TimedEffect has reached schedule limit.";
  }
  EXPECT_EQ(warnings, 1);
  ability->Tick(kFrame);
  // The limit applies to waiting tasks, and a single Tick frees the whole queue.
  EXPECT_EQ(ability->appliers()[0]->scheduledCount(), 0u);
}

TEST_F(AbilityTemplateApplierTest, EffectAppliersLandTheirEffectOnEachLivingTarget) {
  struct Case {
    int32_t type;
    std::array<float, 5> args;
    BattleEffectType effect;
    BattleEffectSpan span;
  };
  const auto& attributes = mOwner->attributes();
  const float meanAttack = (attributes.mMinAttack + attributes.mMaxAttack) * 0.5f;
  // The second argument is 1 for both the silence and the aggro override, yet only the silence is
  // held by the ability; the override stays timed whatever the row says.
  const std::vector<Case> cases = {
      // The pawn times a stun by its fixed length.
      {2, {1, 0, 0, 0, 0}, BattleEffectType::Stun, BattleEffectSpan::Timed},
      {3, {0, 0, 6, 2, 0}, BattleEffectType::Barrier, BattleEffectSpan::Timed},
      {20, {1, 1, 3, 0, 0}, BattleEffectType::Silence, BattleEffectSpan::ControlledByScript},
      {21, {1, 0, 3, 0, 0}, BattleEffectType::Burn, BattleEffectSpan::Timed},
      {22, {1, 0, 3, 0.5f, 0}, BattleEffectType::Poison, BattleEffectSpan::Timed},
      {23, {1, 1, 3, 0, 0}, BattleEffectType::AggroOverride, BattleEffectSpan::Timed},
  };
  mFarEnemy->Kill();  // dead targets are passed over
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Policy 11 aims at whoever dealt the damage, so the test chooses the target through the
    // damage it passes to TriggerBy.
    const auto ability = OnCast(11, 0, {{c.type, c.args}});  // the damage's instigator
    BattleDamage hit = Damage(mEnemy, mOwner, nullptr);
    ability->TriggerBy(&hit);
    // The second firing names a dead instigator. It must leave the far enemy without an effect and
    // must not spoil the task queued before it.
    BattleDamage onDead = Damage(mFarEnemy, mOwner, nullptr);
    ability->TriggerBy(&onDead);
    ability->Tick(kFrame);
    const auto effects = EffectsFrom(*mEnemy, c.effect, ability.get());
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->mSpan, c.span);
    EXPECT_EQ(effects[0]->mInstigator, mOwner);
    EXPECT_TRUE(EffectsFrom(*mFarEnemy, c.effect, ability.get()).empty());
    if (c.effect == BattleEffectType::Barrier) {
      EXPECT_FLOAT_EQ(effects[0]->mInputValue, 2 * meanAttack);
    }
    if (c.effect == BattleEffectType::AggroOverride) {
      // The override carries the battle ID of the pawn to be attacked, in the integer value and
      // not in the float one.
      EXPECT_EQ(effects[0]->mInputValueInt, mOwner->battleInfo().mID);
    }
    if (c.effect == BattleEffectType::Poison) {
      // Poison stores damage already worked out against this target, not the raw half of the mean
      // attack.
      EXPECT_FLOAT_EQ(effects[0]->mInputValue, mEnemy->CalcDamageSeparately(0.5f * meanAttack, false, *mOwner));
    }
    // Stun and the aggro override have a first argument of 1, just like silence, burn and poison,
    // but stay unpurgeable all the same.
    EXPECT_EQ(effects[0]->mCanBePurgedOrExpelled, c.effect != BattleEffectType::Stun &&
                                                      c.effect != BattleEffectType::Barrier &&
                                                      c.effect != BattleEffectType::AggroOverride);
  }
}

TEST_F(AbilityTemplateApplierTest, InstantAndHealAppliersActOnlyOnWhatTheyAccept) {
  const auto listener = BusListener::Listen();
  // An instantaneous heal is not among the accepted kinds; an ultra charge is.
  const float charge = mOwner->GetCharge();
  const float heal = static_cast<float>(static_cast<int32_t>(BattleEffectType::Heal));
  const float ultraCharge = static_cast<float>(static_cast<int32_t>(BattleEffectType::UltraCharge));
  // Both appliers sit on one template and are fired together, so the refused heal must not keep
  // the charge from landing.
  const auto instant = OnCast(6, 0, {{4, {0, 0, heal, 50, 0}}, {4, {0, 0, ultraCharge, 30, 0}}});
  instant->OnUltraTrigger(mUltra);
  instant->Tick(kFrame);
  EXPECT_GT(mOwner->GetCharge(), charge);
  for (const auto& effect : listener->effects) EXPECT_NE(effect.mType, BattleEffectType::Heal);

  // A heal by a share of the automatic damage that fired it: an ultra's damage gives none.
  mOwner->SetHPforcefully(100, 1000);
  // The applier heals the owner by 0.5 of the damage that fired the template, and OnPostTakeDamage
  // does the firing.
  const auto leech = Build(Row(kKind, 204, {0, 1, 0, 0, 0}, 6, 0, {{102, {0, 0, 0.5f, 0, 0}}}), mOwner);
  BattleDamage byUltra = Damage(mEnemy, mOwner, &mUltra, 100);
  leech->OnPostTakeDamage(byUltra);
  leech->Tick(kFrame);
  // The heal depends on the ability behind the damage: the ultra's 100 leaves the owner at 100 hit
  // points even after a Tick.
  EXPECT_EQ(mOwner->hitpoints(), 100.0f);
  BattleDamage byAuto = Damage(mEnemy, mOwner, &mEnemyAuto, 100);
  leech->OnPostTakeDamage(byAuto);
  byAuto.mNumber = 0;  // the task keeps its own copy of the damage
  leech->Tick(kFrame);
  EXPECT_GT(mOwner->hitpoints(), 100.0f);
  // Half of the 100 damage is at most 50, which on top of 100 hit points gives the upper bound of
  // 150.
  EXPECT_LE(mOwner->hitpoints(), 150.0f);
}

TEST_F(AbilityTemplateApplierTest, PeriodicalAppliersQueueTimesPerTargetAndTickOncePerInterval) {
  mAlly->SetHPforcefully(100, 10000);
  const auto listener = BusListener::Listen();
  // Each firing promises three heals, one second apart, of 0.1 of the maximum hit points: 0.1 *
  // 10000 = 1000.
  const auto ability = OnCast(7, 0, {{41, {0, 0, 1, 0.1f, 3}}});
  ability->OnUltraTrigger(mUltra);
  ability->OnUltraTrigger(mUltra);
  std::vector<int> healFrames;
  for (int frame = 1; frame <= 16 * 8; ++frame) {
    // The listener keeps growing, so entries from this index on belong to the current frame.
    const size_t before = listener->effects.size();
    ability->Tick(kFrame);
    for (size_t i = before; i < listener->effects.size(); ++i) {
      if (listener->effects[i].mType == BattleEffectType::Heal && listener->effects[i].mTarget == mAlly) {
        EXPECT_FLOAT_EQ(listener->effects[i].mInputValue, 1000.0f);
        healFrames.push_back(frame);
      }
    }
  }
  // The second firing extends the first instead of running beside it: 3 + 3 = 6 heals, still one
  // per 16 frames. The first comes a full interval after the firing, and the loop runs on to frame
  // 128, so a seventh heal would show up.
  EXPECT_EQ(healFrames, (std::vector<int>{16, 32, 48, 64, 80, 96}));
}

// Picked lists reuse their storage: a list still held never changes under its holder,
// and a list picked after one was let go holds only its own pawns.
TEST_F(AbilityTemplateApplierTest, APickStaysAsItWasWhileHeldAndALaterPickHoldsOnlyItsOwn) {
  mOwner->SetHPforcefully(500, 1000);
  mAlly->SetHPforcefully(600, 2000);
  const auto weakest = OnCast(10, 0, {});
  const auto strongest = OnCast(14, 5, {});
  // The ally is the weakest at 0.3 against the owner's 0.5. Holding this pointer keeps its list
  // out of reuse until the end of the test.
  const TemplateTargetList first = weakest->selector()->Pick({});
  ASSERT_TRUE(first);
  const PawnPtrs* firstList = first.get();
  {
    const TemplateTargetList both = strongest->selector()->Pick({});
    ASSERT_TRUE(both);
    EXPECT_NE(both.get(), firstList);
    EXPECT_EQ(*both, (PawnPtrs{mEnemy, mFarEnemy}));
    // The owner falls to 0.1 and becomes the weakest, so the next pick differs from the held one
    // and would overwrite it if they shared storage.
    mOwner->SetHPforcefully(100, 1000);
    const TemplateTargetList again = weakest->selector()->Pick({});
    EXPECT_EQ(*again, PawnPtrs{mOwner});
  }
  EXPECT_EQ(*first, PawnPtrs{mAlly});
  // Lists let go serve later picks, emptied first.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(*weakest->selector()->Pick({}), PawnPtrs{mOwner});
  EXPECT_EQ(*strongest->selector()->Pick({}), (PawnPtrs{mEnemy, mFarEnemy}));
}

// The scheduled pawns take their turns in ascending battle ID, whatever the order they
// were picked in.
TEST_F(AbilityTemplateApplierTest, PeriodicalAppliersTickTheirPawnsByAscendingId) {
  mEnemy->SetHPforcefully(100, 10000);
  mFarEnemy->SetHPforcefully(9000, 10000);
  const auto listener = BusListener::Listen();
  const auto ability = OnCast(14, 5, {{41, {0, 0, 1, 0.1f, 2}}});  // the strongest first: far enemy, enemy
  ability->OnUltraTrigger(mUltra);
  std::vector<const BattlePawn*> healed;
  for (int frame = 1; frame <= 16 * 3; ++frame) {
    const size_t before = listener->effects.size();
    ability->Tick(kFrame);
    for (size_t i = before; i < listener->effects.size(); ++i) {
      if (listener->effects[i].mType == BattleEffectType::Heal) healed.push_back(listener->effects[i].mTarget);
    }
  }
  // The pick puts the far enemy first, at 0.9 against 0.01, but the heals go out by ID. Two rounds
  // of two pawns make four entries, and the third second of the loop adds none.
  EXPECT_EQ(healed, (std::vector<const BattlePawn*>{mEnemy, mFarEnemy, mEnemy, mFarEnemy}));
}

TEST_F(AbilityTemplateApplierTest, CalculationModifiersChangeTheCalculationInsideTheHook) {
  const auto dealing =
      Build(Row(kKind, 700, {0, 1, 0, 1, 0}, 0, 0, {{62, {0, 0, 0.25f, 0, 0}}, {60, {0, 0, 4, 0, 0}}}), mOwner);
  BattleDamageCalc calc;
  // The hook used here is the one for damage of another ability, so the calculation names the
  // automatic attack and not the template itself.
  calc.mAbility = &mAuto;
  calc.mTarget = mEnemy;
  dealing->OnPreDealDamageCalcOtherAbility(calc);
  // No Tick has run. The caller goes on with its calculation right after the hook, so a queued
  // change would come too late.
  EXPECT_FLOAT_EQ(calc.mCriticalRate, 0.25f);
  EXPECT_TRUE(HasFlag(calc.mType, DamageType::Undodgeable));

  const auto taking = Build(Row(kKind, 500, {0, 1, 0, 0, 0}, 0, 0, {{83, {0, 0, 0.3f, 0, 0}}}), mOwner);
  BattleDamageTakingCalc taken;
  taken.mInstigator = mEnemy;
  taking->OnPreTakeDamageCalc(taken);
  EXPECT_FLOAT_EQ(taken.mBonusDamageTakingDn, 0.3f);
  // A calculation of the other side is left alone.
  const auto wrongSide = Build(Row(kKind, 500, {0, 1, 0, 0, 0}, 0, 0, {{62, {0, 0, 0.25f, 0, 0}}}), mOwner);
  wrongSide->OnPreTakeDamageCalc(taken);
  // Applier 62 changes a dealing calculation, and here it is handed a taking one; the 0.3 set by
  // the previous ability must survive.
  EXPECT_FLOAT_EQ(taken.mBonusDamageTakingDn, 0.3f);
}

TEST_F(AbilityTemplateApplierTest, DamageAppliersHitEachLivingTargetInTheOwnersName) {
  const auto listener = BusListener::Listen();
  mFarEnemy->SetHPforcefully(100000, 100000);
  const auto& attributes = mOwner->attributes();
  // Twice the mean of the minimum and maximum attack, matching the 2 in the row below.
  const float cap = 2.0f * (attributes.mMinAttack + attributes.mMaxAttack) * 0.5f;
  // A share of the target's maximum hit points, capped at twice the mean attack.
  const auto byMaxHp = OnCast(2, 0, {{101, {0, 0, 1, 2, 0}}});
  byMaxHp->OnUltraTrigger(mUltra);
  byMaxHp->Tick(kFrame);
  ASSERT_EQ(listener->damages.size(), 2u);
  for (const BattleDamage& damage : listener->damages) {
    EXPECT_EQ(damage.mInstigator, mOwner);
    EXPECT_EQ(damage.mAbility, byMaxHp.get());
    EXPECT_TRUE(HasFlag(damage.mType, DamageType::Fixed));
  }
  const float coefficient = mOwner->GetFactionCoefficient(mFarEnemy->battleInfo().mID);
  // The full share would be 1 * 100000 hit points, so the cap decides. The faction coefficient is
  // applied after the cap, which is why the expected number is the product of both.
  EXPECT_NEAR(listener->damages[1].mNumberWithOverflow, cap * coefficient, 0.01f * cap);

  // Without this the two damages of the first ability would count toward the size check below.
  listener->damages.clear();
  const auto plain = OnCast(19, 5, {{100, {0, 0, 0, 1.5f, 8}}});  // beyond 5: the far enemy
  plain->OnUltraTrigger(mUltra);
  plain->Tick(kFrame);
  ASSERT_EQ(listener->damages.size(), 1u);
  EXPECT_EQ(listener->damages[0].mTarget, mFarEnemy);
  EXPECT_TRUE(HasFlag(listener->damages[0].mType, DamageType::Unblockable));
}

TEST_F(AbilityTemplateApplierTest, TheSelfConditionBuffFollowsTheHitPointsAndIsNotRenewedAfterARevive) {
  mOwner->SetHPforcefully(400, 1000);
  const auto ability = OnCast(0, 0, {{44, {0, 0, 0.5f, 0.3f, kMinAttackUp}}});
  auto effects = EffectsFrom(*mOwner, BattleEffectType::MinAttackUp, ability.get());
  ASSERT_EQ(effects.size(), 1u);
  // The buff exists as soon as the ability is built, but with value 0, although the owner already
  // stands at 0.4, below the limit of 0.5. The condition takes effect during the ticks.
  EXPECT_EQ(effects[0]->mInputValue, 0.0f);
  for (int i = 0; i < 9; ++i) ability->Tick(kFrame);  // past half a second
  EXPECT_FLOAT_EQ(effects[0]->mInputValue, 0.3f);
  mOwner->SetHPforcefully(600, 1000);
  for (int i = 0; i < 9; ++i) ability->Tick(kFrame);
  // At 0.6 the condition fails and the same effect goes back to 0. It is not removed, which is why
  // the pointer taken at the start can still be read here.
  EXPECT_EQ(effects[0]->mInputValue, 0.0f);

  // Death drops the buff; the revived owner gets none anew and the ticks touch nothing.
  mOwner->Kill();
  ability->Init();
  for (int i = 0; i < 20; ++i) ability->Tick(kFrame);
  // The search is made anew because the pointers from before the death may no longer be valid.
  EXPECT_TRUE(EffectsFrom(*mOwner, BattleEffectType::MinAttackUp, ability.get()).empty());
}

TEST_F(AbilityTemplateApplierTest, AUnitsGearTemplateHearsTheBattleThroughItsUnit) {
  // On every hit the unit takes, a silence on whoever dealt it, landing a frame later.
  TemplateAbilityTable().Load(Row(kKind, 204, {0, 1, 0, 0, 0}, 11, 0, {{20, {1, 0, 3, 0, 0}}}), false);
  BattlePawn* bearer = Make(Hero(101, {40101, kKind}), 9, 1, {-14, 0, -14});
  ASSERT_TRUE(bearer);
  Steps(1);
  auto* ability = bearer->GetBattleAbility<AbilityTemplate>();
  ASSERT_TRUE(ability);
  EXPECT_EQ(ability->abilityID(), kKind);
  EXPECT_TRUE(ability->FindParam("a1_1_3"));

  DataStructure::BattleDamageCalc calc = AutoAttackCalc(*mEnemy, *bearer, 50);
  // Keeps the hit from being lost to a dodge, so that exactly one damage reaches the listener.
  calc.mType = DamageType::Undodgeable;
  const auto listener = BusListener::Listen();
  mEnemy->DoDamage(calc);
  ASSERT_EQ(listener->damages.size(), 1u);
  // The trigger counts inside DoDamage, while the silence still waits for the unit's next step.
  EXPECT_EQ(ability->trigger()->triggerTimes(), 1);
  EXPECT_TRUE(EffectsFrom(*mEnemy, BattleEffectType::Silence, ability).empty());
  Steps(1);
  const auto silences = EffectsFrom(*mEnemy, BattleEffectType::Silence, ability);
  ASSERT_EQ(silences.size(), 1u);
  EXPECT_EQ(silences[0]->mDuration, 3.0f);
}

TEST_F(AbilityTemplateApplierTest, ATaskAddedWhileTheQueueIsWorkedOffIsAppliedInTheSamePass) {
  // The template's own damage calculations fire it again (any target, three times at
  // most), and each firing queues another hit on the damage calculation's target.
  TemplateAbilityTable().Load(Row(kKind, 702, {3, 1, 0, 7, 1}, 2, 0, {{100, {0, 0, 0, 0.1f, 4}}}), false);
  BattlePawn* bearer = Make(Hero(101, {40101, kKind}), 9, 1, {-15, 0, -14});
  ASSERT_TRUE(bearer);
  Steps(1);
  auto* ability = bearer->GetBattleAbility<AbilityTemplate>();
  ASSERT_TRUE(ability);
  const auto listener = BusListener::Listen();
  ability->TriggerBy({});
  ability->Tick(kFrame);
  size_t hits = 0;
  // The listener hears the damage of every source, so only hits of this ability are counted.
  for (const BattleDamage& damage : listener->damages) hits += damage.mAbility == ability;
  // Two enemies per task: the first task and the three it set off.
  EXPECT_EQ(hits, 8u);
  // The first firing came from TriggerBy and is not in this count. It hits two enemies, the
  // calculations of its hits and the following ones fire three more tasks, and 4 * 2 = 8 hits
  // result.
  EXPECT_EQ(ability->trigger()->triggerTimes(), 3);
  // One Tick was enough, so the pass also takes tasks that are added behind the one being applied.
  // Code that walks the queue must therefore cope with its growth.
  EXPECT_EQ(ability->appliers()[0]->scheduledCount(), 0u);
}

TEST_F(AbilityTemplateApplierTest, TheSampleTraitHealsTheWeakestTeammateOnceCombatBegins) {
  // Hero 106's trait: every 8 s of combat, at once on entering it, the weakest teammate
  // heals 2 % of its maximum hit points each second, three times.
  BattlePawn* healer = Make(Hero(106, {}), 9, 1, {-14, 0, -15});
  ASSERT_TRUE(healer);
  Steps(1);
  auto* trait = healer->GetBattleAbility<AbilityTemplate>();
  ASSERT_TRUE(trait);
  EXPECT_EQ(trait->abilityID(), 80106);
  // A share of 0.01 makes the ally the weakest teammate, and the maximum of 10000 makes each heal
  // 2 % of it, or 200.
  mAlly->SetHPforcefully(100, 10000);
  const auto listener = BusListener::Listen();
  Steps(16);
  EXPECT_EQ(trait->trigger()->triggerTimes(), 0);  // not in combat yet
  EnterCombat(Spawn(50, 2, {-15, 0, -10}));
  std::vector<int> healFrames;
  // Five seconds leave room for the three heals but end before the 8 s interval is over, so the
  // trigger count stays at 1.
  for (int frame = 1; frame <= 16 * 5; ++frame) {
    const size_t before = listener->effects.size();
    Steps(1);
    for (size_t i = before; i < listener->effects.size(); ++i) {
      const BattleEffect& effect = listener->effects[i];
      if (effect.mType == BattleEffectType::Heal && effect.mAbility == trait) {
        EXPECT_EQ(effect.mTarget, mAlly);
        EXPECT_FLOAT_EQ(effect.mInputValue, 200.0f);
        healFrames.push_back(frame);
      }
    }
  }
  EXPECT_EQ(trait->trigger()->triggerTimes(), 1);
  ASSERT_EQ(healFrames.size(), 3u);
  // Only the gaps are fixed, at one second each; the frame of the first heal is left open.
  EXPECT_EQ(healFrames[1] - healFrames[0], 16);
  EXPECT_EQ(healFrames[2] - healFrames[1], 16);
}

}  // namespace
