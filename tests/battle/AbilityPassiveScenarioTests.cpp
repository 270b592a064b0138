// Scenario runner of the trigger passives: each row names an ability code, the effect
// type of its ability row and its parameter text, and scripts the events the unit meets
// (hits taken and dealt, strikes through the damage pipeline, frames, deaths) with the
// effects, values and damage numbers expected of them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PassiveScenarioFixture.h"
#include "battle/abilities/AbilityAfterUltra.h"
#include "battle/abilities/AbilityAttackBoostPassive.h"
#include "battle/abilities/AbilityCountingPassive.h"
#include "battle/abilities/AbilityDamageCalcTrigger.h"
#include "battle/abilities/AbilityDeathUltraCharge.h"
#include "battle/abilities/AbilityDefensivePassive.h"
#include "battle/abilities/AbilityFollowUpStrike.h"

namespace {

// Each table row becomes one test, and its script receives the fixture by reference. The script
// therefore works on the same owner, foe, passive and event bus that the helpers read, and has to
// leave nothing behind that its own later checks would misread.
TEST_P(PassiveScenario, Runs) { GetParam().script(*this); }

// ---- scripts

// The registered types that never act: every event leaves the battle as it was.
void PassiveScenarioInert(PassiveScenario& s) {
  // Half health leaves room for healing, so a passive that wrongly healed could not hide behind a
  // full health bar.
  s.owner->SetHPpercent(0.5f);
  (void)s.Hit(*s.foe, *s.owner, 10.0f);
  (void)s.Hit(*s.foe, *s.owner, 0.0f, DamageFlag::Dodged);
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::Critical, s.owner->autoAttack());
  (void)s.Strike(*s.owner, *s.foe, 500.0f);
  // The scripts count 16 frames to a second, so 64 frames are 4 s, long enough for a delayed
  // reaction of the usual half second to show up.
  s.Frames(64);
  // Both views are needed. Applied() is a log that still counts effects which have ended or been
  // deleted, while Carried() shows what a pawn holds now.
  EXPECT_TRUE(s.Applied().empty());
  EXPECT_TRUE(s.Carried(*s.owner).empty());
  EXPECT_TRUE(s.Carried(*s.foe).empty());
}

// Five effective hits give five heals of the row's value 50. The dodged and the immune hit that
// follow must add none, so seven hits leave five entries.
void HitTakenSelf(PassiveScenario& s) {
  s.owner->SetHPpercent(0.5f);
  for (int i = 0; i < 5; ++i) (void)s.Hit(*s.foe, *s.owner, 10.0f);
  (void)s.Hit(*s.foe, *s.owner, 0.0f, DamageFlag::Dodged);
  (void)s.Hit(*s.foe, *s.owner, 10.0f, DamageFlag::Immune);
  // The heals are read from the log because a heal acts at once and leaves nothing on the pawn to
  // look up. The copy is taken before the killing blow, which is checked with a fresh call.
  const auto applied = s.Applied();
  ASSERT_EQ(applied.size(), 5u);
  for (const auto& heal : applied) {
    EXPECT_EQ(heal.mType, BattleEffectType::Heal);
    EXPECT_EQ(heal.mTarget, s.owner);
    EXPECT_FLOAT_EQ(heal.mInputValue, 50.0f);
    EXPECT_TRUE(heal.mCanBePurgedOrExpelled);
  }
  // The blow that kills gives nothing.
  (void)s.Hit(*s.foe, *s.owner, 1e7f);
  EXPECT_FALSE(s.owner->alive());
  // The count stays at five, so the trigger requires a survivor. HitTakenOther keeps the opposite
  // rule: there the killing blow is still answered.
  EXPECT_EQ(s.Applied().size(), 5u);
}

// The mirror image of HitTakenSelf: here a landed hit gives nothing and only the dodged one
// triggers, with the row's value 5 as the charge.
void DodgeSelf(PassiveScenario& s) {
  (void)s.Hit(*s.foe, *s.owner, 10.0f);
  EXPECT_TRUE(s.Applied().empty());
  (void)s.Hit(*s.foe, *s.owner, 0.0f, DamageFlag::Dodged);
  ASSERT_EQ(s.Applied().size(), 1u);
  EXPECT_EQ(s.Applied()[0].mType, BattleEffectType::UltraCharge);
  EXPECT_FLOAT_EQ(s.Applied()[0].mInputValue, 5.0f);
}

// The trigger needs a critical flag and an ability other than the passive itself. Without the
// second condition, a passive whose own effect dealt critical damage could set itself off again.
void CriticalSelf(PassiveScenario& s) {
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, s.owner->autoAttack());
  EXPECT_TRUE(s.Applied().empty());
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::Critical, s.owner->autoAttack());
  EXPECT_EQ(s.Applied().size(), 1u);
  // A critical the passive itself dealt is not one of the unit's other abilities.
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::Critical, s.passive);
  EXPECT_EQ(s.Applied().size(), 1u);
  // A critical final blow counts.
  (void)s.Hit(*s.owner, *s.foe, 1e7f, DamageFlag::Critical, s.owner->autoAttack());
  EXPECT_FALSE(s.foe->alive());
  ASSERT_EQ(s.Applied().size(), 2u);
  for (const auto& charge : s.Applied()) {
    EXPECT_EQ(charge.mTarget, s.owner);
    EXPECT_FLOAT_EQ(charge.mInputValue, 4.0f);
  }
}

// The script counts random draws as well as effects, because a missing effect alone could not tell
// a hit that was rejected beforehand from one that rolled and failed.
void HitOther(PassiveScenario& s) {
  // A dodged hit draws nothing and applies nothing.
  EXPECT_EQ(PassiveScenario::DrawsOf([&] { (void)s.Hit(*s.owner, *s.foe, 0.0f, DamageFlag::Dodged); }), 0);
  EXPECT_TRUE(s.Carried(*s.foe).empty());
  // With rate 0 the one draw fails.
  s.SetFormula("rate", "0");
  // One draw and no effect: the hit passed the conditions and lost the roll, unlike the dodged hit
  // above, which never reached it.
  EXPECT_EQ(PassiveScenario::DrawsOf([&] { (void)s.Hit(*s.owner, *s.foe, 10.0f); }), 1);
  EXPECT_TRUE(s.Carried(*s.foe).empty());
  // The new rate applies to the very next hit without another Init(). LeechOnNthAttack, in
  // contrast, calls Init() after changing its number.
  s.SetFormula("rate", "1");
  (void)s.Hit(*s.owner, *s.foe, 10.0f);
  // This effect can only come from the last hit, since the foe was checked to be empty after the
  // two before it.
  const DataStructure::BattleEffect* held = s.One(*s.foe);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->mType, BattleEffectType::DefenseDown);
  EXPECT_EQ(held->mSpan, BattleEffectSpan::ControlledByScript);
  EXPECT_TRUE(held->mCanBePurgedOrExpelled);
  EXPECT_EQ(held->mInstigator, s.owner);
  EXPECT_FLOAT_EQ(held->mInputValue, 0.2f);
  EXPECT_TRUE(s.Carried(*s.owner).empty());
}

// The effect goes to the attacker, not to the unit that was hit. The row of this passive spells
// its chance "rates", while the row of HitOther uses "rate"; the two keys are not interchangeable.
void HitTakenOther(PassiveScenario& s) {
  (void)s.Hit(*s.foe, *s.owner, 0.0f, DamageFlag::Dodged);
  EXPECT_TRUE(s.Carried(*s.foe).empty());
  (void)s.Hit(*s.foe, *s.owner, 10.0f);
  const DataStructure::BattleEffect* held = s.One(*s.foe);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->mType, BattleEffectType::DefenseDown);
  EXPECT_EQ(held->mSpan, BattleEffectSpan::ControlledByScript);
  EXPECT_TRUE(held->mCanBePurgedOrExpelled);
  EXPECT_FLOAT_EQ(held->mInputValue, 0.3f);
  // An attacker already dead gets nothing.
  BattlePawn* ghost = s.Make(PassiveScenario::Hero(103, {}), 3, 2, {-14, 0, -14});
  ASSERT_NE(ghost, nullptr);
  // The attacker dies before its hit is processed, as with a projectile still in flight, so the
  // passive meets a dead instigator at the moment of the trigger.
  ghost->Kill();
  (void)s.Hit(*ghost, *s.owner, 10.0f);
  EXPECT_TRUE(s.Carried(*ghost).empty());
  // The blow that kills the unit still answers its living attacker.
  s.foe->DeleteBattleEffect(held);
  (void)s.Hit(*s.foe, *s.owner, 1e7f);
  // The earlier effect was deleted before this blow. Otherwise the last check would find the old
  // effect and pass even if the killing blow had gone unanswered.
  EXPECT_FALSE(s.owner->alive());
  EXPECT_NE(s.One(*s.foe), nullptr);
}

void HealthLow(PassiveScenario& s) {
  // The cases run in order on one unit, and each starts in the state the one before left. That is
  // why 300 of 1000 appears twice: coming from full health it is off, coming from 290 it stays on,
  // and only 310 switches it off.
  struct Case {
    int64_t hp;
    bool held;
  };
  // The effect switches on strictly below 30 % and off strictly above.
  for (const Case& c : {Case{300, false}, Case{290, true}, Case{300, true}, Case{310, false}, Case{100, true}}) {
    s.owner->SetHPforcefully(c.hp, 1000);
    // One frame is enough for the passive to see the new health, so the check is not spread over a
    // longer interval as it is in NoEnemyAround.
    s.Frames(1);
    const DataStructure::BattleEffect* held = s.One(*s.owner);
    EXPECT_EQ(held != nullptr, c.held) << "at " << c.hp;
    if (held) {
      EXPECT_EQ(held->mType, BattleEffectType::AttackUp);
      EXPECT_EQ(held->mSpan, BattleEffectSpan::ControlledByScript);
      EXPECT_FALSE(held->mCanBePurgedOrExpelled);
      EXPECT_FLOAT_EQ(held->mInputValue, 0.5f);
    }
  }
}

// The effect is handed out during the first frame, with the row's value 0.25, and cannot be
// purged. Nothing restores it if other code deletes it.
void Permanent(PassiveScenario& s) {
  s.Frames(1);
  const DataStructure::BattleEffect* held = s.One(*s.owner);
  ASSERT_NE(held, nullptr);
  EXPECT_FLOAT_EQ(held->mInputValue, 0.25f);
  EXPECT_FALSE(held->mCanBePurgedOrExpelled);
  // Once held it is never applied again, even after the unit lost it.
  s.owner->DeleteBattleEffect(held);
  // Two seconds pass without a new effect. The log entry count of 1 below confirms that it was not
  // applied again and lost in between.
  s.Frames(32);
  EXPECT_EQ(s.One(*s.owner), nullptr);
  EXPECT_EQ(s.Applied().size(), 1u);
}

// The effect stays on the unit throughout and only its value moves between 0 and 0.4. Code that
// looks for the effect's presence would therefore misjudge whether the bonus is active.
void NoEnemyAround(PassiveScenario& s) {
  // Held from the start at 0; the foe 2 units away keeps it there.
  const DataStructure::BattleEffect* held = s.One(*s.owner);
  ASSERT_NE(held, nullptr);
  EXPECT_FLOAT_EQ(held->mInputValue, 0.0f);
  // Nine frames bring the script to just after a check of the surroundings. The following blocks
  // keep that rhythm, so the 8 frames after the foe has moved end right before the next check and
  // the ninth reaches it.
  s.Frames(9);
  EXPECT_FLOAT_EQ(s.One(*s.owner)->mInputValue, 0.0f);
  ASSERT_TRUE(PassiveScenario::Place(*s.foe, {-5, 0, -15}));  // 10 units away
  s.Frames(8);
  EXPECT_FLOAT_EQ(s.One(*s.owner)->mInputValue, 0.0f);  // not yet checked
  s.Frames(1);
  EXPECT_FLOAT_EQ(s.One(*s.owner)->mInputValue, 0.4f);
  ASSERT_TRUE(PassiveScenario::Place(*s.foe, {-11, 0, -15}));  // 4 units away
  // At 4 units the foe is inside the range of 5 again, and the bonus returns to 0 at the next
  // check instead of the effect being removed.
  s.Frames(9);
  EXPECT_FLOAT_EQ(s.One(*s.owner)->mInputValue, 0.0f);
}

