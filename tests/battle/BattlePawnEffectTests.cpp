#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattlePawnFixture.h"
#include "battle/BattleEffect.h"
#include "battle/BattleEffectApplier.h"
#include "battle/pawn/BattlePawn.h"

namespace {

using ET = BattleEffectType;

// Stacks by its own rule, at most twice.
class StackingAbility : public BattleAbility {
 public:
  bool specialStackRule() const override { return true; }
  int32_t stackNumberLimit() const override { return 2; }
};

// Keeps its defence debuffs through a purge.
class KeepsDefenseDownAbility : public BattleAbility {
 public:
  bool OnPurgeNegativeBattleEffect(DataStructure::BattleEffect& effect) override {
    return effect.mType != ET::DefenseDown;
  }
};

class PriorityAbility : public BattleAbility {
 public:
  int32_t aggroOverridePriority() const override { return 3; }
};

class BattlePawnEffectTest : public BattlePawnFixture {
 protected:
  void SetUp() override {
    BattlePawnFixture::SetUp();
    UseHookAutoAttack();
    mUnit = Make(Hero(102, {40101}), 1, 1, {-15, 0, -15});
    mOther = Make(Hero(101, {}), 2, 1, {-15, 0, -14});
    ASSERT_TRUE(mUnit && mOther);
    Steps(1);
    mUnit->SetHPforcefully(500, 1000);
    HookAbility::trace.clear();
  }

  void At(float battleTime) { mMode->mElapsedTime = battleTime; }
  float DefenseMod() const { return mUnit->attributeModifier().mDefenseMod - mUnit->baseModifier().mDefenseMod; }

