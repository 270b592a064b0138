// Named passives that intercept harmful effects, act on ultras and ultra charge, raise
// barriers, and act on deaths and summoned servants, through the passive scenario runner.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PassiveScenarioFixture.h"
#include "battle/abilities/AbilityNamedDeathSummon.h"
#include "battle/abilities/AbilityNamedInterception.h"
#include "battle/abilities/AbilityNamedUltraPulse.h"
#include "core/Events.h"
#include "platform/Log.h"

namespace {

// Runs a table of passives as one parameterised test: a row at the end of the file gives the
// ability code, the parameter text and a script, and the test body hands the fixture to that
// script. A script provokes the owner's passive by hand with effects, hits, charge, completed
// ultras or deaths, then checks the units' effects and what the passive applied. Two clocks
// matter: frames of 1/16 s run out the delays, while SetBattleTime places the moments at which
// cooldowns are compared. Delays are therefore checked with frame counts just below and just above
// the due time.
class NamedInterceptionPulseDeathScenario : public PassiveScenario {};

// A fatal ASSERT inside a script returns from that script alone, so helpers called by it cannot
// stop it.
TEST_P(NamedInterceptionPulseDeathScenario, Runs) { GetParam().script(*this); }

using PulseScenario = PassiveScenario;

// The effects of that type the unit carries now, whoever applied them.
int InterceptionPulseDeathCount(const BattlePawn& pawn, BattleEffectType type) {
  // Two records of the same type count as two, so a check for 1 also proves that no second copy
  // landed.
  int n = 0;
  for (const auto& effect : pawn.battleEffects()) n += effect->mType == type ? 1 : 0;
  return n;
}

// Puts a teammate of the owner on team 1. With 100000 health, fractions turn into easy numbers: a
// 0.5 heal is 50000. The id must differ from those of the other units in the script. Scripts that
// need the ally in the owner's team list run a frame after this call.
BattlePawn* Ally(PulseScenario& s, int32_t id) {
  BattlePawn* ally = s.Make(PulseScenario::Hero(103, {}), id, 1, {-16, 0, -15});
  EXPECT_NE(ally, nullptr);
  if (ally) ally->SetHPforcefully(100000, 100000);
  return ally;
}

// Sends one timed effect of value 0.2 from one unit to another; scripts pass buffs through it too.
// The handle tells whether something landed on the unit, not whether it kept its type: HolyBody
// turns AttackDown into AttackUp and the handle is still set, while a reflected or refused effect
// gives an empty one.
BattlePawn::EffectHandle Debuff(BattlePawn& on, BattlePawn& from, BattleEffectType type, bool deflectable = true,
                                BattleAbility* ability = nullptr) {
  DataStructure::BattleEffectApplier ap =
      PulseScenario::Applier(on, type, 0.2f, BattleEffectSpan::Timed, true, &from, ability, 5.0f);
  // Flipflop and Synchronizer leave an effect alone when this flag is false; HolyBody turns it
  // regardless.
  ap.mCanBeDeflected = deflectable;
  return on.ApplyBattleEffect(ap, true, false);
}

// A delayed event keeps its slot active while it waits, so with a long delay this number is the
// count of triggers accepted so far.
int ActiveSlots(const BattleAbility& ability) {
  int n = 0;
  for (const auto& slot : ability.events()) n += slot.mActive ? 1 : 0;
  return n;
}

// ---- interception

void Flipflop(PulseScenario& s) {
  // An enemy's deflectable debuff goes back to the enemy, sent by the unit.
  EXPECT_FALSE(Debuff(*s.owner, *s.foe, BattleEffectType::AttackDown));
  EXPECT_EQ(InterceptionPulseDeathCount(*s.owner, BattleEffectType::AttackDown), 0);
  // The copy keeps type and value but names the owner as instigator, so it counts as the owner's
  // effect on the foe.
  const DataStructure::BattleEffect* back = s.One(*s.foe);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->mType, BattleEffectType::AttackDown);
  EXPECT_EQ(back->mInstigator, s.owner);
  EXPECT_FLOAT_EQ(back->mInputValue, 0.2f);
  // A teammate's debuff, a buff and an undeflectable debuff all reach the unit.
  BattlePawn* ally = Ally(s, 3);
  // Each of these three breaks one condition for reflection: the sender's team, the harmful type,
  // the deflectable flag.
  EXPECT_TRUE(Debuff(*s.owner, *ally, BattleEffectType::DefenseDown));
  EXPECT_TRUE(Debuff(*s.owner, *s.foe, BattleEffectType::AttackUp));
  EXPECT_TRUE(Debuff(*s.owner, *s.foe, BattleEffectType::HealReceiveDown, false));
  // Applied holds what the passive itself sent, so the three effects that got through leave it at
  // the first copy.
  EXPECT_EQ(s.Applied().size(), 1u);