void NotTakingDamage(PassiveScenario& s) {
  s.Frames(48);  // exactly 3 s
  EXPECT_EQ(s.One(*s.owner), nullptr);
  // The wait has to pass the threshold, not just reach it: 48 frames are 3.0 s and give nothing,
  // the 49th makes 3.0625 s and brings the effect.
  s.Frames(1);
  ASSERT_NE(s.One(*s.owner), nullptr);
  EXPECT_FLOAT_EQ(s.One(*s.owner)->mInputValue, 0.5f);
  (void)s.Hit(*s.foe, *s.owner, 0.0f, DamageFlag::Dodged);
  (void)s.Hit(*s.foe, *s.owner, 10.0f, DamageFlag::Immune);
  // Dodged and immune hits do not count as damage taken, so they neither remove the effect nor
  // restart the wait.
  EXPECT_NE(s.One(*s.owner), nullptr);
  (void)s.Hit(*s.foe, *s.owner, 10.0f);
  EXPECT_EQ(s.One(*s.owner), nullptr);
  // The same 48 and 1 frames again, counted from the last effective hit, show that the hit reset
  // the wait to zero.
  s.Frames(48);
  EXPECT_EQ(s.One(*s.owner), nullptr);
  s.Frames(1);
  ASSERT_NE(s.One(*s.owner), nullptr);
  // Death drops the effect while the passive still holds it; revived, the unit regains
  // it only after the next effective hit has cleared the stale hold.
  s.owner->Kill();
  s.Revive(*s.owner, 500.0f);
  // Four seconds are a whole second more than the threshold, so it is the stale hold that keeps
  // the effect away here and not a wait still running.
  s.Frames(64);
  EXPECT_EQ(s.One(*s.owner), nullptr);
  (void)s.Hit(*s.foe, *s.owner, 10.0f);
  s.Frames(49);
  EXPECT_NE(s.One(*s.owner), nullptr);
}

// The bonus is a flat attack value of 0.5 times the unit's accuracy and has to follow that
// attribute. With an accuracy of 80, for instance, it would be 40.
void AttackByAccuracy(PassiveScenario& s) {
  s.Frames(1);
  const DataStructure::BattleEffect* held = s.One(*s.owner);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->mType, BattleEffectType::AttackUpByValue);
  const float accuracy = s.owner->attributes().mAccuracy;
  // With an accuracy of 0 the expected bonus would be 0 as well, and the comparison below could
  // not show that the rate is applied.
  ASSERT_GT(accuracy, 0.0f);
  EXPECT_FLOAT_EQ(held->mInputValue, 0.5f * accuracy);
  (void)PassiveScenario::Apply(*s.owner, BattleEffectType::AccuracyUp, 1.0f);
  // Nine frames give the attribute time to be recalculated and the passive time to make its next
  // check, which then rewrites the value of the effect.
  s.Frames(9);
  // If accuracy had not changed, the last comparison would pass with the old value; this makes
  // sure there is a change to follow.
  ASSERT_NE(s.owner->attributes().mAccuracy, accuracy);
  EXPECT_FLOAT_EQ(s.One(*s.owner)->mInputValue, 0.5f * s.owner->attributes().mAccuracy);
}

// The fraction in the class number tells truncation from rounding. For class 2, "2.7" must still
// mean 2 and match, while "3.7" means 3 and must not match.
void ClassBreaker(PassiveScenario& s) {
  const int32_t kind = PassiveScenario::ClassKind(*s.foe);
  s.SetFormula("target_class", std::to_string(kind + 1) + ".7");  // truncates to another class
  // These two baselines are taken with the wrong class configured, so the passive is present in
  // them but has no effect.
  const float plainOut = s.Strike(*s.owner, *s.foe, 1000.0f);
  const float plainIn = s.Strike(*s.foe, *s.owner, 1000.0f);
  s.SetFormula("target_class", std::to_string(kind) + ".7");
  // Damage dealt is multiplied by 1 + 0.5. Damage taken is divided by 1 + 0.25, which leaves 80 %
  // of it and not the 75 % that subtracting the fraction would give.
  EXPECT_NEAR(s.Strike(*s.owner, *s.foe, 1000.0f), plainOut * 1.5f, plainOut * 1e-5f);
  EXPECT_NEAR(s.Strike(*s.foe, *s.owner, 1000.0f), plainIn / 1.25f, plainIn * 1e-5f);
  // Damage of no auto ability counts too.
  EXPECT_NEAR(s.Strike(*s.owner, *s.foe, 1000.0f, nullptr), plainOut * 1.5f, plainOut * 1e-5f);
}

void RepeatAutoAttack(PassiveScenario& s) {
  // The baseline comes from a strike without an ability, which leaves the count at zero, so the
  // first case starts with a fresh round.
  const float plain = s.Strike(*s.owner, *s.foe, 1000.0f, nullptr);  // not an auto attack: not counted
  struct Case {
    const char* repeat;
    std::vector<bool> boosted;
  };
  // Six strikes at a repeat of 3 are two whole rounds, so the next case does not inherit a
  // half-filled count. A repeat below 1, such as 0.9 or 0, never boosts.
  for (const Case& c : {Case{"3", {false, false, true, false, false, true}}, Case{"1", {true, true}},
                        Case{"0.9", {false, false}}, Case{"0", {false}}}) {
    s.SetFormula("repeat", c.repeat);
    for (std::size_t i = 0; i < c.boosted.size(); ++i) {
      const float number = s.Strike(*s.owner, *s.foe, 1000.0f);
      // The row's value 1 means 100 % more damage, hence twice the plain number. The tolerance is
      // relative to the plain number, so it does not depend on how large the damage comes out.
      EXPECT_NEAR(number, c.boosted[i] ? plain * 2.0f : plain, plain * 1e-5f) << "repeat " << c.repeat << " #" << i;
    }
  }
}

void AgainstDebuffed(PassiveScenario& s) {
  const float plain = s.Strike(*s.owner, *s.foe, 1000.0f);
  for (BattleEffectType type :
       {BattleEffectType::AccuracyDown, BattleEffectType::CriticalRateDown, BattleEffectType::BlockRateDown}) {
    (void)PassiveScenario::Apply(*s.foe, type, 0.01f, BattleEffectSpan::ControlledByScript, true);
  }
  (void)PassiveScenario::Apply(*s.foe, BattleEffectType::EvasionDown, 0.01f);  // cannot be purged
  auto* boost = dynamic_cast<AbilityBoostAttackAgainstDebuffed*>(s.passive);
  ASSERT_NE(boost, nullptr);
  // The modifier is read directly as well as through a strike, so a wrong count of debuffs can be
  // told apart from a mistake in the damage pipeline.
  EXPECT_NEAR(boost->CalculateModifierOnPawn(*s.foe), 0.3f, 1e-6f);
  EXPECT_NEAR(s.Strike(*s.owner, *s.foe, 1000.0f), plain * 1.3f, plain * 1e-5f);
  // An ability that is not auto gains nothing.
  EXPECT_NEAR(s.Strike(*s.owner, *s.foe, 1000.0f, nullptr), plain, plain * 1e-5f);
  DataStructure::BattleEffectApplier heal = PassiveScenario::Applier(
      *s.foe, BattleEffectType::Heal, 100.0f, BattleEffectSpan::Instantaneous, false, s.owner, s.owner->autoAttack());
  // Heals by the auto ability take the same bonus, also measured on the target's debuffs. The
  // calculation changes the applier in place, so 100 becomes 130 without the heal being carried
  // out.
  s.owner->PreApplyHealCalc(heal);
  EXPECT_NEAR(heal.mInputValue, 130.0f, 1e-4f);
}

// Hears the aggro offsets that abilities cause on its unit.
class AggroRecorder : public BattleAbility {
 public:
  // The list is shared by the recorders of both enemy pawns, so the receiver has to be told from
  // the target of each entry. Being static, it also outlives a test and must be cleared before
  // use.
  static inline std::vector<DataStructure::BattleAggroOffset> heard;
  void OnAggroOffsetTarget(DataStructure::BattleAggroOffset& ao) override {
    // Offsets from other sources are ignored, so only aggro caused by abilities enters the list.
    if (ao.mSource == BattleAggroSource::Ability) heard.push_back(ao);
  }
};

void ContinuousAggro(PassiveScenario& s) {
  AggroRecorder::heard.clear();
  // The ability row is given the type under which the recorder is registered. Both steps have to
  // come before the two enemies are made with ability 30061, as that is how they get a recorder.
  AbilityTable::Get(30061)->mType = BattleAbilityType::Memento;
  ASSERT_TRUE(BattleAbilityFactory::Register<AggroRecorder>(BattleAbilityType::Memento));
  BattlePawn* near = s.Make(PassiveScenario::Hero(103, {30061}), 3, 2, {-10, 0, -15});
  BattlePawn* far = s.Make(PassiveScenario::Hero(104, {30061}), 4, 2, {0, 0, -15});
  ASSERT_TRUE(near && far);
  // The outcome depends on one enemy being close and the other far off, so the positions the pawns
  // really took are checked first.
  ASSERT_NEAR(glm::distance(near->position(), s.owner->position()), 5.0f, 0.5f);
  ASSERT_GT(glm::distance(far->position(), s.owner->position()), 13.5f);
  const auto heardBy = [](const BattlePawn* pawn) {
    std::vector<float> offsets;
    for (const auto& ao : AggroRecorder::heard) {
      if (ao.mTarget == pawn) offsets.push_back(ao.mOffset);
    }
    return offsets;
  };
  s.Frames(16);  // exactly 1 s: not yet
  EXPECT_TRUE(heardBy(near).empty());
  s.Frames(1);
  // 33 frames in all must bring two pulses, at frames 17 and 33. The 0.0625 s by which the first
  // pulse passed one second carries over; if it were dropped, as in PeriodicSelfHeal, the second
  // pulse would come only at frame 34.
  s.Frames(16);
  // The offset reaches the unit after the instigator's class scaling.
  const auto classRow = ClassTable::Get(s.owner->heroData()->mBaseClass);
  ASSERT_TRUE(classRow);
  // With a class rate of 1.5 and an aggro difference of -0.2, for example, the scale is 1.5 x 0.8
  // = 1.2 and the row's value 10 arrives as 12. A difference below -1 gives 0, not a negative
  // offset.
  const float scale = classRow->mAggroRate * std::max(0.0f, 1.0f + s.owner->attributes().mAggroDiff);
  const auto offsets = heardBy(near);
  ASSERT_EQ(offsets.size(), 2u);
  for (float offset : offsets) EXPECT_FLOAT_EQ(offset, 10.0f * scale);
  EXPECT_TRUE(heardBy(far).empty());
  for (const auto& ao : AggroRecorder::heard) EXPECT_EQ(ao.mInstigator, s.owner);
}

void ContinuousSuperCharge(PassiveScenario& s) {
  s.owner->SetCharge(0.0f);
  s.Frames(33);  // 2.06 s: ten steps of 1
  EXPECT_FLOAT_EQ(s.owner->GetCharge(), 10.0f);
  s.owner->SetUltraChargePaused(true);
  // Two more seconds would have added another 10, so the unchanged charge shows that the pause
  // holds these steps back too.
  s.Frames(32);
  EXPECT_FLOAT_EQ(s.owner->GetCharge(), 10.0f);
}

// The interval must be passed, not just reached, so with 4 s a heal comes on frame 65. It is worth
// 0.05 of the maximum health, whatever the current health is.
void PeriodicSelfHeal(PassiveScenario& s) {
  s.owner->SetHPpercent(0.2f);
  const float maxHp = s.owner->attributes().mMaxHitpoints;
  s.Frames(64);  // exactly 4 s: not yet
  EXPECT_TRUE(s.Applied().empty());
  s.Frames(1);
  ASSERT_EQ(s.Applied().size(), 1u);
  EXPECT_EQ(s.Applied()[0].mType, BattleEffectType::Heal);
  EXPECT_FALSE(s.Applied()[0].mCanBePurgedOrExpelled);
  EXPECT_FLOAT_EQ(s.Applied()[0].mInputValue, 0.05f * maxHp);
  // The overshoot is dropped: the next wait is a whole 4 s again.
  s.Frames(64);
  EXPECT_EQ(s.Applied().size(), 1u);
  s.Frames(1);
  EXPECT_EQ(s.Applied().size(), 2u);
  // Nothing while dead.
  s.owner->Kill();
  // 130 frames are two full waits of 65, enough for two more heals if death did not stop them.
  s.Frames(130);
  EXPECT_EQ(s.Applied().size(), 2u);
}