  BattlePawn* mUnit = nullptr;
  BattlePawn* mOther = nullptr;
};

TEST_F(BattlePawnEffectTest, AFixedDurationEffectLastsItsOwnDurationAndIsNotDoubled) {
  const auto bus = BusListener::Listen();
  At(2.0f);
  const auto first = Apply(*mUnit, ET::Stun, 0.0f, BattleEffectSpan::ControlledByScript, false, nullptr, nullptr, 9.0f);
  ASSERT_TRUE(first);
  EXPECT_EQ(first.Get()->mSpan, BattleEffectSpan::Timed);
  EXPECT_EQ(first.Get()->mEndTime, 5.0f);
  // A stun does not accumulate: a second one while the first holds is refused.
  At(4.0f);
  EXPECT_FALSE(Apply(*mUnit, ET::Stun, 0.0f));
  EXPECT_EQ(first.Get()->mEndTime, 5.0f);
  EXPECT_EQ(mUnit->battleEffectCount(), 1u);
  EXPECT_EQ(bus->effects.size(), 1u);
}

TEST_F(BattlePawnEffectTest, ScriptControlledPurgeableEffectsMergeUpToTheStackLimit) {
  Apply(*mUnit, ET::DefenseUp, 1.0f, BattleEffectSpan::ControlledByScript, true);
  const auto merged = Apply(*mUnit, ET::DefenseUp, 2.0f, BattleEffectSpan::ControlledByScript, true);
  ASSERT_TRUE(merged);
  EXPECT_FLOAT_EQ(merged.Get()->mInputValue, 3.0f);
  EXPECT_EQ(merged.Get()->mMergeCounter, 2);

  mUnit->StackLimitOverride(ET::DefenseDown, 0.8f);
  mUnit->StackLimitOverride(ET::DefenseDown, 0.5f);  // never lowers
  EXPECT_FLOAT_EQ(mUnit->StackLimitForBattleEffect(ET::DefenseDown), 0.8f);
  Apply(*mUnit, ET::DefenseDown, 0.6f, BattleEffectSpan::ControlledByScript, true);
  const auto capped = Apply(*mUnit, ET::DefenseDown, 0.6f, BattleEffectSpan::ControlledByScript, true);
  EXPECT_FLOAT_EQ(capped.Get()->mInputValue, 0.8f);

  // Effects that cannot be purged, or are timed, are carried side by side.
  Apply(*mUnit, ET::EvasionUp, 1.0f);
  Apply(*mUnit, ET::EvasionUp, 1.0f);
  Apply(*mUnit, ET::AccuracyUp, 1.0f, BattleEffectSpan::Timed, true, nullptr, nullptr, 5.0f);
  Apply(*mUnit, ET::AccuracyUp, 1.0f, BattleEffectSpan::Timed, true, nullptr, nullptr, 5.0f);
  EXPECT_EQ(mUnit->battleEffectCount(), 6u);
}

TEST_F(BattlePawnEffectTest, ASpecialStackRuleRefreshesAtItsLimitWithoutGrowing) {
  StackingAbility ability;
  DataStructure::BattleEffectApplier ap =
      Applier(*mUnit, ET::AttackUp, 1.0f, BattleEffectSpan::Timed, false, mOther, &ability, 5.0f);
  ap.mStackValueWhenTimeSpanExtended = true;
  const auto handle = mUnit->ApplyBattleEffect(ap, true, false);
  const std::vector<float> values{2.0f, 2.0f};
  for (std::size_t i = 0; i < values.size(); ++i) {
    At(1.0f + static_cast<float>(i));
    EXPECT_EQ(mUnit->ApplyBattleEffect(ap, true, false).Get(), handle.Get());
    EXPECT_FLOAT_EQ(handle.Get()->mInputValue, values[i]);
    EXPECT_FLOAT_EQ(handle.Get()->mEndTime, 6.0f + static_cast<float>(i));
  }
  // Without value stacking a renewal only moves the end.
  ap.mStackValueWhenTimeSpanExtended = false;
  ap.mInputValue = 100.0f;
  At(3.0f);
  mUnit->ApplyBattleEffect(ap, true, false);
  EXPECT_FLOAT_EQ(handle.Get()->mInputValue, 2.0f);
  EXPECT_FLOAT_EQ(handle.Get()->mEndTime, 8.0f);
  EXPECT_EQ(mUnit->battleEffectCount(), 1u);
  mUnit->DeleteBattleEffectFromAbility(&ability);
}

TEST_F(BattlePawnEffectTest, HealsGiveAtLeastOneAndNothingBelowTheThreshold) {
  struct Case {
    const char* name;
    float value;
    float percent;
    bool blocked;
    float given;
  };
  const Case cases[] = {
      {"a small heal gives 1", 0.5f, 0.5f, false, 1.0f},
      {"less than 0.9 missing: nothing", 10.0f, 0.9995f, false, 0.0f},
      {"blocked heals give 1", 50.0f, 0.5f, true, 1.0f},
      {"a full heal up to the maximum", 800.0f, 0.5f, false, 500.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto block = c.blocked ? Apply(*mUnit, ET::HealBlock, 0.0f) : BattlePawn::EffectHandle();
    Steps(1);
    mUnit->SetHPforcefully(500, 1000);
    mUnit->SetHPpercent(c.percent);
    const float before = mUnit->hitpoints();
    const float received = mUnit->stats().mTotalReceiveHeal;
    const auto heal = Apply(*mUnit, ET::Heal, c.value, BattleEffectSpan::Instantaneous, false, mOther);
    ASSERT_TRUE(heal);
    EXPECT_FLOAT_EQ(mUnit->hitpoints() - before, c.given);
    EXPECT_FLOAT_EQ(heal.Get()->mEffectData, c.given);
    EXPECT_FLOAT_EQ(mUnit->stats().mTotalReceiveHeal - received, c.given);
    if (block) mUnit->DeleteBattleEffect(block.Get());
  }
  EXPECT_EQ(mUnit->battleEffectCount(), 0u);  // the heals were never carried
}

TEST_F(BattlePawnEffectTest, APurgeCountsWhatAnAbilityKeeps) {
  KeepsDefenseDownAbility keeper;
  for (ET type : {ET::DefenseDown, ET::AttackDown, ET::EvasionDown}) {
    Apply(*mUnit, type, 0.1f, BattleEffectSpan::ControlledByScript, true, mOther, &keeper);
  }
  Apply(*mUnit, ET::DefenseUp, 0.1f, BattleEffectSpan::ControlledByScript, true);
  Apply(*mUnit, ET::Purge, 0.0f, BattleEffectSpan::Instantaneous, false, mOther);
  EXPECT_EQ(mOther->stats().mTotalPurge, 3);
  ASSERT_EQ(mUnit->battleEffectCount(), 2u);
  EXPECT_EQ(mUnit->battleEffect(0).mType, ET::DefenseDown);
  EXPECT_EQ(mUnit->battleEffect(1).mType, ET::DefenseUp);

  // A random purge counts one whether the ability agrees or not.
  Apply(*mUnit, ET::PurgeRandom, 0.0f, BattleEffectSpan::Instantaneous, false, mOther);
  EXPECT_EQ(mOther->stats().mTotalPurge, 4);
  EXPECT_EQ(mUnit->battleEffectCount(), 2u);
  mUnit->DeleteBattleEffectFromAbility(&keeper);
}

TEST_F(BattlePawnEffectTest, OnlyTheFirstBarrierOrShieldIsAnnounced) {
  ASSERT_TRUE(Apply(*mUnit, ET::Shield, 0.0f));
  Steps(1);
  ASSERT_TRUE(Apply(*mUnit, ET::Barrier, 50.0f));
  EXPECT_EQ(HookAbility::trace, std::vector<std::string>{"1 PostReceiveBarrier"});
  EXPECT_TRUE(mUnit->hasBarrier());
}

// The barrier and shield lists hold each carried one once, frame after frame, whether it
// came before or after the frame's effect pass, and empty with the last one gone.
TEST_F(BattlePawnEffectTest, TheBarrierListsHoldEachCarriedBarrierOnce) {
  Steps(1);
  const auto shield = Apply(*mUnit, ET::Shield, 0.0f);
  const auto barrier = Apply(*mUnit, ET::Barrier, 50.0f);
  ASSERT_TRUE(shield && barrier);
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(mUnit->barrierEffects(), std::vector<DataStructure::BattleEffect*>{barrier.Get()});
    EXPECT_EQ(mUnit->shieldEffects(), std::vector<DataStructure::BattleEffect*>{shield.Get()});
    Steps(1);
  }
  mUnit->DeleteBattleEffect(shield.Get());
  mUnit->DeleteBattleEffect(barrier.Get());
  Steps(1);
  EXPECT_TRUE(mUnit->barrierEffects().empty());
  EXPECT_TRUE(mUnit->shieldEffects().empty());
  EXPECT_FALSE(mUnit->hasBarrier());
  const auto again = Apply(*mUnit, ET::Barrier, 20.0f);
  Steps(2);
  EXPECT_EQ(mUnit->barrierEffects(), std::vector<DataStructure::BattleEffect*>{again.Get()});
}

TEST_F(BattlePawnEffectTest, HandlesReadNullOnceTheEffectOrItsUnitIsGone) {
  At(1.0f);
  const auto timed = Apply(*mUnit, ET::DefenseUp, 0.2f, BattleEffectSpan::Timed, false, nullptr, nullptr, 1.0f);
  const auto barrier = Apply(*mUnit, ET::Barrier, 5.0f);
  const auto onOther = Apply(*mOther, ET::DefenseUp, 0.2f);
  ASSERT_TRUE(timed && barrier && onOther);
  Steps(1);
  // An ability dropping the barrier mid-frame leaves no stale entry for the next hit.
  mUnit->DeleteBattleEffect(barrier.Get());
  EXPECT_FALSE(barrier);
  EXPECT_TRUE(mUnit->barrierEffects().empty());
  bool kill = false;
  bool absorbed = false;
  EXPECT_FLOAT_EQ(mUnit->ApplyDamage(3.0f, true, false, false, kill, absorbed), 3.0f);

  At(2.0f);  // the end time equals the battle time: still held this frame
  Steps(1);
  EXPECT_TRUE(timed);
  At(2.5f);
  Steps(1);
  EXPECT_EQ(timed.Get(), nullptr);
  if (auto* effect = timed.Get()) effect->mInputValue = 9.0f;  // what an ability does: nothing happens

  // An effect outlives the unit that applied it: its ticks go on without it.
  const auto poison = Apply(*mUnit, ET::Poison, 2.0f, BattleEffectSpan::ControlledByScript, false, mOther);
  mOther->Despawn();
  Steps(1);
  EXPECT_EQ(onOther.Get(), nullptr);
  ASSERT_TRUE(poison);
  EXPECT_EQ(poison.Get()->mInstigator, nullptr);
  const float before = mUnit->hitpoints();
  Steps(17);
  EXPECT_EQ(mUnit->hitpoints(), before - 2.0f);
}

TEST_F(BattlePawnEffectTest, ThePassAmplifiesPurgeableEffectsAndRebuildsFlagsEachFrame) {
  Apply(*mUnit, ET::EffectAmplifier, 0.5f);
  Apply(*mUnit, ET::DefenseUp, 0.2f, BattleEffectSpan::ControlledByScript, true);
  Steps(2);  // the amplifier is read from the last frame's result
  EXPECT_NEAR(DefenseMod(), 0.3f, 1e-6f);
  mUnit->DeleteBattleEffect(mUnit->GetFirstBattleEffectOfType(ET::DefenseUp));
  Apply(*mUnit, ET::DefenseUp, 0.2f);
  Steps(1);
  EXPECT_NEAR(DefenseMod(), 0.2f, 1e-6f);

  const auto stun = Apply(*mUnit, ET::Stun, 0.0f);
  Steps(1);
  EXPECT_TRUE(mUnit->attributes().mCannotMove);
  mUnit->DeleteBattleEffect(stun.Get());
  Steps(1);
  EXPECT_FALSE(mUnit->attributes().mCannotMove);
}

TEST_F(BattlePawnEffectTest, DamageAndHealOverTimeTickOncePerInterval) {
  const auto bus = BusListener::Listen();
  const auto poison = Apply(*mUnit, ET::Poison, 3.7f, BattleEffectSpan::ControlledByScript, false, mOther);
  Steps(16);  // exactly one second: the timer has to pass it
  EXPECT_EQ(mUnit->hitpoints(), 500.0f);
  Steps(1);
  EXPECT_EQ(mUnit->hitpoints(), 497.0f);
  EXPECT_EQ(mOther->stats().mDamageDealt, 3.0f);
  EXPECT_EQ(bus->overTime.size(), 1u);

  // Never the last hit point.
  mUnit->SetHPforcefully(2, 1000);
  Steps(32);
  EXPECT_EQ(mUnit->hitpoints(), 1.0f);
  EXPECT_TRUE(mUnit->alive());

  // Ignored: neither a tick nor time towards one.
  const auto ignore = Apply(*mUnit, ET::IgnoreNegative, 0.0f);
  Steps(1);
  const float timer = poison.Get()->mTimer;
  Steps(20);
  EXPECT_EQ(poison.Get()->mTimer, timer);
  EXPECT_TRUE(poison.Get()->mIgnored);
  mUnit->DeleteBattleEffect(ignore.Get());
  mUnit->DeleteBattleEffect(poison.Get());

  // Invincible: the timer runs on, no damage.
  mUnit->SetHPforcefully(500, 1000);
  Apply(*mUnit, ET::Invincible, 0.0f);
  const auto second = Apply(*mUnit, ET::Poison, 10.0f);
  Steps(40);
  EXPECT_EQ(mUnit->hitpoints(), 500.0f);
  // 39 frames counted: in the first the ignore flag of the last pass still held.
  EXPECT_FLOAT_EQ(second.Get()->mTimer, 39.0f / 16.0f - 2.0f);

  // 10 per second heals floor(3.4) = 3 every 0.34 s.
  const auto hot = Apply(*mUnit, ET::HealOverTime, 10.0f, BattleEffectSpan::ControlledByScript, false, mOther);
  Steps(5);
  EXPECT_EQ(mUnit->hitpoints(), 500.0f);
  Steps(1);
  EXPECT_EQ(mUnit->hitpoints(), 503.0f);
  EXPECT_EQ(hot.Get()->mEffectData, 3.0f);
  EXPECT_EQ(mOther->stats().mTotalApplyHeal, 3.0f);
}

TEST_F(BattlePawnEffectTest, OfTwoEqualAggroOverridesTheLaterDecides) {
  PriorityAbility ability;
  DataStructure::BattleEffectApplier ap =
      Applier(*mUnit, ET::AggroOverride, 0.0f, BattleEffectSpan::ControlledByScript, false, mOther, &ability);
  ap.mInputValueInt = 7;
  mUnit->ApplyBattleEffect(ap, true, false);
  ap.mInputValueInt = 8;
  mUnit->ApplyBattleEffect(ap, true, false);
  Steps(1);
  EXPECT_EQ(mUnit->attributes().mAggroOverride, 8);
  mUnit->DeleteBattleEffectFromAbility(&ability);
}

// A frame whose effects add what the last one's did keeps the current sets; a change to
// an effect's value or type, an effect ending, more effects than the pass keeps shares of,
// and an ignore flag each show in the frame after.
TEST_F(BattlePawnEffectTest, AFrameRepeatingTheLastFollowsEveryChangeOfItsEffects) {
  const auto defense = Apply(*mUnit, ET::DefenseUp, 0.2f);
  Steps(2);
  EXPECT_NEAR(DefenseMod(), 0.2f, 1e-6f);
  defense.Get()->mInputValue = 0.5f;
  Steps(1);
  EXPECT_NEAR(DefenseMod(), 0.5f, 1e-6f);
  defense.Get()->mType = ET::DefenseDown;
  Steps(1);
  EXPECT_NEAR(DefenseMod(), -0.5f, 1e-6f);
  defense.Get()->mType = ET::DefenseUp;

  // An effect that ends takes its share with it.
  const auto timed = Apply(*mUnit, ET::ResistanceUp, 0.25f, BattleEffectSpan::Timed, false, nullptr, nullptr, 1.0f);
  ASSERT_TRUE(timed);
  Steps(2);
  EXPECT_NEAR(mUnit->attributeModifier().mResistanceMod - mUnit->baseModifier().mResistanceMod, 0.25f, 1e-6f);
  At(5.0f);  // past its end
  Steps(1);
  EXPECT_FALSE(timed);
  EXPECT_EQ(mUnit->attributeModifier().mResistanceMod, mUnit->baseModifier().mResistanceMod);

  // More effects than the pass keeps shares of: a change to the last still shows.
  const ET kinds[] = {ET::StrengthUp,  ET::DexterityUp, ET::WisdomUp,  ET::MinAttackUp,
                      ET::MaxAttackUp, ET::AccuracyUp,  ET::EvasionUp, ET::ResistanceUp};
  std::vector<BattlePawn::EffectHandle> more;
  for (const ET kind : kinds) more.push_back(Apply(*mUnit, kind, 0.25f));
  Steps(2);
  const float resistance = mUnit->attributeModifier().mResistanceMod - mUnit->baseModifier().mResistanceMod;
  EXPECT_NEAR(resistance, 0.25f, 1e-6f);
  more.back().Get()->mInputValue = 0.75f;
  Steps(1);
  EXPECT_NEAR(mUnit->attributeModifier().mResistanceMod - mUnit->baseModifier().mResistanceMod, 0.75f, 1e-6f);
  for (const auto& handle : more) mUnit->DeleteBattleEffect(handle.Get());
  Steps(1);
  EXPECT_NEAR(DefenseMod(), 0.5f, 1e-6f);

  // Ignored from the frame after the flag: the effect adds nothing and says so.
  const auto ignore = Apply(*mUnit, ET::IgnorePositive, 0.0f);
  Steps(2);
  EXPECT_TRUE(defense.Get()->mIgnored);
  EXPECT_NEAR(DefenseMod(), 0.0f, 1e-6f);
  mUnit->DeleteBattleEffect(ignore.Get());
  Steps(2);
  EXPECT_FALSE(defense.Get()->mIgnored);
  EXPECT_NEAR(DefenseMod(), 0.5f, 1e-6f);
}

// Frames with the same effects (or none) give the same attributes, and a base that
// changes between two such frames shows in the very next one, also when it changes back;
// so do buffers flipped by hand.
TEST_F(BattlePawnEffectTest, ThePassRebuildsFromTheBaseAsItStandsEachFrame) {
  for (const bool withEffect : {true, false}) {
    SCOPED_TRACE(withEffect);
    if (withEffect) Apply(*mUnit, ET::DefenseUp, 0.2f, BattleEffectSpan::ControlledByScript, true);
    Steps(2);
    ASSERT_EQ(mUnit->battleEffectCount(), withEffect ? 1u : 0u);
    const float maxHitpoints = mUnit->attributes().mMaxHitpoints;
    const float defense = mUnit->attributes().mDefense;
    Steps(1);
    EXPECT_EQ(mUnit->attributes().mMaxHitpoints, maxHitpoints);
    EXPECT_EQ(mUnit->attributes().mDefense, defense);
    mUnit->SetHPforcefully(500, 2000);
    Steps(1);
    EXPECT_EQ(mUnit->attributes().mMaxHitpoints, 2.0f * maxHitpoints);  // 2000 (1 + mod) against 1000 (1 + mod)
    EXPECT_EQ(mUnit->attributes().mDefense, defense);
    mUnit->SetHPforcefully(500, 1000);
    Steps(1);
    EXPECT_EQ(mUnit->attributes().mMaxHitpoints, maxHitpoints);

    mUnit->nextAttributes() = mUnit->attributes();
    mUnit->nextAttributes().mDefense = -1.0f;
    mUnit->nextAttributeModifier().mDefenseMod = -1.0f;
    mUnit->FlipAttributeBuffers();
    ASSERT_EQ(mUnit->attributes().mDefense, -1.0f);
    Steps(1);
    EXPECT_EQ(mUnit->attributes().mDefense, defense);
    EXPECT_EQ(mUnit->attributeModifier().mDefenseMod, mUnit->baseModifier().mDefenseMod + (withEffect ? 0.2f : 0.0f));
    if (withEffect) mUnit->DeleteBattleEffect(mUnit->GetFirstBattleEffectOfType(ET::DefenseUp));
  }
}

}  // namespace