  // Two units with the passive: the reflected copy is not reflected again.
  BattlePawn* mirror = s.Make(PulseScenario::Hero(103, {40101, PulseScenario::kPassiveGear}), 4, 2, {-13, 0, -16});
  ASSERT_NE(mirror, nullptr);
  mirror->SetHPforcefully(100000, 100000);
  auto* theirs = mirror->GetBattleAbility<AbilityFlipflop>();
  ASSERT_NE(theirs, nullptr);
  // The mirror's poison bounces off the owner and stays on the mirror, although the mirror wears
  // the same passive at odds 1. The loop over the bus below also rules out a second reflection
  // that was sent but did not land.
  EXPECT_FALSE(Debuff(*s.owner, *mirror, BattleEffectType::Poison));
  EXPECT_EQ(InterceptionPulseDeathCount(*s.owner, BattleEffectType::Poison), 0);
  EXPECT_EQ(InterceptionPulseDeathCount(*mirror, BattleEffectType::Poison), 1);
  EXPECT_EQ(s.Applied().size(), 2u);
  for (const auto& effect : s.bus->effects) EXPECT_NE(effect.mAbility, theirs);

  // Odds 0: nothing is reflected.
  s.SetFormula("odds", "0");
  EXPECT_TRUE(Debuff(*s.owner, *s.foe, BattleEffectType::Burn));
  EXPECT_EQ(s.Applied().size(), 2u);
}

void HolyBody(PulseScenario& s) {
  // With cd 10, a debuff turned at 12 blocks the passive until 22. The debuff at 15 therefore
  // lands as it is, and 22 is the first moment at which one is stopped again.
  s.SetBattleTime(12.0f);
  EXPECT_TRUE(Debuff(*s.owner, *s.foe, BattleEffectType::AttackDown));
  EXPECT_EQ(InterceptionPulseDeathCount(*s.owner, BattleEffectType::AttackDown), 0);
  ASSERT_EQ(InterceptionPulseDeathCount(*s.owner, BattleEffectType::AttackUp), 1);
  // Within the cooldown a debuff passes unchanged; a buff never uses the cooldown.
  s.SetBattleTime(15.0f);
  EXPECT_TRUE(Debuff(*s.owner, *s.foe, BattleEffectType::DefenseDown));
  EXPECT_EQ(InterceptionPulseDeathCount(*s.owner, BattleEffectType::DefenseDown), 1);
  s.SetBattleTime(22.0f);
  // Sent at the very moment the passive is ready. If the buff used up the cooldown, the Stun that
  // follows would land.
  EXPECT_TRUE(Debuff(*s.owner, *s.foe, BattleEffectType::HealReceiveUp));
  // Ready again: a debuff without a counterpart is refused.
  EXPECT_FALSE(Debuff(*s.owner, *s.foe, BattleEffectType::Stun));
  EXPECT_EQ(InterceptionPulseDeathCount(*s.owner, BattleEffectType::Stun), 0);
  // A teammate's debuff is turned as well.
  s.SetBattleTime(32.0f);
  // 32 is ten seconds after the refused Stun, so the passive is ready whether or not a refusal
  // starts the cooldown. The poison is also undeflectable, which does not protect it here.
  BattlePawn* ally = Ally(s, 3);
  EXPECT_TRUE(Debuff(*s.owner, *ally, BattleEffectType::Poison, false));
  EXPECT_EQ(InterceptionPulseDeathCount(*s.owner, BattleEffectType::Poison), 0);
  EXPECT_EQ(InterceptionPulseDeathCount(*s.owner, BattleEffectType::ReversePoison), 1);
}