// The effect exists from the start with the value 0 and is only revalued later, so the bonus is
// told by the number and not by the presence of the effect.
void StockpileCriticalRate(PassiveScenario& s) {
  const DataStructure::BattleEffect* bonus = s.One(*s.owner);
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->mType, BattleEffectType::CriticalRateUp);
  EXPECT_FLOAT_EQ(bonus->mInputValue, 0.0f);
  s.Frames(16);  // exactly 1 s: not yet
  EXPECT_FLOAT_EQ(s.One(*s.owner)->mInputValue, 0.0f);
  s.Frames(1);
  EXPECT_FLOAT_EQ(s.One(*s.owner)->mInputValue, 0.25f);
  // Each 17 frames add 0.25: the wait of one second has to be passed, which the sixteenth frame
  // does not yet do.
  s.Frames(17);
  EXPECT_FLOAT_EQ(s.One(*s.owner)->mInputValue, 0.5f);
  // A critical of any other ability clears it and restarts the wait.
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::Critical);
  EXPECT_FLOAT_EQ(s.One(*s.owner)->mInputValue, 0.0f);
  // A full 17 frames are needed again and bring 0.25, not 0.75: the critical cleared the stacks
  // and restarted the timer together.
  s.Frames(17);
  EXPECT_FLOAT_EQ(s.One(*s.owner)->mInputValue, 0.25f);
  // A critical heal clears it only when it has an ability.
  s.AutoHeal(*s.owner, 10.0f, true, false);
  // The last two arguments of this heal make it critical but leave out the ability. The next one
  // is the same heal with an ability, and it is the one that clears the bonus.
  EXPECT_FLOAT_EQ(s.One(*s.owner)->mInputValue, 0.25f);
  s.AutoHeal(*s.owner, 10.0f, true, true);
  EXPECT_FLOAT_EQ(s.One(*s.owner)->mInputValue, 0.0f);
}

// The count decides when a heal is due and the hit that completes it decides how much: a tenth of
// that hit's 100 damage is 10. A blocked hit counts like any other auto hit.
void LeechOnNthAttack(PassiveScenario& s) {
  s.owner->SetHPpercent(0.5f);
  BattleAbility* autoAttack = s.owner->autoAttack();
  // "number" 2.5 rounds to 2: every second auto hit, the heal half a second later.
  (void)s.Hit(*s.owner, *s.foe, 100.0f, DamageFlag::None, autoAttack);
  (void)s.Hit(*s.owner, *s.foe, 100.0f, DamageFlag::None, nullptr);  // not auto: not counted
  (void)s.Hit(*s.owner, *s.foe, 100.0f, DamageFlag::Blocked, autoAttack);
  EXPECT_TRUE(s.Applied().empty());
  // Nine frames are 0.5625 s, just past the row's delay of 0.5 s.
  s.Frames(9);
  ASSERT_EQ(s.Applied().size(), 1u);
  EXPECT_FLOAT_EQ(s.Applied()[0].mInputValue, 10.0f);
  // A dodged hit counts, with nothing to leech from.
  (void)s.Hit(*s.owner, *s.foe, 100.0f, DamageFlag::None, autoAttack);
  (void)s.Hit(*s.owner, *s.foe, 0.0f, DamageFlag::Dodged, autoAttack);
  s.Frames(9);
  ASSERT_EQ(s.Applied().size(), 2u);
  // An empty heal is still sent for a dodged hit, so code reading the log has to expect entries
  // with the value 0.
  EXPECT_FLOAT_EQ(s.Applied()[1].mInputValue, 0.0f);
  // An auto heal counts with the hit points it restored; 3.5 rounds to 4.
  s.SetFormula("number", "3.5");
  // Init() makes the new number take effect. Both 2.5 and 3.5 go to the even neighbour, 2 and 4,
  // so an ordinary round-half-up in its place would change how often the first of them triggers.
  s.passive->Init();
  // This heal counts although it restores nothing. With it the tally is 1 heal, 2 hits and 1 heal,
  // which makes the 4 needed for the last heal to trigger.
  s.AutoHeal(*s.foe, 0.0f);  // restores nothing on a unit at full health
  for (int i = 0; i < 2; ++i) (void)s.Hit(*s.owner, *s.foe, 100.0f, DamageFlag::None, autoAttack);
  // The foe needs missing health here: the leech takes a tenth of what was restored, 30 from 300,
  // and on a full bar that would be 0.
  s.foe->SetHPpercent(0.5f);
  s.AutoHeal(*s.foe, 300.0f);
  s.Frames(9);
  ASSERT_EQ(s.Applied().size(), 3u);
  EXPECT_FLOAT_EQ(s.Applied()[2].mInputValue, 30.0f);
}

// The number is rounded up here, while LeechOnNthAttack rounds to the nearest: 2.2 means every
// third attack, not every second.
void CriticalOnNthAttack(PassiveScenario& s) {
  // "number" 2.2 rounds up to 3; hits and heals share the count.
  std::vector<bool> critical;
  // The third strike completes the round and the fourth already counts as the first of the next.
  // The two heal calculations below are then the second and third, so only the later one turns
  // critical.
  for (int i = 0; i < 4; ++i) {
    (void)s.Strike(*s.owner, *s.foe, 1000.0f);
    critical.push_back(HasFlag(s.bus->damages.back().mDamageFlag, DamageFlag::Critical));
  }
  EXPECT_EQ(critical, (std::vector<bool>{false, false, true, false}));
  (void)s.Strike(*s.owner, *s.foe, 1000.0f, nullptr);  // not auto: not counted
  EXPECT_FALSE(HasFlag(s.bus->damages.back().mDamageFlag, DamageFlag::Critical));
  DataStructure::BattleEffectApplier heal = PassiveScenario::Applier(
      *s.foe, BattleEffectType::Heal, 100.0f, BattleEffectSpan::Instantaneous, false, s.owner, s.owner->autoAttack());
  s.owner->PreApplyHealCalc(heal);
  EXPECT_FALSE(heal.mCritical);
  // Each calculation advances the count even though the heal is never applied. Calling it twice
  // for one heal would therefore shift which attack becomes critical.
  s.owner->PreApplyHealCalc(heal);
  EXPECT_TRUE(heal.mCritical);
}

// Two auto attacks are needed, but those made while ultra charging is paused do not count. One
// strike before the pause and one after it complete the pair, and the three in between are
// ignored.
void UltraChargeOnNthAttack(PassiveScenario& s) {
  (void)s.Strike(*s.owner, *s.foe, 1000.0f);
  s.owner->SetUltraChargePaused(true);
  for (int i = 0; i < 3; ++i) (void)s.Strike(*s.owner, *s.foe, 1000.0f);  // not counted
  s.owner->SetUltraChargePaused(false);
  // A full second is twice the delay, so a charge wrongly scheduled by one of the paused strikes
  // would have arrived by now.
  s.Frames(16);
  EXPECT_TRUE(s.Applied().empty());
  (void)s.Strike(*s.owner, *s.foe, 1000.0f);
  s.Frames(7);
  EXPECT_TRUE(s.Applied().empty());  // half a second not yet over
  // The charge lands on frame 8, exactly 0.5 s after the strike. Reaching the time is enough for
  // this delay, while the interval timers above have to pass theirs.
  s.Frames(1);
  ASSERT_EQ(s.Applied().size(), 1u);
  EXPECT_EQ(s.Applied()[0].mType, BattleEffectType::UltraCharge);
  EXPECT_FLOAT_EQ(s.Applied()[0].mInputValue, 7.0f);
}

void StockpileAfterDodged(PassiveScenario& s) {
  BattleAbility* autoAttack = s.owner->autoAttack();
  // The value -1 stands for no effect at all, which keeps a missing effect apart from one that is
  // present with the value 0.
  const auto value = [&] { return s.One(*s.owner) ? s.One(*s.owner)->mInputValue : -1.0f; };
  EXPECT_FLOAT_EQ(value(), 0.0f);
  // Three dodged hits are worth 0.75 at 0.25 each, but the row allows two stacks, so the bonus
  // stops at 0.5. Nine frames after each hit let its delayed stack arrive.
  for (int i = 0; i < 3; ++i) {
    (void)s.Hit(*s.owner, *s.foe, 0.0f, DamageFlag::Dodged, autoAttack);
    s.Frames(9);
  }
  EXPECT_FLOAT_EQ(value(), 0.5f);                                    // two stacks at most
  (void)s.Hit(*s.owner, *s.foe, 0.0f, DamageFlag::Dodged, nullptr);  // not auto
  s.Frames(9);
  EXPECT_FLOAT_EQ(value(), 0.5f);
  // A landed hit clears at once; a stack still on its way arrives afterwards.
  (void)s.Hit(*s.owner, *s.foe, 0.0f, DamageFlag::Dodged, autoAttack);
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, autoAttack);
  EXPECT_FLOAT_EQ(value(), 0.0f);
  // The passive's own stack count has to be cleared along with the value on the effect. If only
  // one were reset, the next stack would bring back the old bonus.
  EXPECT_EQ(dynamic_cast<AbilityStockpileAttackAfterBeingDodged*>(s.passive)->stockpile(), 0);
  // The dodge came before the landed hit, but its stack was still waiting out the delay and is not
  // cancelled. It therefore counts as the first stack after the reset.
  s.Frames(9);
  EXPECT_FLOAT_EQ(value(), 0.25f);
}

// The heal is a hundredth of the damage and must come to at least 1: 99 damage gives 0.99 and is
// dropped, 100 gives exactly 1 and is paid.
void LeechOnHit(PassiveScenario& s) {
  s.owner->SetHPpercent(0.5f);
  BattleAbility* autoAttack = s.owner->autoAttack();
  (void)s.Hit(*s.owner, *s.foe, 99.0f, DamageFlag::None, autoAttack);  // 0.99: nothing
  (void)s.Hit(*s.owner, *s.foe, 500.0f, DamageFlag::None, nullptr);    // not auto
  (void)s.Hit(*s.owner, *s.foe, 100.0f, DamageFlag::None, autoAttack);
  s.Frames(9);
  // A single entry of 1 also rules out the hit without an ability, which would have given 5.
  ASSERT_EQ(s.Applied().size(), 1u);
  EXPECT_FLOAT_EQ(s.Applied()[0].mInputValue, 1.0f);
  // A heal scheduled before the unit's death finds it dead and does nothing.
  (void)s.Hit(*s.owner, *s.foe, 300.0f, DamageFlag::None, autoAttack);
  // Death comes after the heal of 3 was scheduled, so the state of the unit has to be looked at
  // again when the timer fires and not only when it is set.
  s.owner->Kill();
  s.Frames(20);
  EXPECT_EQ(s.Applied().size(), 1u);
}

void SlowlyGainAttack(PassiveScenario& s) {
  const auto value = [&] { return s.One(*s.owner) ? s.One(*s.owner)->mInputValue : -1.0f; };
  s.SetBattleTime(5.0f);
  // These 20 frames do not move the battle time set above. If they did, 1.25 s would have passed
  // the start and the first stack would already be here.
  s.Frames(20);
  EXPECT_FLOAT_EQ(value(), -1.0f);  // nothing until the start has passed
  s.SetBattleTime(5.01f);
  s.Frames(1);
  // The first stack comes with the first frame after the start; only the later ones wait out the
  // interval.
  EXPECT_FLOAT_EQ(value(), 0.25f);
  s.Frames(16);
  EXPECT_FLOAT_EQ(value(), 0.5f);
  // Four more seconds would add another 1.0, so 0.75 shows the cap at work.
  s.Frames(64);
  EXPECT_FLOAT_EQ(value(), 0.75f);  // the cap
  // Revived, the unit grows a fresh bonus.
  s.owner->Kill();
  s.Revive(*s.owner, 500.0f);
  s.Frames(1);
  // The growth begins again at one stack instead of returning to the cap. The battle time is still
  // past the start, so the first stack comes on the very next frame.
  EXPECT_FLOAT_EQ(value(), 0.25f);
}

// The bonus is in place before any frame runs. From 0.75 it loses 0.25 per step: 0.5 right after
// the start, 0 two seconds later, and the step that would make it negative removes it.
void OpeningCritDamage(PassiveScenario& s) {
  const auto value = [&] { return s.One(*s.owner) ? s.One(*s.owner)->mInputValue : -1.0f; };
  EXPECT_FLOAT_EQ(value(), 0.75f);
  s.SetBattleTime(5.0f);
  s.Frames(20);
  EXPECT_FLOAT_EQ(value(), 0.75f);
  s.SetBattleTime(5.01f);
  s.Frames(1);
  EXPECT_FLOAT_EQ(value(), 0.5f);
  s.Frames(32);
  EXPECT_FLOAT_EQ(value(), 0.0f);  // exactly 0 stays applied
  s.Frames(16);
  EXPECT_FLOAT_EQ(value(), -1.0f);  // below 0: gone for good
  s.Frames(32);
  EXPECT_FLOAT_EQ(value(), -1.0f);
}

void UnderBarrier(PassiveScenario& s) {
  // Six frames are 0.375 s, longer than the time between two checks, so at least one check has
  // seen the unit without a barrier.
  s.Frames(6);
  EXPECT_EQ(s.One(*s.owner), nullptr);
  // The handle is kept so that exactly this barrier can be deleted later on. Carried effects of
  // the passive itself are looked up through One() instead.
  BattlePawn::EffectHandle barrier = PassiveScenario::Apply(*s.owner, BattleEffectType::Barrier, 500.0f);
  ASSERT_TRUE(s.owner->hasBarrier());
  s.Frames(5);  // the next check, at most 0.3 s later
  const DataStructure::BattleEffect* held = s.One(*s.owner);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->mType, BattleEffectType::AttackUp);
  EXPECT_FLOAT_EQ(held->mInputValue, 0.4f);
  EXPECT_FALSE(held->mCanBePurgedOrExpelled);
  s.owner->DeleteBattleEffect(barrier.Get());
  s.Frames(6);
  // First it is made sure that the barrier is gone for the unit; otherwise a missing effect would
  // say nothing about the reaction to its loss.
  ASSERT_FALSE(s.owner->hasBarrier());
  EXPECT_EQ(s.One(*s.owner), nullptr);
  // Death drops both; a revived unit under a new barrier gets the effect again.
  (void)PassiveScenario::Apply(*s.owner, BattleEffectType::Barrier, 500.0f);
  s.Frames(6);
  ASSERT_NE(s.One(*s.owner), nullptr);
  s.owner->Kill();
  s.Revive(*s.owner, 500.0f);
  (void)PassiveScenario::Apply(*s.owner, BattleEffectType::Barrier, 500.0f);
  s.Frames(6);
  // Here a revived unit regains the effect without further ado, unlike in NotTakingDamage, where a
  // stale hold blocks it until the next effective hit.
  EXPECT_NE(s.One(*s.owner), nullptr);
}

// The riposte is worth half the blocked amount, not half the damage taken: 40 blocked gives 20. A
// block of 0.4 would give 0.2 and is raised to the minimum of 1.
void ParryRiposte(PassiveScenario& s) {
  BattlePawn* second = s.Make(PassiveScenario::Hero(103, {}), 3, 2, {-14, 0, -14});
  ASSERT_NE(second, nullptr);
  (void)s.Blocked(*s.foe, *s.owner, 10.0f, 40.0f);  // a riposte of 20
  (void)s.Blocked(*second, *s.owner, 10.0f, 0.4f);  // at least 1
  (void)s.Hit(*s.foe, *s.owner, 10.0f);             // not blocked
  s.Frames(7);
  EXPECT_TRUE(s.Dealt().empty());
  s.Frames(1);
  const auto dealt = s.Dealt();
  ASSERT_EQ(dealt.size(), 2u);
  // Due in the same frame, they land in slot order.
  EXPECT_EQ(dealt[0].mTarget, s.foe);
  EXPECT_EQ(dealt[1].mTarget, second);
  // The two numbers are compared as a ratio, 20 to 1, so a factor that the damage pipeline applies
  // to both cancels out.
  EXPECT_NEAR(dealt[0].mNumberWithOverflow, 20.0f * dealt[1].mNumberWithOverflow, 1e-3f);
  for (const auto& damage : dealt) {
    EXPECT_TRUE(HasFlag(damage.mType, DamageType::Fixed));
    EXPECT_TRUE(HasFlag(damage.mType, DamageType::Insignificant));
  }
  BattleAbility::TextGradient gradient{};
  EXPECT_TRUE(s.passive->GetSpecialDamageNumberColor(gradient));
  EXPECT_FLOAT_EQ(gradient[3].y, 230.0f / 255.0f);
  // Five wait at most; a sixth blocked hit is dropped. They still strike after the
  // unit's death, but not an attacker that has died.
  for (int i = 0; i < 6; ++i) (void)s.Blocked(*s.foe, *s.owner, 10.0f, 4.0f);
  (void)s.Blocked(*second, *s.owner, 10.0f, 4.0f);
  auto* riposte = dynamic_cast<AbilityParryRiposte*>(s.passive);
  ASSERT_NE(riposte, nullptr);
  // Seven blocks meet five slots. The first five, made by the foe, fill them, and the foe's sixth
  // and the second enemy's block find no room.
  for (const auto& instance : riposte->instances()) EXPECT_TRUE(instance.mPending);
  s.owner->Kill();
  second->Kill();
  s.Frames(8);
  // The total is the two ripostes from before and the five that were waiting. The owner's death
  // does not cancel them, as the foe is still alive to be struck.
  EXPECT_EQ(s.Dealt().size(), 2u + 5u);
  // The blow that kills the unit is never answered.
  s.Revive(*s.owner, 500.0f);
  (void)s.Blocked(*s.foe, *s.owner, 1e7f, 4.0f);
  ASSERT_FALSE(s.owner->alive());
  for (const auto& instance : riposte->instances()) EXPECT_FALSE(instance.mPending);
}

void DodgeHeal(PassiveScenario& s) {
  // Maximum hit points 100000, heal 0.1 over 5 s: a base rate of 2000 per second.
  const auto heal = [&] {
    // The effect is looked up anew for each check and no pointer is kept, since a further dodge
    // may renew or replace it.
    return s.owner->GetBattleEffectOfTypeFromAbility(BattleEffectType::HealOverTime, s.passive);
  };
  DataStructure::BattleDamage insignificant = PassiveScenario::Damage(*s.foe, *s.owner, 0.0f, DamageFlag::Dodged);
  // A dodged hit that is marked insignificant must not start the heal, although the dodge flag
  // alone would qualify.
  insignificant.mType = DamageType::Insignificant;
  (void)PassiveScenario::Process(insignificant);
  EXPECT_EQ(heal(), nullptr);
  (void)s.Hit(*s.foe, *s.owner, 10.0f);
  EXPECT_EQ(heal(), nullptr);
  (void)s.Hit(*s.foe, *s.owner, 0.0f, DamageFlag::Dodged);
  ASSERT_NE(heal(), nullptr);
  EXPECT_EQ(heal()->mSpan, BattleEffectSpan::Timed);
  EXPECT_FLOAT_EQ(heal()->mInputValue, 2000.0f);
  // The start is worked back from the end and the row's 5 s. No frame runs in this script, so the
  // later dodges fall in the same instant and their durations can be measured from it too.
  const float start = heal()->mEndTime - 5.0f;
  // A second dodge at once: 20000 to give, the rate 4000 softened to 3000, over 6.67 s.
  (void)s.Hit(*s.foe, *s.owner, 0.0f, DamageFlag::Dodged);
  EXPECT_FLOAT_EQ(heal()->mInputValue, 3000.0f);
  EXPECT_NEAR(heal()->mEndTime - start, 20000.0f / 3000.0f, 1e-3f);
  // Many more: the rate never passes twice the base, the time never passes 8 s.
  for (int i = 0; i < 10; ++i) (void)s.Hit(*s.foe, *s.owner, 0.0f, DamageFlag::Dodged);
  EXPECT_LE(heal()->mInputValue, 4000.0f);
  EXPECT_LE(heal()->mEndTime - start, 8.0f + 1e-4f);
  // No room above the base (scale 1, slope 0): the rate stays at the base.
  s.SetFormula("max_scale", "1");
  s.SetFormula("slope", "0");
  (void)s.Hit(*s.foe, *s.owner, 0.0f, DamageFlag::Dodged);
  EXPECT_FLOAT_EQ(heal()->mInputValue, 2000.0f);
  // With a maximum scale of 1 there is no room between the base and the limit. A calculation that
  // divides by that room would give an infinite or undefined end, which this check catches.
  EXPECT_TRUE(std::isfinite(heal()->mEndTime));
}

void ImmuneAfterBigHit(PassiveScenario& s) {
  const auto immunity = [&] {
    return s.owner->GetBattleEffectOfTypeFromAbility(BattleEffectType::PhysicalImmunity, s.passive);
  };
  (void)s.Hit(*s.foe, *s.owner, 20000.0f);  // exactly 0.2 of the maximum: not above
  EXPECT_EQ(immunity(), nullptr);
  (void)s.Hit(*s.foe, *s.owner, 20001.0f);
  ASSERT_NE(immunity(), nullptr);
  EXPECT_EQ(immunity()->mSpan, BattleEffectSpan::Timed);
  const float end = immunity()->mEndTime;
  // The effect is on the pawn at once, but the attribute that the damage code reads is refreshed
  // during the frames, so the immunity must not be read from it right after the hit.
  s.Frames(2);
  ASSERT_TRUE(s.owner->attributes().mPhysicalImmunity);
  // A big magical hit on an immune unit does not extend the protection.
  DataStructure::BattleDamage magic = PassiveScenario::Damage(*s.foe, *s.owner, 30000.0f);
  magic.mMagicDamage = true;
  // The clock is moved on so that a renewed effect would end later. Without this the two end times
  // would agree in any case and prove nothing.
  s.SetBattleTime(1.0f);
  (void)PassiveScenario::Process(magic);
  ASSERT_NE(immunity(), nullptr);
  EXPECT_FLOAT_EQ(immunity()->mEndTime, end);
}

void BarrierWhenNotTakingDamage(PassiveScenario& s) {
  const auto barrier = [&] { return s.owner->GetBattleEffectOfTypeFromAbility(BattleEffectType::Barrier, s.passive); };
  s.Frames(1);  // the first barrier comes at once
  ASSERT_NE(barrier(), nullptr);
  const DataStructure::BattleAttributes& attributes = s.owner->attributes();
  // The cap is the average of minimum and maximum attack, scaled by the barrier modifier and never
  // negative. An attack of 80 to 120 with a modifier of 0.2 would give 100 x 1.2 = 120.
  const float cap = (attributes.mMinAttack + attributes.mMaxAttack) * 0.5f *
                    std::max(0.0f, 1.0f + s.owner->attributeModifier().mBarrierHealthMod);
  ASSERT_GT(cap, 2.0f);
  s.Frames(48);  // 3 s at cap / 2 per second: full, and it never decays
  EXPECT_FLOAT_EQ(barrier()->mEffectData, cap);
  // An effective hit stops the growth for 3 s; a dodged one does not.
  (void)s.Hit(*s.foe, *s.owner, cap * 0.5f);
  // The barrier itself absorbs this hit, so the value after it is the new starting point for
  // checking that growth has stopped.
  const float hurt = barrier()->mEffectData;
  EXPECT_LT(hurt, cap);
  s.Frames(47);
  EXPECT_FLOAT_EQ(barrier()->mEffectData, hurt);
  (void)s.Hit(*s.foe, *s.owner, 0.0f, DamageFlag::Dodged);
  // With the 47 frames before, this makes 50 since the hit, just over 3 s. Growth resumes although
  // a dodged hit came in between, so that one did not restart the wait.
  s.Frames(3);
  EXPECT_GT(barrier()->mEffectData, hurt);
  // A loss of hit points from any source restarts the wait, from the frame that sees it.
  s.owner->SetHPpercent(0.5f);
  s.Frames(1);
  // The value is taken only after a frame, as the loss is noticed there and not when health is
  // set. The 40 frames that follow are 2.5 s and stay inside the new wait.
  const float grown = barrier()->mEffectData;
  s.Frames(40);
  EXPECT_FLOAT_EQ(barrier()->mEffectData, grown);
}

void ChargeOnBarrier(PassiveScenario& s) {
  (void)PassiveScenario::Apply(*s.owner, BattleEffectType::Barrier, 100.0f);
  ASSERT_EQ(s.Applied().size(), 1u);
  EXPECT_EQ(s.Applied()[0].mType, BattleEffectType::UltraCharge);
  EXPECT_FLOAT_EQ(s.Applied()[0].mInputValue, 6.0f);
  (void)PassiveScenario::Apply(*s.owner, BattleEffectType::Barrier, 100.0f, BattleEffectSpan::ControlledByScript, false,
                               s.foe);  // added to the one it has
  // A barrier that is merged into an existing one gives no second charge, even when it comes from
  // another unit.
  EXPECT_EQ(s.Applied().size(), 1u);
}