void Synchronizer(PulseScenario& s) {
  // An ability of the foe is passed as the source so that the echo can be told apart: its
  // instigator becomes the owner, its ability stays this one.
  BattleAbility* origin = s.foe->autoAttack();
  EXPECT_TRUE(Debuff(*s.owner, *s.foe, BattleEffectType::Poison, true, origin));
  EXPECT_EQ(InterceptionPulseDeathCount(*s.owner, BattleEffectType::Poison), 1) << "the unit suffers it";
  // The echo comes after about half a second: 7 frames are 0.44 s and 9 are 0.56 s. The row's text
  // sets no delay, so this wait is the passive's own.
  s.Frames(7);
  EXPECT_EQ(InterceptionPulseDeathCount(*s.foe, BattleEffectType::Poison), 0);
  s.Frames(2);
  ASSERT_EQ(InterceptionPulseDeathCount(*s.foe, BattleEffectType::Poison), 1);
  for (const auto& effect : s.foe->battleEffects()) {
    if (effect->mType != BattleEffectType::Poison) continue;
    EXPECT_EQ(effect->mInstigator, s.owner);
    EXPECT_EQ(effect->mAbility, origin) << "the echo keeps the origin";
  }
  // Undeflectable or beneficial effects are not echoed; cd 0 echoes every other one.
  EXPECT_TRUE(Debuff(*s.owner, *s.foe, BattleEffectType::AttackDown, false));
  EXPECT_TRUE(Debuff(*s.owner, *s.foe, BattleEffectType::AttackUp));
  EXPECT_TRUE(Debuff(*s.owner, *s.foe, BattleEffectType::DefenseDown));
  EXPECT_TRUE(Debuff(*s.owner, *s.foe, BattleEffectType::Burn));
  s.Frames(9);
  EXPECT_EQ(InterceptionPulseDeathCount(*s.foe, BattleEffectType::AttackDown), 0);
  EXPECT_EQ(InterceptionPulseDeathCount(*s.foe, BattleEffectType::AttackUp), 0);
  EXPECT_EQ(InterceptionPulseDeathCount(*s.foe, BattleEffectType::DefenseDown), 1);
  EXPECT_EQ(InterceptionPulseDeathCount(*s.foe, BattleEffectType::Burn), 1);
  // With a cooldown the second debuff within it is not echoed.
  s.SetFormula("cd", "8");
  // Both debuffs get the same 9 frames to echo, so only the clock separates them: 104 is 4 s after
  // the first, inside the cooldown of 8.
  s.SetBattleTime(100.0f);
  EXPECT_TRUE(Debuff(*s.owner, *s.foe, BattleEffectType::HealReceiveDown));
  s.SetBattleTime(104.0f);
  EXPECT_TRUE(Debuff(*s.owner, *s.foe, BattleEffectType::AccuracyDown));
  s.Frames(9);
  EXPECT_EQ(InterceptionPulseDeathCount(*s.foe, BattleEffectType::HealReceiveDown), 1);
  EXPECT_EQ(InterceptionPulseDeathCount(*s.foe, BattleEffectType::AccuracyDown), 0);
}

// ---- ultras, charge and barriers

void Apostle(PulseScenario& s) {
  BattlePawn* ally = Ally(s, 3);
  ally->SetHPpercent(0.5f);
  s.owner->SetHPpercent(0.5f);
  s.Frames(1);  // the unit's team list
  // The auto attack is passed as the completed ability because this owner has no ultra.
  s.owner->UltraTriggerComplete(*s.owner->autoAttack());
  // The delay of 1 s is 16 frames: nothing may happen after 15, and both heals must be there after
  // 17.
  s.Frames(15);
  EXPECT_TRUE(s.Applied().empty());
  s.Frames(2);
  const auto heals = s.Applied();
  ASSERT_EQ(heals.size(), 2u);
  for (const auto& heal : heals) {
    EXPECT_EQ(heal.mType, BattleEffectType::Heal);
    EXPECT_FLOAT_EQ(heal.mInputValue, 50000.0f);
    EXPECT_FALSE(heal.mCanBePurgedOrExpelled);
  }
  EXPECT_NEAR(ally->hitpoints(), 100000.0f, 1.0f);
  EXPECT_NEAR(s.owner->hitpoints(), 100000.0f, 1.0f);
}

void RefreshPulse(PulseScenario& s) {
  BattlePawn* ally = Ally(s, 3);
  // The ally must be in the owner's team list before the pulse fires, or its debuff would stay.
  s.Frames(1);
  (void)PulseScenario::Apply(*s.owner, BattleEffectType::AttackDown, 0.2f, BattleEffectSpan::ControlledByScript, true);
  (void)PulseScenario::Apply(*ally, BattleEffectType::DefenseDown, 0.2f, BattleEffectSpan::ControlledByScript, true);
  (void)PulseScenario::Apply(*s.foe, BattleEffectType::AttackUp, 0.2f, BattleEffectSpan::ControlledByScript, true);
  (void)s.owner->GainUltraCharge(130.0f, false, true);
  s.Frames(1);
  auto* pulse = static_cast<AbilityRefreshPulse*>(s.passive);
  // 130 gained against a requirement of 100 starts one pulse and leaves 0, not 30.
  EXPECT_FLOAT_EQ(pulse->counter(), 0.0f) << "the surplus is dropped";
  // The capture has to exist before the pulse fires. The delay of 0.5 s is 8 frames, and one has
  // passed since the gain.
  LogCapture log;
  s.Frames(9);
  EXPECT_TRUE(log.Contains("Refresh Pulse Activated"));
  EXPECT_EQ(InterceptionPulseDeathCount(*s.owner, BattleEffectType::AttackDown), 0) << "the owner is purged too";
  EXPECT_EQ(InterceptionPulseDeathCount(*ally, BattleEffectType::DefenseDown), 0);
  EXPECT_EQ(InterceptionPulseDeathCount(*s.foe, BattleEffectType::AttackUp), 0);
  // Spending charge never lowers the count; later gains count toward the next pulse.
  (void)s.owner->DecreaseUltraCharge(130.0f);
  s.Frames(1);
  (void)s.owner->GainUltraCharge(60.0f, false, true);
  s.Frames(1);
  EXPECT_FLOAT_EQ(pulse->counter(), 60.0f);
  // 60 and 39 make 99, so 12 frames, longer than the delay, bring no pulse. One more reaches
  // exactly 100, which is enough, and the pulse adds three purges: owner, ally and foe.
  const std::size_t before = s.Applied().size();
  (void)s.owner->GainUltraCharge(39.0f, false, true);
  s.Frames(12);
  EXPECT_EQ(s.Applied().size(), before);
  (void)s.owner->GainUltraCharge(1.0f, false, true);
  s.Frames(12);
  EXPECT_EQ(s.Applied().size(), before + 3u);
}

// Pins down that this passive stays idle: wounded units, a large charge gain and a completed ultra
// raise no barrier in 4 s, even with a delay of 0.
void BarrierPulse(PulseScenario& s) {
  BattlePawn* ally = Ally(s, 3);
  ally->SetHPpercent(0.2f);
  s.owner->SetHPpercent(0.1f);
  s.Frames(1);
  (void)s.owner->GainUltraCharge(500.0f, false, true);
  s.owner->UltraTriggerComplete(*s.owner->autoAttack());
  s.Frames(64);
  EXPECT_TRUE(s.Applied().empty()) << "nothing feeds the pulse";
  EXPECT_FALSE(ally->hasBarrier());
}