void ParryBarrier(PassiveScenario& s) {
  (void)s.Blocked(*s.foe, *s.owner, 10.0f, 100.0f);  // no ally: nothing
  EXPECT_TRUE(s.Applied().empty());
  BattlePawn* shielded = s.Make(PassiveScenario::Hero(103, {}), 3, 1, {-15, 0, -14});
  BattlePawn* bare = s.Make(PassiveScenario::Hero(104, {}), 4, 1, {-14, 0, -15});
  ASSERT_TRUE(shielded && bare);
  (void)PassiveScenario::Apply(*shielded, BattleEffectType::Barrier, 100.0f);
  // The allies made above have to be entered into the owner's team list first, which takes a
  // frame.
  s.Frames(1);
  const auto given = [&](const BattlePawn& pawn) {
    return pawn.GetBattleEffectOfTypeFromAbility(BattleEffectType::Barrier, s.passive);
  };
  (void)s.Blocked(*s.foe, *s.owner, 10.0f, 100.0f);
  ASSERT_NE(given(*bare), nullptr);
  // The barrier goes to the ally without one, even though the shielded ally was made first. It is
  // worth half of the blocked 100, then scaled by the receiver's own barrier modifier.
  EXPECT_EQ(given(*shielded), nullptr);
  EXPECT_EQ(given(*bare)->mSpan, BattleEffectSpan::Timed);
  const float scale = std::max(0.0f, 1.0f + bare->attributeModifier().mBarrierHealthMod);
  EXPECT_FLOAT_EQ(given(*bare)->mEffectData, 50.0f * scale);
  // Every ally shielded: any of them may get it.
  (void)s.Blocked(*s.foe, *s.owner, 1e7f, 100.0f);  // a lethal block counts too
  EXPECT_FALSE(s.owner->alive());
  // One barrier came from each of the two parries with an ally present and none from the first
  // parry. The second shows that the choice falls back on shielded allies and that the owner need
  // not survive.
  EXPECT_EQ(s.Applied().size(), 2u);
}

// Damage adds up until it reaches half of 100000: 30000 + 19999 is one short, and the last point
// triggers it. Reaching the limit is enough here, while ImmuneAfterBigHit has to exceed its own.
void CamouflageAfterDamage(PassiveScenario& s) {
  const auto camouflaged = [&] { return s.Carried(*s.owner).size(); };
  (void)s.Hit(*s.foe, *s.owner, 30000.0f);
  (void)s.Hit(*s.foe, *s.owner, 0.0f, DamageFlag::Dodged);
  (void)s.Hit(*s.foe, *s.owner, 19999.0f);
  EXPECT_EQ(camouflaged(), 0u);
  (void)s.Hit(*s.foe, *s.owner, 1.0f);  // half the maximum reached
  ASSERT_EQ(camouflaged(), 1u);
  EXPECT_EQ(s.Carried(*s.owner)[0]->mType, BattleEffectType::Camouflage);
  // The camouflage is removed so that a second one would show. The next hit is one point short of
  // the limit and stays without effect only if the count went back to zero.
  s.owner->DeleteBattleEffect(s.Carried(*s.owner)[0]);
  (void)s.Hit(*s.foe, *s.owner, 49999.0f);  // the count starts again from 0
  EXPECT_EQ(camouflaged(), 0u);
}

void BurnOnContact(PassiveScenario& s) {
  const auto burns = [&] { return s.Carried(*s.foe).size(); };
  (void)s.Hit(*s.foe, *s.owner, 10.0f);  // a ranged hit
  EXPECT_EQ(burns(), 0u);
  DataStructure::BattleDamage melee = PassiveScenario::Damage(*s.foe, *s.owner, 10.0f);
  // The contact flag alone separates this hit from the one above; the damage is the same.
  melee.mContactDamage = true;
  (void)PassiveScenario::Process(melee);
  ASSERT_EQ(burns(), 1u);
  EXPECT_EQ(s.Carried(*s.foe)[0]->mType, BattleEffectType::Burn);
  EXPECT_TRUE(s.Carried(*s.foe)[0]->mCanBePurgedOrExpelled);
  (void)PassiveScenario::Process(melee);  // already burning
  // A target that already burns gets no second burn, so repeated contact does not stack.
  EXPECT_EQ(burns(), 1u);
  EXPECT_TRUE(s.passive->Params().empty());
}

void InertWithoutKeys(PassiveScenario& s) {
  // The passive reports no parameters, even where its row has text, as with "value 3" in
  // ConvertChargeToBarrier. The events of the inert script then have to leave no trace either.
  EXPECT_TRUE(s.passive->Params().empty());
  PassiveScenarioInert(s);
}

// The auto attack is passed as the finished ability, which is enough to reach these passives.
// PerfectMovement depends on a real ultra and makes a unit that has one.
void UltraEnds(PassiveScenario& s) { s.owner->UltraTriggerComplete(*s.owner->autoAttack()); }

void AfterUltraToAllAlly(PassiveScenario& s) {
  BattlePawn* ally = s.Make(PassiveScenario::Hero(103, {}), 3, 1, {-15, 0, -14});
  ASSERT_NE(ally, nullptr);
  s.Frames(1);
  UltraEnds(s);
  s.Frames(7);
  EXPECT_EQ(s.One(*ally), nullptr);
  s.Frames(2);
  const DataStructure::BattleAttributes& attributes = s.owner->attributes();
  // The owner counts as a member of its own team here and gets a barrier as well.
  for (BattlePawn* member : {s.owner, ally}) {
    const DataStructure::BattleEffect* barrier = s.One(*member);
    ASSERT_NE(barrier, nullptr);
    EXPECT_EQ(barrier->mType, BattleEffectType::Barrier);
    // The amount depends on a roll between minimum and maximum attack, so only its range is known:
    // at 80 to 120 and a value of 0.5 it would lie between 40 and 60.
    EXPECT_GE(barrier->mInputValue, 0.5f * attributes.mMinAttack - 1e-3f);
    EXPECT_LE(barrier->mInputValue, 0.5f * attributes.mMaxAttack + 1e-3f);
  }
  EXPECT_TRUE(s.Carried(*s.foe).empty());
}

void AfterUltraToSelf(PassiveScenario& s) {
  UltraEnds(s);
  s.Frames(10);
  const DataStructure::BattleEffect* held = s.One(*s.owner);
  ASSERT_NE(held, nullptr);
  EXPECT_FLOAT_EQ(held->mInputValue, 0.3f);
  EXPECT_TRUE(held->mCanBePurgedOrExpelled);
  // A unit that dies during the delay gets nothing.
  s.owner->DeleteBattleEffect(held);
  UltraEnds(s);
  s.owner->Kill();
  // The unit returns once during the delay but is dead again when the timer fires. What matters is
  // the state at that moment.
  s.Revive(*s.owner, 500.0f);
  s.owner->Kill();
  s.Frames(10);
  EXPECT_TRUE(s.Carried(*s.owner).empty());
}

void AfterUltraMeteor(PassiveScenario& s) {
  // Without an opponent of the unit's AI when the ultra ends, no meteor falls.
  ASSERT_EQ(s.owner->targetOpponent(), nullptr);
  UltraEnds(s);
  // The 40 frames are 2.5 s, far beyond the row's delay of 0.5 s, so a late meteor would be caught
  // as well.
  s.Frames(40);
  EXPECT_TRUE(s.Dealt().empty());
  EXPECT_TRUE(dynamic_cast<AbilityAfterUltraMeteor*>(s.passive)->dealsMagicDamage());
}

void AfterUltraIcePillar(PassiveScenario& s) {
  s.Frames(1);
  UltraEnds(s);
  s.Frames(7);
  EXPECT_TRUE(s.Dealt().empty());
  s.Frames(2);
  ASSERT_EQ(s.Dealt().size(), 1u);
  EXPECT_EQ(s.Dealt()[0].mTarget, s.foe);
  EXPECT_TRUE(s.Dealt()[0].mMagicDamage);
  // A timer whose battle was left, or whose unit is gone, does nothing.
  UltraEnds(s);
  // The battle is cleared while the strike is pending. The timer still runs out in the frames
  // below and must then do nothing with a battle that no longer exists.
  BattleStatics::Clear();
  s.Frames(10);
  EXPECT_EQ(s.Dealt().size(), 1u);
}

void FollowUpOfAGoneUnit(PassiveScenario& s) {
  s.Frames(1);
  UltraEnds(s);
  // The unit disappears between the end of the ultra and the strike. The timer must not assume
  // that its owner still exists.
  s.owner->Despawn();
  s.Frames(10);
  EXPECT_TRUE(s.Dealt().empty());
}

void AfterUltraStonePillar(PassiveScenario& s) {
  BattlePawn* second = s.Make(PassiveScenario::Hero(103, {}), 3, 2, {-14, 0, -14});
  ASSERT_NE(second, nullptr);
  s.Frames(1);
  ASSERT_EQ(s.owner->enemies().size(), 2u);
  struct Case {
    const char* number;
    std::size_t strikes;
  };
  // Each pillar picks an enemy not yet struck by this ultra, so the two enemies limit the strikes:
  // a number of 3 gives 2. A number of 0.4 gives none.
  for (const Case& c : {Case{"3", 2}, Case{"0.4", 0}, Case{"2.5", 2}}) {
    // The damage log grows over the cases, so each is judged by the entries it adds.
    const std::size_t before = s.Dealt().size();
    s.SetFormula("number", c.number);
    UltraEnds(s);
    s.Frames(9);  // the first strike at 0.5 s
    EXPECT_EQ(s.Dealt().size() - before, std::min<std::size_t>(c.strikes, 1)) << c.number;
    s.Frames(5);  // the second 0.3 s later
    EXPECT_EQ(s.Dealt().size() - before, c.strikes) << c.number;
    s.Frames(10);  // a third finds no enemy left to strike
    EXPECT_EQ(s.Dealt().size() - before, c.strikes) << c.number;
    if (c.strikes == 2) {
      EXPECT_NE(s.Dealt()[before].mTarget, s.Dealt()[before + 1].mTarget);
    }
    // The picks must not be taken out of the unit's own enemy list, or the next ultra would find
    // fewer targets.
    EXPECT_EQ(s.owner->enemies().size(), 2u);
  }
}

void MementoBarrier(PassiveScenario& s) {
  BattlePawn* ally = s.Make(PassiveScenario::Hero(103, {}), 3, 1, {-15, 0, -14});
  BattlePawn* doomed = s.Make(PassiveScenario::Hero(104, {}), 4, 1, {-14, 0, -15});
  ASSERT_TRUE(ally && doomed);
  ally->SetHPpercent(0.5f);
  s.Frames(1);
  s.owner->Kill();
  // This ally was alive when the owner died and is dead when the effect falls due, so it gets
  // nothing.
  doomed->Kill();  // during the delay
  s.Frames(7);
  EXPECT_TRUE(s.Applied().empty());
  s.Frames(2);
  const auto applied = s.Applied();
  ASSERT_EQ(applied.size(), 1u);  // a heal only: the barrier share is 0
  EXPECT_EQ(applied[0].mType, BattleEffectType::Heal);
  EXPECT_EQ(applied[0].mTarget, ally);
  EXPECT_FLOAT_EQ(applied[0].mInputValue, 0.2f * ally->attributes().mMaxHitpoints);
}

void MementoBlast(PassiveScenario& s) {
  BattlePawn* second = s.Make(PassiveScenario::Hero(103, {}), 3, 2, {-14, 0, -14});
  BattlePawn* third = s.Make(PassiveScenario::Hero(104, {}), 4, 2, {-14, 0, -16});
  ASSERT_TRUE(second && third);
  s.Frames(1);
  ASSERT_EQ(s.owner->enemies().size(), 3u);
  // The owner's maximum health is split among the enemies present at its death. With 90000 and
  // three enemies each share is 30000, and the one who dies during the delay does not raise the
  // shares of the others.
  const float share = s.owner->attributes().mMaxHitpoints / 3.0f;
  s.owner->Kill();
  third->Kill();  // its share is lost on the dead
  s.Frames(9);
  const auto dealt = s.Dealt();
  ASSERT_EQ(dealt.size(), 3u);
  for (const auto& damage : dealt) {
    EXPECT_TRUE(HasFlag(damage.mType, DamageType::Fixed));
    if (damage.mTarget == third) continue;
    // Fixed damage still goes through the faction coefficient of owner and target, so the share
    // has to be multiplied by it before comparing.
    EXPECT_NEAR(damage.mNumberWithOverflow, share * s.owner->GetFactionCoefficient(damage.mTarget->battleInfo().mID),
                share * 1e-4f);
  }
}