void BarrierGenerator(PulseScenario& s) {
  // The wait starts from 0: the first frame raises the barrier.
  s.Frames(1);
  ASSERT_TRUE(s.owner->hasBarrier());
  const DataStructure::BattleEffect* barrier = s.One(*s.owner);
  ASSERT_NE(barrier, nullptr);
  EXPECT_EQ(barrier->mType, BattleEffectType::Barrier);
  EXPECT_EQ(barrier->mSpan, BattleEffectSpan::ControlledByScript);
  // The barrier's size is the owner's wisdom times barrier_health, here 2.
  EXPECT_FLOAT_EQ(barrier->mInputValue, s.owner->attributes().mWisdom * 2.0f);
  // A barrier that ends without a hit is replaced on the next frame.
  s.owner->DeleteBattleEffect(barrier);
  s.Frames(1);
  EXPECT_TRUE(s.owner->hasBarrier());
  // Hit at least every 3 s once the barrier is gone: no new barrier.
  (void)s.Hit(*s.foe, *s.owner, 10.0f);
  // The hit comes before the removal, so the wait is already running when the barrier goes and the
  // next frame does not replace it.
  s.owner->DeleteBattleEffect(s.One(*s.owner));
  for (int i = 0; i < 3; ++i) {
    // 40 frames are 2.5 s, short of the 3 s wait, and the hit after them starts the wait anew.
    // Without that restart the barrier would be back in the second round, 5 s after the first hit.
    s.Frames(40);
    EXPECT_FALSE(s.owner->hasBarrier()) << i;
    (void)s.Hit(*s.foe, *s.owner, 10.0f);
  }
  // Counted from the loop's last hit: 3 s are 48 frames, so the barrier is up by the 49th.
  s.Frames(49);
  EXPECT_TRUE(s.owner->hasBarrier()) << "3 s without a hit";
}