void MementoUltraCharge(PassiveScenario& s) {
  BattlePawn* ally = s.Make(PassiveScenario::Hero(103, {}), 3, 1, {-15, 0, -14});
  ASSERT_NE(ally, nullptr);
  ally->SetCharge(0.0f);
  // The charge is paused on purpose: 8 must arrive all the same, starting from the 0 set above.
  ally->SetUltraChargePaused(true);  // the charge bypasses a pause
  s.Frames(1);
  s.owner->Kill();
  s.Frames(9);
  EXPECT_FLOAT_EQ(ally->GetCharge(), 8.0f);
  const DataStructure::BattleEffect* slow = s.One(*s.foe);
  ASSERT_NE(slow, nullptr);
  EXPECT_EQ(slow->mType, BattleEffectType::UltraChargeSpeedDown);
  EXPECT_EQ(slow->mSpan, BattleEffectSpan::Timed);
}

void ChargeAfterDodged(PassiveScenario& s) {
  (void)s.Hit(*s.owner, *s.foe, 10.0f);
  (void)s.Hit(*s.owner, *s.foe, 0.0f, DamageFlag::Dodged, nullptr);  // any ability's hit
  // Three frames are 0.1875 s, still short of the 0.2 s delay; the fourth makes 0.25 s and brings
  // the charge.
  s.Frames(3);
  EXPECT_TRUE(s.Applied().empty());
  s.Frames(1);
  ASSERT_EQ(s.Applied().size(), 1u);
  EXPECT_EQ(s.Applied()[0].mType, BattleEffectType::UltraCharge);
  EXPECT_FLOAT_EQ(s.Applied()[0].mInputValue, 5.0f);
}

// Charge and slowdown are both present before a single frame has run, so the passive acts as soon
// as the unit enters the battle.
void ChargeOnStart(PassiveScenario& s) {
  const float atStart = s.owner->GetCharge();
  EXPECT_GT(atStart, 0.0f);
  const DataStructure::BattleEffect* slow = s.One(*s.owner);
  ASSERT_NE(slow, nullptr);
  EXPECT_EQ(slow->mType, BattleEffectType::UltraChargeSpeedDown);
  EXPECT_FLOAT_EQ(slow->mInputValue, 0.25f);
  // A revive gives both again.
  s.owner->Kill();
  // Charge is emptied between death and revival, so what is found afterwards must come from the
  // revival itself.
  s.owner->SetCharge(0.0f);
  s.Revive(*s.owner, 500.0f);
  EXPECT_GT(s.owner->GetCharge(), 0.0f);
  EXPECT_NE(s.One(*s.owner), nullptr);
}

void BeforeUltraIcePillar(PassiveScenario& s) {
  BattlePawn* shielded = s.Make(PassiveScenario::Hero(103, {}), 3, 2, {-14, 0, -14});
  ASSERT_NE(shielded, nullptr);
  (void)PassiveScenario::Apply(*shielded, BattleEffectType::Barrier, 1e6f);
  s.Frames(1);
  // This is the start of the ultra, not its end as in UltraEnds(), and the strike lands within the
  // call, without waiting for a frame.
  s.owner->UltraTrigger(*s.owner->autoAttack());
  ASSERT_EQ(s.Dealt().size(), 1u);
  const DataStructure::BattleDamage damage = s.Dealt()[0];
  EXPECT_EQ(damage.mTarget, shielded);  // a shielded enemy first
  EXPECT_TRUE(damage.mMagicDamage);
  EXPECT_TRUE(HasFlag(damage.mType, DamageType::Undodgeable));
  EXPECT_TRUE(HasFlag(damage.mType, DamageType::CannotCrit));
  // The bonus against a barrier is on the passive's own calculation.
  DataStructure::BattleDamageCalc calc;
  calc.mTarget = shielded;
  s.passive->OnPreDealDamageCalc(calc);
  EXPECT_FLOAT_EQ(calc.mBonusDamageMakingUp, 1.0f);
  // The calculation is reset before it is used again; otherwise the bonus of 1 from the shielded
  // target would still be in it.
  calc = {};
  calc.mTarget = s.foe;
  s.passive->OnPreDealDamageCalc(calc);
  EXPECT_FLOAT_EQ(calc.mBonusDamageMakingUp, 0.0f);
}

void AfterUltraMitigation(PassiveScenario& s) {
  EXPECT_EQ(s.One(*s.owner), nullptr);
  UltraEnds(s);
  // No frame runs between the end of the ultra and this check: unlike the follow-ups with a delay,
  // the protection starts at once.
  const DataStructure::BattleEffect* held = s.One(*s.owner);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->mType, BattleEffectType::DamageTakingDown);
  EXPECT_EQ(held->mSpan, BattleEffectSpan::Timed);
  EXPECT_FLOAT_EQ(held->mInputValue, 0.3f);
}

void PerfectMovement(PassiveScenario& s) {
  // A unit with an ultra carries the passive here.
  BattlePawn* killer =
      s.Make(PassiveScenario::Hero(101, {40101, 21011, PassiveScenario::kPassiveGear}), 5, 1, {-15, 0, -16});
  ASSERT_NE(killer, nullptr);
  ASSERT_NE(killer->ultra(), nullptr);
  auto* passive = killer->GetBattleAbility<AbilityPerfectMovement>();
  ASSERT_NE(passive, nullptr);
  // The log is searched for this unit's own passive, because the killer is a second unit made here
  // and not the fixture's owner.
  const auto charges = [&] {
    int n = 0;
    for (const auto& effect : s.bus->effects) n += effect.mAbility == passive ? 1 : 0;
    return n;
  };
  // Each kill needs a new victim with an id of its own, as a dead pawn cannot be killed again.
  const auto victim = [&](int32_t id) {
    BattlePawn* pawn = s.Make(PassiveScenario::Hero(103, {}), id, 2, {-14, 0, -16});
    EXPECT_NE(pawn, nullptr);
    return pawn;
  };
  (void)s.Hit(*killer, *victim(6), 1e7f, DamageFlag::None, killer->ultra());  // before a completed act
  EXPECT_EQ(charges(), 0);
  // Completing an ultra arms the passive for one charge. The auto attack kill below neither pays
  // nor uses it up, the first ultra kill does both, and the next finds the passive no longer
  // armed.
  killer->UltraTriggerComplete(*killer->ultra());
  (void)s.Hit(*killer, *victim(7), 1e7f, DamageFlag::None, killer->autoAttack());  // not an ultra kill
  EXPECT_EQ(charges(), 0);
  (void)s.Hit(*killer, *victim(8), 1e7f, DamageFlag::None, killer->ultra());
  EXPECT_EQ(charges(), 1);
  (void)s.Hit(*killer, *victim(9), 1e7f, DamageFlag::None, killer->ultra());  // once per act
  EXPECT_EQ(charges(), 1);
  EXPECT_FALSE(passive->armed());
}

// The damage-making bonus the passive adds to a calculation of the owner on the target.
float BoostOn(PassiveScenario& s, BattlePawn& target, BattleAbility* ability, DamageType type = DamageType::None) {
  // The hook is called directly on a calculation built by hand. No damage is dealt, so the target
  // keeps its health and effects and the question can be repeated.
  DataStructure::BattleDamageCalc calc;
  calc.mTarget = &target;
  calc.mAbility = ability;
  calc.mType = type;
  s.passive->OnPreDealDamageCalcOtherAbility(calc);
  return calc.mBonusDamageMakingUp;
}

void BoostAgainstBarrier(PassiveScenario& s) {
  // Two baselines are needed, since a strike with an ability and one without may not give the same
  // number to begin with.
  const float plainAuto = s.Strike(*s.owner, *s.foe, 1000.0f);
  const float plainOther = s.Strike(*s.owner, *s.foe, 1000.0f, nullptr);
  (void)PassiveScenario::Apply(*s.foe, BattleEffectType::Barrier, 1e6f);
  s.Frames(1);  // the barrier joins the unit's barrier list
  // The same fraction on an auto attack and on any other ability's hit.
  EXPECT_NEAR(s.Strike(*s.owner, *s.foe, 1000.0f), plainAuto * 1.3f, plainAuto * 1e-5f);
  EXPECT_NEAR(s.Strike(*s.owner, *s.foe, 1000.0f, nullptr), plainOther * 1.3f, plainOther * 1e-5f);
}

void BoostAgainstBurning(PassiveScenario& s) {
  EXPECT_FLOAT_EQ(BoostOn(s, *s.foe, nullptr), 0.0f);
  (void)PassiveScenario::Apply(*s.foe, BattleEffectType::Burn, 1.0f, BattleEffectSpan::ControlledByScript, true);
  // If the burn had been refused, the missing bonus would look like a fault of the passive, so its
  // presence is checked first.
  ASSERT_NE(s.foe->GetFirstBattleEffectOfType(BattleEffectType::Burn), nullptr);
  EXPECT_FLOAT_EQ(BoostOn(s, *s.foe, nullptr), 0.2f);
}

void BoostWhenHitpointLow(PassiveScenario& s) {
  // Exactly half counts as low: 50000 of 100000 is boosted, 50001 is not. HealthLow treats its
  // limit the other way and needs health strictly below it. No frame is needed between the cases,
  // as health is read during the calculation.
  for (const auto& [hp, boosted] : {std::pair{50001, false}, std::pair{50000, true}, std::pair{100, true}}) {
    s.owner->SetHPforcefully(hp, 100000);
    EXPECT_FLOAT_EQ(BoostOn(s, *s.foe, nullptr), boosted ? 0.2f : 0.0f) << hp;
  }
}

void BoostAgainstTargetingAlly(PassiveScenario& s) {
  // A target without an opponent counts. (The AI takes a set opponent only in a replay,
  // so the case of a target attacking the owner is left to the AI's own tests.)
  EXPECT_FLOAT_EQ(BoostOn(s, *s.foe, nullptr), 0.2f);
}

void BarrierPunisher(PassiveScenario& s) {
  EXPECT_FLOAT_EQ(BoostOn(s, *s.foe, nullptr), 0.0f);
  (void)PassiveScenario::Apply(*s.foe, BattleEffectType::Barrier, 1e6f);
  EXPECT_FLOAT_EQ(BoostOn(s, *s.foe, nullptr), 0.5f);
  // Damage that bypasses barriers gets no bonus, even though the target still has one.
  EXPECT_FLOAT_EQ(BoostOn(s, *s.foe, nullptr, DamageType::IgnoreBarrier), 0.0f);
}

void ExpelOneAndBoost(PassiveScenario& s) {
  BattleAbility* autoAttack = s.owner->autoAttack();
  (void)PassiveScenario::Apply(*s.foe, BattleEffectType::DefenseUp, 0.1f);  // cannot be expelled
  EXPECT_FLOAT_EQ(BoostOn(s, *s.foe, autoAttack), 0.0f);
  (void)PassiveScenario::Apply(*s.foe, BattleEffectType::AttackUp, 0.1f, BattleEffectSpan::ControlledByScript, true);
  // Asking for the bonus does not remove the buff; only the hit does. That is why the question can
  // be put twice here and the buff is still there for the hit below.
  EXPECT_FLOAT_EQ(BoostOn(s, *s.foe, autoAttack), 0.25f);
  EXPECT_FLOAT_EQ(BoostOn(s, *s.foe, nullptr), 0.0f);  // auto hits only
  // The boosted hit then strips the purgeable buff, and only that one.
  (void)s.Hit(*s.owner, *s.foe, 0.0f, DamageFlag::Dodged, autoAttack);
  // Even a dodged auto hit strips the buff. One that cannot be purged neither gives the bonus nor
  // is taken away.
  EXPECT_EQ(s.foe->GetFirstBattleEffectOfType(BattleEffectType::AttackUp), nullptr);
  EXPECT_NE(s.foe->GetFirstBattleEffectOfType(BattleEffectType::DefenseUp), nullptr);
  EXPECT_FLOAT_EQ(BoostOn(s, *s.foe, autoAttack), 0.0f);
}

// There is one rival at a time. An auto hit on another enemy first releases the old rival and then
// binds the new one, and the override must not outlive the rival's part in the duel.
void ForceDuel(PassiveScenario& s) {
  BattleAbility* autoAttack = s.owner->autoAttack();
  BattlePawn* second = s.Make(PassiveScenario::Hero(103, {}), 3, 2, {-14, 0, -14});
  BattlePawn* third = s.Make(PassiveScenario::Hero(104, {}), 4, 2, {-14, 0, -16});
  ASSERT_TRUE(second && third);
  const auto overrideOn = [&](const BattlePawn& pawn) { return s.One(pawn); };
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, nullptr);  // not auto
  EXPECT_EQ(overrideOn(*s.foe), nullptr);
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, autoAttack);
  ASSERT_NE(overrideOn(*s.foe), nullptr);
  EXPECT_EQ(overrideOn(*s.foe)->mType, BattleEffectType::AggroOverride);
  // The override names the unit to attack by its id, stored in the integer value of the effect.
  EXPECT_EQ(overrideOn(*s.foe)->mInputValueInt, s.owner->battleInfo().mID);
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, autoAttack);  // the rival again: nothing changes
  EXPECT_EQ(s.Carried(*s.foe).size(), 1u);
  (void)s.Hit(*s.owner, *second, 10.0f, DamageFlag::None, autoAttack);
  EXPECT_EQ(overrideOn(*s.foe), nullptr);
  EXPECT_NE(overrideOn(*second), nullptr);
  // A killing hit ends the duel and starts none.
  (void)s.Hit(*s.owner, *third, 1e7f, DamageFlag::None, autoAttack);
  EXPECT_EQ(overrideOn(*second), nullptr);
  // The remembered rival has to be cleared along with the effect, or the passive would hold on to
  // a pawn that is no longer part of a duel.
  EXPECT_EQ(dynamic_cast<AbilityForceDuel*>(s.passive)->rival(), nullptr);
  // The owner's death releases the rival.
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, autoAttack);
  ASSERT_NE(overrideOn(*s.foe), nullptr);
  s.owner->Kill();
  EXPECT_EQ(overrideOn(*s.foe), nullptr);
}

// Two rows share this script, and the ability code decides which direction of the effect is
// expected. The effect is there before any frame has run.
void AggroShift(PassiveScenario& s) {
  const DataStructure::BattleEffect* held = s.One(*s.owner);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->mType,
            s.GetParam().code == BattleAbilityType::AggroUp ? BattleEffectType::AggroUp : BattleEffectType::AggroDown);
  EXPECT_FLOAT_EQ(held->mInputValue, 0.3f);
  EXPECT_FALSE(held->mCanBePurgedOrExpelled);
}

void BuffOrDebuffOnHit(PassiveScenario& s) {
  const bool healReceive = s.GetParam().code == BattleAbilityType::BuffOrDebuffHealReceiveOnHit;
  const std::vector<BattleEffectType> debuffs =
      healReceive ? std::vector{BattleEffectType::HealReceiveDown}
                  : std::vector{BattleEffectType::DefenseDown, BattleEffectType::ResistanceDown};
  const std::vector<BattleEffectType> buffs =
      healReceive ? std::vector{BattleEffectType::HealReceiveUp}
                  : std::vector{BattleEffectType::DefenseUp, BattleEffectType::ResistanceUp};
  // The types are listed in the order they are carried and compared as a whole, so the order in
  // which the passive applies its two effects is part of what is checked.
  const auto types = [&](const BattlePawn& pawn) {
    std::vector<BattleEffectType> out;
    for (const auto* effect : s.Carried(pawn)) out.push_back(effect->mType);
    return out;
  };
  BattleAbility* autoAttack = s.owner->autoAttack();
  EXPECT_EQ(PassiveScenario::DrawsOf([&] { (void)s.Hit(*s.owner, *s.foe, 0.0f, DamageFlag::Dodged, autoAttack); }), 0);
  EXPECT_EQ(PassiveScenario::DrawsOf([&] { (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::Immune, autoAttack); }), 0);
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, nullptr);  // not auto
  EXPECT_TRUE(types(*s.foe).empty());
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, autoAttack);
  EXPECT_EQ(types(*s.foe), debuffs);
  EXPECT_FLOAT_EQ(s.Carried(*s.foe)[0]->mInputValue, 0.1f);
  EXPECT_TRUE(s.Carried(*s.foe)[0]->mCanBePurgedOrExpelled);
  // One hit counts as one trigger, even where it applies two effects.
  EXPECT_EQ(s.passive->triggerCount(), 1);
  // A heal restoring 0.4 hit points rolls nothing; one restoring more buffs.
  BattlePawn* ally = s.Make(PassiveScenario::Hero(103, {}), 3, 1, {-15, 0, -14});
  ASSERT_NE(ally, nullptr);
  // One missing point limits the heal of 10 to 1 restored, and it is the restored amount that
  // decides whether the heal counts.
  ally->SetHPforcefully(99999, 100000);
  s.AutoHeal(*ally, 10.0f);  // restores 1
  EXPECT_EQ(types(*ally), buffs);
  EXPECT_EQ(s.passive->triggerCount(), 2);
}

void BurnAfterAttack(PassiveScenario& s) {
  DataStructure::BattleDamage insignificant = PassiveScenario::Damage(*s.owner, *s.foe, 10.0f);
  // Damage marked insignificant is left out although it lands, while the dodged hit below sets the
  // target on fire: the passive reacts to the attack and not to its success.
  insignificant.mType = DamageType::Insignificant;
  (void)PassiveScenario::Process(insignificant);
  EXPECT_TRUE(s.Carried(*s.foe).empty());
  (void)s.Hit(*s.owner, *s.foe, 0.0f, DamageFlag::Dodged, nullptr);  // any ability, dodged too
  ASSERT_EQ(s.Carried(*s.foe).size(), 1u);
  EXPECT_EQ(s.Carried(*s.foe)[0]->mType, BattleEffectType::Burn);
  EXPECT_EQ(s.passive->triggerCount(), 1);
  auto desc = std::make_shared<DataStructure::BattlePawnProxyDesc>();
  // A boss is exempt. With odds of 1 the burn would otherwise be certain, so its absence is not
  // down to chance.
  desc->mIsBoss = true;
  BattlePawn* boss = s.Make(PassiveScenario::Hero(103, {}), 3, 2, {-14, 0, -14}, desc);
  ASSERT_NE(boss, nullptr);
  (void)s.Hit(*s.owner, *boss, 10.0f);
  EXPECT_TRUE(s.Carried(*boss).empty());
}

void DoubleAttack(PassiveScenario& s) {
  BattleAbility* autoAttack = s.owner->autoAttack();
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, nullptr);  // not auto
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, autoAttack);
  s.Frames(7);
  EXPECT_TRUE(s.Dealt().empty());
  s.Frames(2);
  ASSERT_EQ(s.Dealt().size(), 1u);  // its own strike is not auto: no chain
  // With odds of 1 a strike that triggered itself would go on without end. Another 1.25 s without
  // a new entry shows that the chain stops after one.
  s.Frames(20);
  EXPECT_EQ(s.Dealt().size(), 1u);
  // A second heal of the captured amount.
  BattlePawn* ally = s.Make(PassiveScenario::Hero(103, {}), 3, 1, {-15, 0, -14});
  ASSERT_NE(ally, nullptr);
  // The ally has to be hurt, as the second heal repeats the amount restored: 40 here, and nothing
  // on a full health bar.
  ally->SetHPpercent(0.5f);
  s.AutoHeal(*ally, 40.0f);
  s.Frames(9);
  ASSERT_EQ(s.Applied().size(), 1u);
  EXPECT_EQ(s.Applied()[0].mTarget, ally);
  EXPECT_FLOAT_EQ(s.Applied()[0].mInputValue, 40.0f);
  // A strike pending when the battle is left never lands.
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, autoAttack);
  BattleStatics::Clear();
  s.Frames(20);
  EXPECT_EQ(s.Dealt().size(), 1u);
}

// The blast reaches enemies up to and including the radius of 4. Its fixed damage grows with the
// owner's level: at level 5 it would be 5 x 20 = 100, before the faction coefficient.
void Memento(PassiveScenario& s) {
  BattlePawn* edge = s.Make(PassiveScenario::Hero(103, {}), 3, 2, {-15, 0, -11});  // 4 units away
  BattlePawn* far = s.Make(PassiveScenario::Hero(104, {}), 4, 2, {-15, 0, -9});    // 6 units away
  ASSERT_TRUE(edge && far);
  ASSERT_NEAR(glm::distance(edge->position(), s.owner->position()), 4.0f, 1e-3f);
  const float damage = 20.0f * static_cast<float>(s.owner->wrapper()->level());
  s.owner->Kill();
  // The row names no delay, yet the blast does not come with the death itself: four frames pass
  // without damage and it lands on the fifth.
  s.Frames(4);
  EXPECT_TRUE(s.Dealt().empty());
  s.Frames(1);
  const auto dealt = s.Dealt();
  ASSERT_EQ(dealt.size(), 2u);  // the foe 2 units away and the one at exactly 4
  for (const auto& hit : dealt) {
    EXPECT_NE(hit.mTarget, far);
    EXPECT_TRUE(HasFlag(hit.mType, DamageType::Fixed));
    EXPECT_NEAR(hit.mNumberWithOverflow, damage * s.owner->GetFactionCoefficient(hit.mTarget->battleInfo().mID), 1e-2f);
  }
}

void StonePillarOnHit(PassiveScenario& s) {
  EXPECT_TRUE(dynamic_cast<AbilityStonePillarOnHit*>(s.passive)->dealsMagicDamage());
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::Dodged);
  (void)s.Hit(*s.owner, *s.foe, 10.0f);
  // The pillar is due 0.5 s after the hit, so the eighth frame brings it. The single entry then
  // also shows that the dodged hit before it called none.
  s.Frames(7);
  EXPECT_TRUE(s.Dealt().empty());
  s.Frames(1);
  ASSERT_EQ(s.Dealt().size(), 1u);
  EXPECT_EQ(s.Dealt()[0].mTarget, s.foe);
  EXPECT_TRUE(s.Dealt()[0].mMagicDamage);
  // A killing blow brings none.
  BattlePawn* second = s.Make(PassiveScenario::Hero(103, {}), 3, 2, {-14, 0, -14});
  ASSERT_NE(second, nullptr);
  (void)s.Hit(*s.owner, *second, 1e7f);
  s.Frames(9);
  EXPECT_EQ(s.Dealt().size(), 1u);
}

void HealWeakestAlly(PassiveScenario& s) {
  // Without an ally the chance is still drawn, then nothing happens.
  EXPECT_EQ(PassiveScenario::DrawsOf([&] { (void)s.Hit(*s.owner, *s.foe, 10.0f); }), 1);
  // The draw succeeded with a rate of 1, so it is the lack of an ally, not the chance, that leaves
  // the orb count at 0.
  EXPECT_EQ(dynamic_cast<AbilityHealWeakestAllyOnHit*>(s.passive)->dispatchedOrbs(), 0u);
  EXPECT_EQ(PassiveScenario::DrawsOf([&] { (void)s.Hit(*s.owner, *s.foe, 0.0f, DamageFlag::Dodged); }), 0);
  // With a hurt ally but no loaded orb (the sample bundles have none): no orb, no heal.
  BattlePawn* ally = s.Make(PassiveScenario::Hero(103, {}), 3, 1, {-15, 0, -14});
  ASSERT_NE(ally, nullptr);
  ally->SetHPpercent(0.3f);
  // The frame enters the new ally into the owner's list. Without it the hit below would again find
  // no ally and test the same case as before.
  s.Frames(1);
  ASSERT_EQ(s.owner->allies().size(), 1u);
  (void)s.Hit(*s.owner, *s.foe, 10.0f);
  s.Frames(40);
  EXPECT_EQ(dynamic_cast<AbilityHealWeakestAllyOnHit*>(s.passive)->dispatchedOrbs(), 0u);
  EXPECT_TRUE(s.Applied().empty());
}