void HighCaster(PulseScenario& s) {
  // The table "delay" of 100 keeps each refill waiting in its slot: one slot per trigger.
  struct Case {
    const char* times;
    std::vector<float> at;
    std::vector<int> slots;  // busy slots after each completed ultra
  };
  // With times 2 and cd 10, the ultras at 0 and 5 trigger, 8 does not and 12 does. This is not a
  // plain count over the last ten seconds: with times 3 the one at 11 is refused though only 2 and
  // 4 lie within that span, and 12 is accepted. With times 1 none is refused.
  const std::vector<Case> cases = {
      {"2", {0, 5, 8, 12}, {1, 2, 2, 3}},
      {"3", {0, 2, 4, 11, 12}, {1, 2, 3, 3, 4}},
      {"1", {0, 1, 2}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh caster, so no trigger history carries over. Its gear must include an
    // ultra, because caster->ultra() is dereferenced below.
    BattlePawn* caster =
        s.Make(PulseScenario::Hero(101, {40101, 21011, PulseScenario::kPassiveGear}), 10, 1, {-15, 0, -16});
    ASSERT_NE(caster, nullptr);
    auto* passive = caster->GetBattleAbility<AbilityHighCaster>();
    ASSERT_NE(passive, nullptr);
    passive->FindParam("times")->Read(c.times);
    passive->FindParam("times")->Reset();
    for (std::size_t i = 0; i < c.at.size(); ++i) {
      s.SetBattleTime(c.at[i]);
      caster->UltraTriggerComplete(*caster->ultra());
      EXPECT_EQ(ActiveSlots(*passive), c.slots[i]) << "times " << c.times << " at " << c.at[i];
    }
    caster->Kill();
    // The refills are still waiting out their 100 s delay; dropping them leaves nothing pending
    // from a finished case.
    passive->ClearDelayedEvent();
  }
  // The refill: the ultra's whole requirement, past a paused charge.
  BattlePawn* caster =
      s.Make(PulseScenario::Hero(101, {40101, 21011, PulseScenario::kPassiveGear}), 11, 1, {-15, 0, -17});
  ASSERT_NE(caster, nullptr);
  auto* passive = caster->GetBattleAbility<AbilityHighCaster>();
  passive->FindParam("delay")->Read("1");
  passive->FindParam("delay")->Reset();
  s.SetBattleTime(1000.0f);
  caster->UltraTriggerComplete(*caster->ultra());
  // Read after the ultra completes but before the 1 s delay has run out, so the difference after
  // 17 frames is the refill alone.
  const float before = caster->ultraCharge();
  s.Frames(17);
  EXPECT_FLOAT_EQ(caster->ultraCharge() - before, caster->ultra()->data()->mSuperChargeRequirement);
  // Without an ultra the refill gives nothing.
  s.SetBattleTime(2000.0f);
  s.passive->FindParam("delay")->Read("0");
  s.passive->FindParam("delay")->Reset();
  s.owner->UltraTriggerComplete(*s.owner->autoAttack());
  s.Frames(2);
  EXPECT_FLOAT_EQ(s.owner->ultraCharge(), 0.0f);
}

// ---- deaths and servants

void Die(PulseScenario& s, BattlePawn& pawn) {
  (void)s.Hit(*s.foe, pawn, 1e7f);
  // The blow is a hundred times the health Ally gives, and death goes through the normal damage
  // path. No frame has run yet, so a delayed revive cannot hide it.
  EXPECT_FALSE(pawn.alive());
}

void ExtraLife(PulseScenario& s) {
  auto* life = static_cast<AbilityExtraLife*>(s.passive);
  for (int round = 0; round < 2; ++round) {
    Die(s, *s.owner);
    // The revive delay of 3 s is 48 frames: still down after 47, up after 49.
    s.Frames(47);
    EXPECT_FALSE(s.owner->alive()) << round;
    s.Frames(2);
    ASSERT_TRUE(s.owner->alive()) << "stands up 3 s after death, round " << round;
    EXPECT_FLOAT_EQ(s.owner->hitpoints(), s.owner->attributes().mMaxHitpoints);
  }
  // The counter holds the revives used; at 2 it has reached the row's repeat, so the next death
  // stays.
  EXPECT_EQ(life->counter(), 2);
  Die(s, *s.owner);
  s.Frames(64);
  EXPECT_FALSE(s.owner->alive()) << "the third death is final";
  // The skirmish exit no longer reaches it after its first death.
  Events::Invoke(EventEnum::SkirmishExit);
  EXPECT_EQ(life->repeat(), 2);
}

void ExtraLifeSkirmish(PulseScenario& s) {
  auto* life = static_cast<AbilityExtraLife*>(s.passive);
  EXPECT_EQ(life->repeat(), 3);
  LogCapture log;
  // Leaving the skirmish before the first death cuts the repeat from 3 to 1. The log capture must
  // already be open, since the message is checked right after the event.
  Events::Invoke(EventEnum::SkirmishExit);
  EXPECT_TRUE(log.Contains("Skirmish End"));
  EXPECT_EQ(life->repeat(), 1);
  Die(s, *s.owner);
  s.Frames(49);
  ASSERT_TRUE(s.owner->alive());
  Die(s, *s.owner);
  s.Frames(64);
  EXPECT_FALSE(s.owner->alive());
}

void ExtraLifeNone(PulseScenario& s) {
  Die(s, *s.owner);
  // 64 frames are 4 s, well past the delay of 3 s that this row does set.
  s.Frames(64);
  EXPECT_FALSE(s.owner->alive()) << "no repeat line, no revive";
}

void Sacrifice(PulseScenario& s) {
  BattlePawn* ally = Ally(s, 3);
  BattlePawn* fallen = Ally(s, 4);
  ally->SetHPpercent(0.25f);
  (void)PulseScenario::Apply(*ally, BattleEffectType::AttackDown, 0.2f, BattleEffectSpan::ControlledByScript, true);
  // This frame must run while both allies live. The one that falls next is then still in the list
  // when the owner dies, which is what puts its refusal to the test.
  s.Frames(1);  // the unit's ally list
  Die(s, *fallen);
  Die(s, *s.owner);
  // Even a delay of 0 waits for the next frame; nothing is applied inside the killing hit.
  EXPECT_TRUE(s.Applied().empty());
  s.Frames(1);
  EXPECT_FLOAT_EQ(ally->hitpoints(), 100000.0f);
  EXPECT_EQ(InterceptionPulseDeathCount(*ally, BattleEffectType::AttackDown), 0);
  for (const auto& effect : s.Applied()) EXPECT_EQ(effect.mTarget, ally) << "the fallen ally refuses";
  // One heal and one purge, both on the living ally.
  EXPECT_EQ(s.Applied().size(), 2u);
}

void RoyalServantCapped(PulseScenario& s) {
  auto* servant = static_cast<AbilityRoyalServant*>(s.passive);
  LogCapture log;
  // The text is parsed again on the live passive, over the row's values.
  servant->ParseDesc("number 5\n");
  EXPECT_EQ(servant->number(), 2);
  EXPECT_TRUE(log.Contains("capped at 2"));
  // A field that is no number leaves the value as it was.
  EXPECT_NO_THROW(servant->ParseDesc("number two\nkind\n"));
  EXPECT_EQ(servant->number(), 2);
  // A hit of a unit that is not a servant heals nothing.
  (void)s.Hit(*Ally(s, 3), *s.foe, 100.0f);
  // With the ratio of 0.5, a servant's hit of 100 would have healed the owner by 50.
  EXPECT_TRUE(s.Applied().empty());
}

// The text holds one parameter per line and sets the numbers the scripts count with, so changing a
// delay or cooldown here means changing the frame counts there. ExtraLife has three rows with
// different texts, because the repeat value decides the outcome.
const PassiveRow kInterceptionPulseDeathRows[] = {
    {"Flipflop", BattleAbilityType::Flipflop, BattleEffectType::Nothing, "odds 1\n", Flipflop},
    {"HolyBody", BattleAbilityType::HolyBody, BattleEffectType::Nothing, "cd 10\n", HolyBody},
    {"Synchronizer", BattleAbilityType::Synchronizer, BattleEffectType::Nothing, "cd 0\n", Synchronizer},
    {"Apostle", BattleAbilityType::Apostle, BattleEffectType::Heal, "delay 1\nhealing 0.5\n", Apostle},
    {"RefreshPulse", BattleAbilityType::RefreshPulse, BattleEffectType::Purge, "requirement 100\ndelay 0.5\n",
     RefreshPulse},
    {"BarrierPulse", BattleAbilityType::BarrierPulse, BattleEffectType::Barrier, "delay 0\nbarrier_health 2\n",
     BarrierPulse},
    {"BarrierGenerator", BattleAbilityType::BarrierGenerator, BattleEffectType::Barrier,
     "refill_delay 3\nbarrier_health 2\n", BarrierGenerator},
    {"HighCaster", BattleAbilityType::HighCaster, BattleEffectType::Nothing, "delay 100\nodds 1\ncd 10\ntimes 2\n",
     HighCaster},
    {"ExtraLife", BattleAbilityType::ExtraLife, BattleEffectType::Revive, "repeat 2\ndelay 3\ndelay_effect 2\n",
     ExtraLife},
    {"ExtraLifeSkirmish", BattleAbilityType::ExtraLife, BattleEffectType::Revive, "repeat 3\ndelay 3\n",
     ExtraLifeSkirmish},
    {"ExtraLifeNone", BattleAbilityType::ExtraLife, BattleEffectType::Revive, "delay 3\n", ExtraLifeNone},
    {"Sacrifice", BattleAbilityType::Sacrifice, BattleEffectType::Heal, "delay 0\n", Sacrifice},
    {"RoyalServant", BattleAbilityType::RoyalServant, BattleEffectType::Heal,
     "kind 103\nnumber 2\ndamageHealRatio 0.5\n", RoyalServantCapped},
};

INSTANTIATE_TEST_SUITE_P(NamedInterceptionPulseDeath, NamedInterceptionPulseDeathScenario,
                         ::testing::ValuesIn(kInterceptionPulseDeathRows),
                         [](const ::testing::TestParamInfo<PassiveRow>& info) {
                           // GoogleTest needs unique names. The three ExtraLife rows share one
                           // ability code, so the row name is what keeps them apart.
                           return std::string(info.param.name) + "_" +
                                  std::to_string(static_cast<int32_t>(info.param.code));
                         });

}  // namespace