// Only an auto hit that lands is followed by the extra damage, 0.3 s later: four frames are 0.25 s
// and too few, the fifth makes 0.3125 s.
void ExtraMagicHit(PassiveScenario& s) {
  (void)s.Hit(*s.owner, *s.foe, 0.0f, DamageFlag::Dodged, s.owner->autoAttack());
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, nullptr);  // not auto
  s.Frames(10);
  EXPECT_TRUE(s.Dealt().empty());
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, s.owner->autoAttack());
  s.Frames(4);
  EXPECT_TRUE(s.Dealt().empty());
  s.Frames(1);
  ASSERT_EQ(s.Dealt().size(), 1u);
  const DataStructure::BattleDamage hit = s.Dealt()[0];
  EXPECT_TRUE(hit.mMagicDamage);
  // The extra hit is marked insignificant, the mark that ParryRiposte uses too and that makes
  // passives such as BurnAfterAttack ignore it.
  EXPECT_TRUE(HasFlag(hit.mType, DamageType::Insignificant));
  EXPECT_FALSE(HasFlag(hit.mDamageFlag, DamageFlag::Dodged));
  BattleAbility::TextGradient gradient{};
  EXPECT_TRUE(s.passive->GetSpecialDamageNumberColor(gradient));
  EXPECT_FLOAT_EQ(gradient[0].y, 118.0f / 255.0f);
}

using T = BattleAbilityType;
using E = BattleEffectType;

// A row holds the test name, the ability code, the effect type of its ability row, the parameters
// as lines of key and value, and the script. The numbers expected in a script follow from its row,
// so both have to be changed together. Passives that choose their effect themselves have the type
// Nothing.
const PassiveRow kPassiveScenarioRows[] = {
    {"OnHitSelf", T::ApplyEffectOnHitSelf, E::AttackUp, "value 7", PassiveScenarioInert},
    {"OnHitTakenSelf", T::ApplyEffectOnHitTakenSelf, E::Heal, "value 50", HitTakenSelf},
    {"OnDodgeSelf", T::ApplyEffectOnDodgeSelf, E::UltraCharge, "value 5", DodgeSelf},
    {"OnParrySelf", T::ApplyEffectOnParrySelf, E::AttackUp, "", PassiveScenarioInert},
    {"OnCriticalSelf", T::ApplyEffectOnCriticalSelf, E::UltraCharge, "value 4", CriticalSelf},
    {"OnHeal", T::ApplyEffectOnHeal, E::Heal, "", PassiveScenarioInert},
    {"OnHealReceive", T::ApplyEffectOnHealReceive, E::Heal, "", PassiveScenarioInert},
    {"OnHitOther", T::ApplyEffectOnHitOther, E::DefenseDown, "rate 1\nvalue 0.2", HitOther},
    {"OnHitTakenOther", T::ApplyEffectOnHitTakenOther, E::DefenseDown, "rates 1\nvalue 0.3", HitTakenOther},
    {"WhenHealthLow", T::ApplyEffectWhenHealthLow, E::AttackUp, "threshold 0.3\nvalue 0.5", HealthLow},
    {"WhenHealthHigh", T::ApplyEffectWhenHealthHigh, E::AttackUp, "", PassiveScenarioInert},
    {"Permanent", T::PermanentBattleEffect, E::AttackUp, "value 0.25", Permanent},
    {"WhenNoEnemyAround", T::ApplyEffectWhenNoEnemyAround, E::AttackUp, "range 5\nvalue 0.4", NoEnemyAround},
    {"WhenNotTakingDamage", T::ApplyEffectWhenNotTakingDamage, E::AttackUp, "threshold 3\nvalue 0.5", NotTakingDamage},
    {"ByAccuracy", T::BoostAttackByAccuracy, E::Nothing, "rate 0.5", AttackByAccuracy},
    {"ClassBreaker", T::ClassBreaker, E::Nothing, "target_class 0\ndamage_out 0.5\ndamage_in 0.25", ClassBreaker},
    {"RepeatAutoAttack", T::ApplyEffectAfterRepeatAutoAttack, E::AttackUp, "repeat 3\nvalue 1", RepeatAutoAttack},
    {"AgainstDebuffed", T::BoostAttackAgainstDebuffed, E::Nothing, "value 0.1", AgainstDebuffed},
    {"ContinuousAggro", T::ContinuousAggro, E::Nothing, "value 10", ContinuousAggro},
    {"ContinuousSuperCharge", T::ContinuousSuperCharge, E::Nothing, "value 5", ContinuousSuperCharge},
    {"PeriodicSelfHeal", T::PeriodicallySelfHeal, E::Nothing, "interval 4\nrate 0.05", PeriodicSelfHeal},
    {"StockpileCriticalRate", T::StockpileCriticalRate, E::Nothing, "interval 1\nincrement 0.25",
     StockpileCriticalRate},
    {"LeechOnNthAttack", T::LeechOnNthAttack, E::Nothing, "delay 0.5\nnumber 2.5\nrate 0.1", LeechOnNthAttack},
    {"CriticalOnNthAttack", T::CriticalOnNthAttack, E::Nothing, "number 2.2", CriticalOnNthAttack},
    {"UltraChargeOnNthAttack", T::UltraChargeOnNthAttack, E::Nothing, "delay 0.5\nnumber 2\nincrement 7",
     UltraChargeOnNthAttack},
    {"StockpileAfterDodged", T::StockpileAttackAfterBeingDodged, E::Nothing, "atk 0.25\ndelay 0.5\nstockpile 2",
     StockpileAfterDodged},
    {"LeechOnHit", T::LeechOnHit, E::Nothing, "rate 0.01\ndelay 0.5", LeechOnHit},
    {"SlowlyGainAttack", T::SlowlyGainAttack, E::Nothing, "start 5\ncap 0.75\nstack_per_second 0.25\ninterval 1",
     SlowlyGainAttack},
    {"OpeningCritDamage", T::OpeningCritDamage, E::Nothing,
     "decay_start 5\ninitial_value 0.75\ndecay_per_second 0.25\ninterval 1", OpeningCritDamage},
    {"UnderBarrier", T::ApplyEffectUnderBarrier, E::AttackUp, "value 0.4", UnderBarrier},
    {"ParryRiposte", T::ParryRiposte, E::Nothing, "delay 0.5\ndamage_rate 0.5", ParryRiposte},
    {"DodgeHeal", T::DodgeHeal, E::Nothing, "heal 0.1\nduration 5\nmax_duration 8\nmax_scale 2\nslope 0.5", DodgeHeal},
    {"ImmuneAfterBigHit", T::PhysicalImmuneAfterTakenBigHit, E::Nothing, "threshold 0.2\nduration 3",
     ImmuneAfterBigHit},
    {"BarrierWhenNotTakingDamage", T::GenerateBarrierWhenNotTakingDamage, E::Nothing,
     "threshold 3\nregen_time 2\nmax 1", BarrierWhenNotTakingDamage},
    {"ChargeOnBarrier", T::UltraChargeWhenReceiveBarrier, E::Nothing, "charge 6", ChargeOnBarrier},
    {"ParryBarrier", T::ParryBarrier, E::Nothing, "barrier_health_ratio 0.5\nduration 4", ParryBarrier},
    {"ConvertChargeToBarrier", T::ConvertChargeToBarrier, E::Nothing, "value 3", InertWithoutKeys},
    {"CamouflageAfterDamage", T::CamouflageAfterDamageTaken, E::Nothing, "threshold 0.5\nduration 4",
     CamouflageAfterDamage},
    {"BurnOnContact", T::InflictBurnAfterContactDamageTaken, E::Nothing, "value 3", BurnOnContact},
    {"AfterUltraToAllAlly", T::AfterUltraApplyEffectToAllAlly, E::Barrier, "value 0.5\ndelay 0.5", AfterUltraToAllAlly},
    {"AfterUltraToSelf", T::AfterUltraApplyEffectToSelf, E::AttackUp, "value 0.3\ndelay 0.5", AfterUltraToSelf},
    {"AfterUltraMeteor", T::AfterUltraMeteor, E::Nothing, "radius 3\natk 1\ndelay 0.5\nmagic 1", AfterUltraMeteor},
    {"AfterUltraIcePillar", T::AfterUltraIcePillar, E::Nothing, "atk 1\ndelay 0.5\nmagic 1", AfterUltraIcePillar},
    {"FollowUpOfAGoneUnit", T::AfterUltraIcePillar, E::Nothing, "atk 1\ndelay 0.5", FollowUpOfAGoneUnit},
    {"MementoBarrier", T::MementoBarrier, E::Nothing, "heal 0.2\nbarrier 0\ndelay 0.5", MementoBarrier},
    {"MementoBlast", T::MementoBlast, E::Nothing, "atk 1\ndelay 0.5", MementoBlast},
    {"MementoUltraCharge", T::MementoUltraCharge, E::Nothing, "charge 8\nduration 4\ndelay 0.5", MementoUltraCharge},
    {"ChargeAfterDodged", T::ChargeAfterBeingDodged, E::Nothing, "charge 5\ndelay 0.2", ChargeAfterDodged},
    {"ChargeOnStart", T::ChargeOnStart, E::Nothing, "charge 30\nslow 0.25", ChargeOnStart},
    {"BeforeUltraIcePillar", T::BeforeUltraIcePillar, E::Nothing, "atk 1\nbarrier_bonus 1", BeforeUltraIcePillar},
    {"AfterUltraMitigation", T::AfterUltraDamageMitigation, E::Nothing, "mitigation 0.3\nduration 4",
     AfterUltraMitigation},
    {"PerfectMovement", T::PerfectMovement, E::Nothing, "odds 1\nultra_charge 12", PerfectMovement},
    {"IsolateTime", T::IsolateTime, E::Nothing, "", InertWithoutKeys},
    {"BoostAgainstBarrier", T::BoostAttackAgainstBarrier, E::Nothing, "atk 0.3", BoostAgainstBarrier},
    {"BoostAgainstBurning", T::BoostAttackAgainstBurning, E::Nothing, "atk 0.2", BoostAgainstBurning},
    {"BoostWhenHitpointLow", T::BoostAttackWhenHitpointLow, E::Nothing, "threshold 0.5\natk 0.2", BoostWhenHitpointLow},
    {"BoostAgainstTargetingAlly", T::BoostAttackAgainstTargetingAlly, E::Nothing, "atk 0.2", BoostAgainstTargetingAlly},
    {"BarrierPunisher", T::BarrierPunisher, E::Nothing, "value 0.5", BarrierPunisher},
    {"ExpelOneAndBoost", T::ExpelOneOnAutoAttackHitAndBoostAttack, E::Nothing, "atk 0.25", ExpelOneAndBoost},
    {"ForceDuel", T::ForceDuel, E::Nothing, "value 1", ForceDuel},
    {"AggroUp", T::AggroUp, E::Nothing, "value 0.3", AggroShift},
    {"AggroDown", T::AggroDown, E::Nothing, "value 0.3", AggroShift},
    {"BuffOrDebuffOnHit", T::BuffOrDebuffOnHit, E::Nothing, "rates 1\ndebuff 0.1\nbuff 0.2", BuffOrDebuffOnHit},
    {"BuffOrDebuffHealReceiveOnHit", T::BuffOrDebuffHealReceiveOnHit, E::Nothing, "rates 1\ndebuff 0.1\nbuff 0.2",
     BuffOrDebuffOnHit},
    {"BurnAfterAttack", T::ChanceOfInflictBurnAfterAttack, E::Nothing, "odds 1", BurnAfterAttack},
    {"DoubleAttack", T::ChanceOfDoubleAttack, E::Nothing, "delay 0.5\nodds 1", DoubleAttack},
    {"Memento", T::Memento, E::Nothing, "radius 4\ndamage_by_level 20", Memento},
    {"StonePillarOnHit", T::StonePillarOnHit, E::Nothing, "rates 1\natk 1\ndelay 0.5\nmagic 1\nother 3",
     StonePillarOnHit},
    {"HealWeakestAlly", T::HealWeakestAllyOnHit, E::Nothing, "rates 1\natk 1", HealWeakestAlly},
    {"ExtraMagicHit", T::AddPhysicalDamageByWisdom, E::Nothing, "delay 0.3\nrate 0.5", ExtraMagicHit},
    {"AfterUltraStonePillar", T::AfterUltraStonePillar, E::Nothing, "number 3\natk 1\ndelay 0.5\ninterval 0.3",
     AfterUltraStonePillar},
};

INSTANTIATE_TEST_SUITE_P(TriggerPassives, PassiveScenario, ::testing::ValuesIn(kPassiveScenarioRows),
                         [](const ::testing::TestParamInfo<PassiveRow>& info) {
                           // Test names must be unique within the suite and may hold only letters,
                           // digits and underscores. The code alone would not do, as
                           // AfterUltraIcePillar and FollowUpOfAGoneUnit share one, so a new row
                           // needs a name of its own.
                           return std::string(info.param.name) + "_" +
                                  std::to_string(static_cast<int32_t>(info.param.code));
                         });

}  // namespace
